#pragma once
// How a tween's value moves from its start to its target as its time runs from 0 to 1.
namespace engine {

enum class Easing { Linear, EaseInOut };

// The eased share of the way (0..1) at the share `t` of the time; `t` is clamped to 0..1.
float ease(Easing easing, float t);

}  // namespace engine
