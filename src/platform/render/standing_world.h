#pragma once
// Whether the world's last picture may be shown again instead of drawing the world anew. While the game's
// time stands (a pause screen or a dialog slows it to a thousandth, a result screen to a hundredth), the
// world behind the panel does not visibly move, and drawing it each frame would cost as much as play for the
// same picture. So it is drawn once and its picture kept, until time runs again or anything the picture was
// drawn for changes: the window's size, the quality level, the scene's settings, its sun, the cameras that
// draw or the number of meshes and emitters they show.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/render_quality.h"

namespace engine {

class Camera;
class Light;
struct RenderSettings;
struct SceneSnapshot;

class StandingWorld {
public:
    // What a picture of the world was drawn for.
    struct Look {
        int width = 0, height = 0;  // the window's pixels
        RenderQuality quality;
        std::vector<const Camera*> cameras;
        std::size_t meshes = 0, emitters = 0;
        const Light* sun = nullptr;
        const RenderSettings* settings = nullptr;

        static Look of(const SceneSnapshot& scene, const RenderQuality& quality, int width, int height);
        bool operator==(const Look&) const = default;
    };

    // Whether the picture kept last was drawn for `look`.
    bool holds(const Look& look) const { return kept_ && *kept_ == look; }
    // The world was just drawn for `look` into a picture that stays until the next keep() or forget().
    void keep(Look look) { kept_ = std::move(look); }
    void forget() { kept_.reset(); }

private:
    std::optional<Look> kept_;
};

}  // namespace engine
