#include "platform/tween/easing.h"

#include <algorithm>

namespace engine {

float ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::EaseInOut: {
            // Cubic: slow away from the start, fastest half-way, slow into the target.
            if (t < 0.5f) return 4 * t * t * t;
            float rest = 2 - 2 * t;
            return 1 - rest * rest * rest / 2;
        }
    }
    return t;
}

}  // namespace engine
