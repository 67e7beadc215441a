#pragma once
// The particles one emitter has given off, moved on the CPU: rain falling fast in a wide square around
// the emitter, snow drifting down in the same square, a dust storm's clouds blowing through a wider one,
// dust puffing up and fading around it. Particles live in the world, so an emitter that moves leaves its
// older particles behind.
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/render/particle_emitter.h"

namespace engine {

class ParticleSimulation {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float life;
    };

    // The most particles one emitter keeps out at once, at full quality.
    static constexpr int kMaxParticles = 20000;

    ParticleSimulation(ParticleKind kind, std::uint32_t seed);

    ParticleKind kind() const { return kind_; }
    // The emitter's own colour, when it has one.
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = color; }
    // Moves and ages the particles by `seconds`, and while playing gives off `rate` x `share` new ones a
    // second from around `origin`, the square of rain and snow scaled by `spread` (the entity's x/z scale).
    void advance(float seconds, glm::vec3 origin, glm::vec2 spread, float rate, float share, bool playing);
    const std::vector<Particle>& particles() const { return particles_; }

private:
    Particle spawn(glm::vec3 origin, glm::vec2 spread);
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

    ParticleKind kind_;
    std::minstd_rand random_;
    std::vector<Particle> particles_;
    std::optional<Color> color_;
    float owed_ = 0;  // fractions of a particle carried to the next frame
};

}  // namespace engine
