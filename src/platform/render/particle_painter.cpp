#include "platform/render/particle_painter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/render/camera_view.h"
#include "platform/render/particle_simulation.h"
#include "platform/render/shader_sources.h"
#include "platform/render/tyre_marks.h"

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
        case ParticleKind::DustStorm: return {{0.66f, 0.50f, 0.33f, 0.24f}, 7};
    }
    return {{1, 1, 1, 1}, 0};
}

// How far back along its velocity a rain streak reaches, in seconds of fall.
constexpr float kStreakSeconds = 0.05f;
// Pixels across the biggest point: a storm's clouds near the view are large, but each costs its area.
constexpr float kLargestCloud = 128, kLargestFlake = 24;
// Clouds out at once for a storm's veil to be at its thickest.
constexpr float kThickStorm = 80;

// Dust fades as it settles; a storm's clouds fade in and out, so that none pops up or vanishes.
float alphaOf(ParticleKind kind, const ParticleSimulation::Particle& p) {
    if (kind == ParticleKind::Dust) return 1 - p.age / p.life;
    if (kind == ParticleKind::DustStorm) return std::sin(3.14159265f * p.age / p.life);
    return 1;
}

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
        float alpha = alphaOf(simulation.kind(), p);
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
        if (const std::optional<Color>& own = simulation->color()) look.color = {own->r, own->g, own->b, own->a};
        program_.set("uColor", look.color);
        program_.set("uMaxPointSize", simulation->kind() == ParticleKind::DustStorm ? kLargestCloud : kLargestFlake);
        program_.set("uRound", rain ? 0 : simulation->kind() == ParticleKind::DustStorm ? 2 : 1);
        // A flake's size in pixels at one unit away: the projection's vertical scale spans half the viewport.
        program_.set("uPointSize", look.size * static_cast<float>(viewportHeight) * view.projection[1][1] / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(rain ? GL_LINES : GL_POINTS, 0, static_cast<GLsizei>(vertices_.size() / 4));
        ++stats.drawCalls;
        stats.particles += static_cast<int>(simulation->particles().size());
    }
    glDisable(GL_PROGRAM_POINT_SIZE);
    for (const ParticleSimulation* simulation : simulations)
        if (simulation->kind() == ParticleKind::DustStorm) paintHaze(*simulation, stats);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// A storm's dust hangs in all the air, not only in its clouds: a brown veil over the view, thickest about
// the horizon where the eye looks through the most of it, and building up with the clouds.
void ParticlePainter::paintHaze(const ParticleSimulation& storm, RenderStats& stats) {
    const float thickness = std::min(1.0f, static_cast<float>(storm.particles().size()) / kThickStorm);
    if (thickness <= 0) return;
    struct Band {
        float y, alpha;
    };
    static constexpr Band kBands[] = {{-1, 0.07f}, {0.1f, 0.36f}, {0.35f, 0.44f}, {1, 0.28f}};
    vertices_.clear();
    for (std::size_t i = 0; i + 1 < std::size(kBands); ++i) {
        const Band low = kBands[i], high = kBands[i + 1];
        const float a = low.alpha * thickness, b = high.alpha * thickness;
        vertices_.insert(vertices_.end(), {-1, low.y, 0, a, 1, low.y, 0, a, 1, high.y, 0, b,
                                           -1, low.y, 0, a, 1, high.y, 0, b, -1, high.y, 0, b});
    }
    glDisable(GL_DEPTH_TEST);
    program_.set("uViewProjection", glm::mat4(1));
    program_.set("uRound", 0);
    Look look = lookOf(ParticleKind::DustStorm);
    program_.set("uColor", glm::vec4(glm::vec3(look.color), 1));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
    ++stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
}

void ParticlePainter::fillMarks(const TyreMarks& marks, double now) {
    const auto& points = marks.points();
    auto alpha = [now](const TyreMarks::Point& p) {
        return p.strength * static_cast<float>(std::max(0.0, 1 - (now - p.time) / TyreMarks::kFadeSeconds));
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TyreMarks::Point &a = points[i - 1], &b = points[i];
        if (b.starts) continue;
        const float fa = alpha(a), fb = alpha(b);
        for (const auto& [p, f] : {std::pair{a.left, fa}, std::pair{a.right, fa}, std::pair{b.right, fb},
                                   std::pair{a.left, fa}, std::pair{b.right, fb}, std::pair{b.left, fb}})
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, f});
    }
}

void ParticlePainter::paintMarks(const std::vector<const TyreMarks*>& marks, const CameraView& view, double now,
                                 RenderStats& stats) {
    vertices_.clear();
    for (const TyreMarks* one : marks) fillMarks(*one, now);
    if (vertices_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Drawn on the ground itself: pulled towards the camera so that the ground does not hide them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -4);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uViewProjection", view.viewProjection);
    program_.set("uCamera", view.position);
    program_.set("uColor", glm::vec4(0.10f, 0.08f, 0.06f, 0.55f));
    program_.set("uRound", 0);
    program_.set("uPointSize", 1.0f);
    program_.set("uMaxPointSize", 1.0f);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
    ++stats.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
