#pragma once
// Paints a camera's background from the scene's skybox material: "_Color" at the zenith, fading into the
// horizon's haze ("_HazeColor", or a paler zenith without it; the fog's colour while the scene's fog is
// on), darker below the horizon, and the sun where the scene's sun light comes from, in "_SunColor" (its
// alpha the strength, 0 for none), all tinted by "_Tint" (0.5 grey leaves the colours as they are).
#include <glm/glm.hpp>

#include "platform/render/shader_program.h"

namespace engine {

class Light;
class Material;
struct CameraView;
struct RenderSettings;

class SkyPainter {
public:
    struct Look {
        glm::vec3 zenith, horizon, ground;
        glm::vec3 sun;  // the sun's colour times its strength
        glm::vec3 toSun;
    };

    SkyPainter();
    ~SkyPainter();
    SkyPainter(const SkyPainter&) = delete;
    SkyPainter& operator=(const SkyPainter&) = delete;

    // `skybox` may be null (the defaults), and `sun` (no sun is drawn).
    static Look lookOf(const Material* skybox, const RenderSettings& settings, const Light* sun);

    // Covers the part of the viewport nothing has been drawn on yet (drawn after the solid shapes, the
    // depth test spares the pixels they cover), leaving the depth buffer as it is.
    void paint(const Look& look, const CameraView& view) const;

private:
    void paintSun(const Look& look, const CameraView& view) const;

    ShaderProgram program_, sun_;
    unsigned vertexArray_ = 0;  // empty: the grid comes from the vertex index
};

}  // namespace engine
