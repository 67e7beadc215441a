#pragma once
// The placement of a UI entity inside its parent's rectangle (see RectPlacement); UiSystem turns it into
// screen pixels. An entity of a UI tree without one covers its parent.
#include "platform/engine/component.h"
#include "platform/ui/rect_placement.h"

namespace engine {

class RectLayout : public Component, public RectPlacement {
public:
    RectLayout() = default;
    explicit RectLayout(const RectPlacement& placement) : RectPlacement(placement) {}
};

}  // namespace engine
