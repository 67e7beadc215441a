#pragma once
// A view into the scene from its entity. Enabled cameras draw in rising depth order into their viewport,
// a part of the screen in 0..1 units, or into a named texture that a plane or image then shows.
#include <optional>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
};

enum class CameraClear { Skybox, SolidColor };

class Camera : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Vertical, in degrees, between 0 and 180.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    // Distances from the camera, above 0; the renderer keeps the far plane beyond the near one.
    float nearClip() const { return nearClip_; }
    void setNearClip(float distance);
    float farClip() const { return farClip_; }
    void setFarClip(float distance);
    float depth() const { return depth_; }
    void setDepth(float depth);

    const ViewportRect& viewport() const { return viewport_; }
    // Clamped to the screen: the corner into 0..1, the size so that the rect ends inside it.
    void setViewport(ViewportRect rect);

    CameraClear clearMode() const { return clearMode_; }
    void setClearMode(CameraClear mode) { clearMode_ = mode; }
    Color clearColor() const { return clearColor_; }
    void setClearColor(Color color) { clearColor_ = color; }

    // The texture this camera draws into instead of the screen, by name.
    const std::optional<std::string>& renderTarget() const { return renderTarget_; }
    void setRenderTarget(std::optional<std::string> name) { renderTarget_ = std::move(name); }

private:
    bool enabled_ = true;
    float fieldOfView_ = 60;
    float nearClip_ = 0.3f;
    float farClip_ = 1000;
    float depth_ = 0;
    ViewportRect viewport_;
    CameraClear clearMode_ = CameraClear::Skybox;
    Color clearColor_{0.19f, 0.3f, 0.47f, 1};
    std::optional<std::string> renderTarget_;
};

}  // namespace engine
