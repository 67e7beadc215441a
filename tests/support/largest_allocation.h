#pragma once
// The largest block the program asks for while some work runs, to show that reading a small file never
// asks for more than its size. Its source replaces the global operator new of the test binary it is built
// into, so only binaries that watch allocations build it.
#include <cstddef>
#include <functional>

std::size_t largestAllocationWhile(const std::function<void()>& work);
