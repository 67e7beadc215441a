#pragma once
// Draws particle simulations through one camera: rain as short streaks along its fall, snow as soft round
// flakes, dust as larger brown puffs that fade as they age and a storm's dust as soft clouds in a brown veil; and tyre marks
// as dark strips on the ground. Both test depth but do not write it.
#include <vector>

#include "platform/render/render_stats.h"
#include "platform/render/shader_program.h"

namespace engine {

class ParticleSimulation;
class TyreMarks;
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

    // Fresh marks are darkest; each fades to nothing over its fade time, `now` being the game clock's.
    void paintMarks(const std::vector<const TyreMarks*>& marks, const CameraView& view, double now, RenderStats& stats);

private:
    void fill(const ParticleSimulation& simulation);
    void fillMarks(const TyreMarks& marks, double now);
    void paintHaze(const ParticleSimulation& storm, RenderStats& stats);

    ShaderProgram program_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    std::vector<float> vertices_;  // x, y, z, alpha
};

}  // namespace engine
