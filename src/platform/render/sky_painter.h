#pragma once
// Paints a camera's background from the scene's skybox material: "_Color" at the zenith, paler towards
// the horizon, darker below it, all tinted by "_Tint" (0.5 grey leaves the colour as it is).
#include "platform/render/shader_program.h"

namespace engine {

class Material;
struct CameraView;

class SkyPainter {
public:
    SkyPainter();
    ~SkyPainter();
    SkyPainter(const SkyPainter&) = delete;
    SkyPainter& operator=(const SkyPainter&) = delete;

    // Covers the part of the viewport nothing has been drawn on yet (drawn after the solid shapes, the
    // depth test spares the pixels they cover), leaving the depth buffer as it is.
    void paint(const Material& skybox, const CameraView& view) const;

private:
    ShaderProgram program_;
    unsigned vertexArray_ = 0;  // empty: the grid comes from the vertex index
};

}  // namespace engine
