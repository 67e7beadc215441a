#pragma once
// Draws particle simulations through one camera: rain as short streaks along its fall, snow as soft round
// flakes and dust as larger brown puffs that fade as they age. Particles test depth but do not write it.
#include <vector>

#include "platform/render/render_stats.h"
#include "platform/render/shader_program.h"

namespace engine {

class ParticleSimulation;
struct CameraView;

class ParticlePainter {
public:
    ParticlePainter();
    ~ParticlePainter();
    ParticlePainter(const ParticlePainter&) = delete;
    ParticlePainter& operator=(const ParticlePainter&) = delete;

    // `viewportHeight` in pixels sizes the flakes.
    void paint(const std::vector<const ParticleSimulation*>& simulations, const CameraView& view, int viewportHeight,
               RenderStats& stats);

private:
    void fill(const ParticleSimulation& simulation);

    ShaderProgram program_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    std::vector<float> vertices_;  // x, y, z, alpha
};

}  // namespace engine
