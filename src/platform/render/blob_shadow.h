#pragma once
// A soft dark patch on the ground under its entity, turned with it: the shadow of a vehicle where the
// quality level draws no shadow map. The patch fades as the entity rises above the ground.
#include "platform/engine/component.h"

namespace engine {

class BlobShadow : public Component {
public:
    // Half the patch's size across (x) and along (z) the entity, in world units; both above 0.
    float halfWidth() const { return halfWidth_; }
    float halfLength() const { return halfLength_; }
    void setSize(float halfWidth, float halfLength);
    // How far above the ground the entity can rise before its patch has faded away.
    float fadeHeight() const { return fadeHeight_; }
    void setFadeHeight(float height);

private:
    float halfWidth_ = 1, halfLength_ = 2, fadeHeight_ = 3;
};

}  // namespace engine
