/*
 * Keeps one simulation per emitter, keyed by address. advance() stamps each emitter it is given
 * with the current round and then drops entries with an older stamp; near() measures from the
 * origins advance() last stored.
 */
#include "platform/render/particle_field.h"

#include "platform/engine/entity.h"

namespace engine {

void ParticleField::advance(const std::vector<SceneSnapshot::EmitterItem>& emitters, float seconds, float share,
                            glm::vec3 view) {
    ++round_;
    for (const auto& [emitter, origin] : emitters) {
        auto it = tracked_.find(emitter);
        // Starts afresh for a new address, for one reused after its emitter died, and after a
        // change of kind, which discards the particles already out.
        if (it == tracked_.end() || it->second.token.expired() || it->second.simulation.kind() != emitter->kind()) {
            Tracked fresh{emitter->token(), {}, ParticleSimulation(emitter->kind(), nextSeed_++), round_};
            // A stale entry may still hold this key, and a plain insert would keep it.
            it = tracked_.insert_or_assign(emitter, std::move(fresh)).first;
        }
        Tracked& tracked = it->second;
        const Transform& transform = emitter->transform();
        Vec3 scale = transform.lossyScale();
        tracked.origin = emitter->followsView() ? view : origin;
        tracked.simulation.setColor(emitter->color());
        // A mirrored entity has negative scale, but the area needs positive extents.
        tracked.simulation.advance(seconds, tracked.origin, {std::abs(scale.x), std::abs(scale.z)}, emitter->emissionRate(), share,
                                   emitter->isPlaying());
        tracked.seen = round_;
    }
    std::erase_if(tracked_, [this](const auto& entry) { return entry.second.seen != round_; });
}

std::vector<const ParticleSimulation*> ParticleField::near(glm::vec3 point, float distance) const {
    std::vector<const ParticleSimulation*> out;
    for (const auto& [emitter, tracked] : tracked_)
        if (glm::distance(tracked.origin, point) <= distance) out.push_back(&tracked.simulation);
    return out;
}

}  // namespace engine
