#pragma once
// One fault of a content file, and the one way every content error is written:
//   <file>:<line>: <path>: <why>
// <path> is the key written out from the file's root (levels[2].chain[0].yaw, TRUCK.shape.wheelbase) and
// <why> says what was expected and what was found ("expected a number from 1 to 3600, got 0"). A TOML
// syntax error has no path but a column, where the parser stopped: <file>:<line>:<column>: <why>. A file
// that cannot be read at all has neither line nor path: <file>: cannot be read: <why>.
#include <string>
#include <vector>

namespace engine {

struct ContentFault {
    std::string file;
    int line = 0;    // 0: the fault is the whole file's
    int column = 0;  // 0: not shown
    std::string path;
    std::string why;

    std::string message() const;
    [[noreturn]] void raise() const;
    // Raises the first of `faults` in the file, if there is one (a TOML table keeps its keys sorted, not
    // in the file's order).
    static void raiseFirst(const std::vector<ContentFault>& faults);
};

}  // namespace engine
