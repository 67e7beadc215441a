/*
 * Each advance() ages and moves the living particles, drops the expired ones, then adds rate,
 * share and elapsed time up into a debt of new particles that spawn() pays off one by one. spawn()
 * picks place, velocity and life by kind from one random generator, so the order of its draws
 * decides what a seed produces. Particles made in one call first move in the next.
 */
#include "platform/render/particle_simulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kWeatherHalfSide = 20;  // metres each way from the emitter, before its scale
constexpr float kStormHalfSide = 25;  // close round the view, where the clouds show large
constexpr float kRainLife = 1.4f, kSnowLife = 7, kDustLife = 1.2f, kStormLife = 3;  // short, so a car driving on stays in the storm
const glm::vec3 kStormWind{7, 0.2f, 2.5f};  // m/s

float lifeOf(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::Rain: return kRainLife;
        case ParticleKind::Snow: return kSnowLife;
        case ParticleKind::Dust: return kDustLife;
        case ParticleKind::DustStorm: return kStormLife;
    }
    return kRainLife;
}

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleKind kind, std::uint32_t seed) : kind_(kind), random_(seed ? seed : 1) {}

void ParticleSimulation::advance(float seconds, glm::vec3 origin, glm::vec2 spread, float rate, float share, bool playing) {
    for (Particle& p : particles_) {
        p.age += seconds;
        // The sideways speed is set afresh from the age, not accumulated; the random life shifts
        // the phase so that flakes do not sway in step.
        if (kind_ == ParticleKind::Snow) p.velocity.x = 0.4f * std::sin(p.age * 1.7f + p.life * 10);
        if (kind_ == ParticleKind::Dust) p.velocity *= std::exp(-1.5f * seconds);
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing) {
        // Particles already out still move and run out their lives after playing stops.
        owed_ = 0;
        return;
    }
    owed_ += rate * std::clamp(share, 0.0f, 1.0f) * seconds;
    const auto cap = static_cast<std::size_t>(static_cast<float>(kMaxParticles) * std::clamp(share, 0.0f, 1.0f));
    // At rate 30, share 0.5 and 0.1 s, 1.5 are owed: one spawns and 0.5 carries over. The debt
    // shrinks even at the cap, so no backlog bursts out later.
    for (; owed_ >= 1; owed_ -= 1)
        if (particles_.size() < cap) particles_.push_back(spawn(origin, spread));
}

ParticleSimulation::Particle ParticleSimulation::spawn(glm::vec3 origin, glm::vec2 spread) {
    float life = lifeOf(kind_) * uniform(0.8f, 1.2f);
    if (kind_ == ParticleKind::Dust) {
        glm::vec3 push(uniform(-1, 1), uniform(0.3f, 1.2f), uniform(-1, 1));
        return {origin + push * 0.3f, push * 1.5f, 0, life};
    }
    if (kind_ == ParticleKind::DustStorm) {
        glm::vec3 at = origin + glm::vec3(uniform(-1, 1) * kStormHalfSide * spread.x, uniform(-1, 5), uniform(-1, 1) * kStormHalfSide * spread.y);
        return {at, kStormWind * uniform(0.8f, 1.2f), 0, life};
    }
    glm::vec3 at = origin + glm::vec3(uniform(-1, 1) * kWeatherHalfSide * spread.x, uniform(0, 4),
                                      uniform(-1, 1) * kWeatherHalfSide * spread.y);
    glm::vec3 fall = kind_ == ParticleKind::Rain ? glm::vec3(1.0f, uniform(-15, -12), 0.4f) : glm::vec3(0, uniform(-1.6f, -1.0f), 0.2f);
    return {at, fall, 0, life};
}

}  // namespace engine
