#pragma once
// How the person on foot looks: how tall, and the colours of skin, hair and clothes.
#include "platform/engine/color.h"

namespace engine {

struct WalkerDesign {
    float height = 1.8f;  // m, soles to the top of the head
    Color skin{0.86f, 0.66f, 0.52f};
    Color hair{0.22f, 0.14f, 0.08f};
    Color shirt{0.78f, 0.32f, 0.12f};
    Color trousers{0.2f, 0.27f, 0.4f};
    Color shoes{0.16f, 0.12f, 0.09f};
};

}  // namespace engine
