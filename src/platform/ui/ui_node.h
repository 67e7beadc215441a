#pragma once
// One active entity of a UI tree as the renderer draws it: where it lands on screen and at what scale.
// The renderer reads its widgets (Image, Text...) from the entity itself. Draw lists are rebuilt every
// frame: the pointer is good only until entities are next destroyed.
#include "platform/ui/rect.h"

namespace engine {

class Entity;

struct UiNode {
    Entity* entity = nullptr;
    Rect rect;          // screen pixels, top left corner, y down
    float scale = 1;    // screen pixels per reference pixel, for font sizes
    int sortOrder = 0;  // of its canvas
};

}  // namespace engine
