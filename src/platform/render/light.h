#pragma once
// A light at its entity: directional lights shine along the entity's forward axis over the whole scene,
// point lights from its position out to their range.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

enum class LightKind { Directional, Point };

class Light : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    LightKind kind() const { return kind_; }
    void setKind(LightKind kind) { kind_ = kind; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // 0 or more; 1 is the light's colour at full strength.
    float intensity() const { return intensity_; }
    void setIntensity(float intensity);
    // Point lights only, in world units, above 0.
    float range() const { return range_; }
    void setRange(float range);

private:
    bool enabled_ = true;
    LightKind kind_ = LightKind::Directional;
    Color color_ = Color::white();
    float intensity_ = 1;
    float range_ = 10;
};

}  // namespace engine
