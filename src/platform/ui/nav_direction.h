#pragma once
// A step of the keyboard or gamepad focus across the screen.

namespace engine {

enum class NavDirection { Up, Down, Left, Right };

}  // namespace engine
