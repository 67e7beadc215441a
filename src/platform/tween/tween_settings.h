#pragma once
// How long a tween takes, on which clock, and with which easing.
#include "platform/tween/easing.h"

namespace engine {

// Game time follows the time scale; real time does not (a loading bar that must fill in eight real seconds).
enum class TweenTime { Game, Real };

struct TweenSettings {
    double seconds = 0;
    Easing easing = Easing::Linear;
    TweenTime time = TweenTime::Game;
};

}  // namespace engine
