#include "platform/render/particle_painter.h"

#include <epoxy/gl.h>

#include "platform/render/camera_view.h"
#include "platform/render/particle_simulation.h"
#include "platform/render/shader_sources.h"

namespace engine {

namespace {

struct Look {
    glm::vec4 color;
    float size;  // world units across a flake
};

Look lookOf(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::Rain: return {{0.72f, 0.78f, 0.88f, 0.55f}, 0};
        case ParticleKind::Snow: return {{1, 1, 1, 0.9f}, 0.08f};
        case ParticleKind::Dust: return {{0.55f, 0.45f, 0.33f, 0.5f}, 0.9f};
    }
    return {{1, 1, 1, 1}, 0};
}

// How far back along its velocity a rain streak reaches, in seconds of fall.
constexpr float kStreakSeconds = 0.05f;

}  // namespace

ParticlePainter::ParticlePainter() : program_("particle", shaders::kParticleVertex, shaders::kParticleFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

ParticlePainter::~ParticlePainter() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void ParticlePainter::fill(const ParticleSimulation& simulation) {
    vertices_.clear();
    bool rain = simulation.kind() == ParticleKind::Rain;
    for (const ParticleSimulation::Particle& p : simulation.particles()) {
        float alpha = simulation.kind() == ParticleKind::Dust ? 1 - p.age / p.life : 1;
        vertices_.insert(vertices_.end(), {p.position.x, p.position.y, p.position.z, alpha});
        if (rain) {
            glm::vec3 tail = p.position - p.velocity * kStreakSeconds;
            vertices_.insert(vertices_.end(), {tail.x, tail.y, tail.z, 0.2f});
        }
    }
}

void ParticlePainter::paint(const std::vector<const ParticleSimulation*>& simulations, const CameraView& view,
                            int viewportHeight, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    program_.use();
    program_.set("uViewProjection", view.viewProjection);
    program_.set("uCamera", view.position);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    for (const ParticleSimulation* simulation : simulations) {
        if (simulation->particles().empty()) continue;
        fill(*simulation);
        Look look = lookOf(simulation->kind());
        bool rain = simulation->kind() == ParticleKind::Rain;
        program_.set("uColor", look.color);
        program_.set("uRound", rain ? 0 : 1);
        // A flake's size in pixels at one unit away: the projection's vertical scale spans half the viewport.
        program_.set("uPointSize", look.size * static_cast<float>(viewportHeight) * view.projection[1][1] / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(rain ? GL_LINES : GL_POINTS, 0, static_cast<GLsizei>(vertices_.size() / 4));
        ++stats.drawCalls;
        stats.particles += static_cast<int>(simulation->particles().size());
    }
    glDisable(GL_PROGRAM_POINT_SIZE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
