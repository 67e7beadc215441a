#pragma once
// The particle simulations of every emitter in the loaded scenes, each kept from frame to frame while its
// emitter lives, and dropped with it.
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/particle_simulation.h"
#include "platform/render/scene_snapshot.h"

namespace engine {

class ParticleField {
public:
    // Moves every simulation on by `seconds`, starting ones for new emitters and dropping those of emitters
    // no longer in the list; `share` of each emitter's rate is given off, round `view` for those that
    // follow it.
    void advance(const std::vector<SceneSnapshot::EmitterItem>& emitters, float seconds, float share, glm::vec3 view);
    // The simulations whose emitters are within `distance` of `point`.
    std::vector<const ParticleSimulation*> near(glm::vec3 point, float distance) const;

private:
    struct Tracked {
        std::weak_ptr<void> token;  // the emitter's, to tell it from a new one at the same address
        glm::vec3 origin;
        ParticleSimulation simulation;
        long long seen;
    };

    std::unordered_map<const ParticleEmitter*, Tracked> tracked_;
    long long round_ = 0;
    std::uint32_t nextSeed_ = 1;
};

}  // namespace engine
