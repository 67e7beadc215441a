/*
 * Names the particle kinds, checks the emission rate and writes the emitter's state into its
 * summary.
 */
#include "platform/render/particle_emitter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/value_check.h"

namespace engine {

std::string_view particleKindName(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::Rain: return "rain";
        case ParticleKind::Snow: return "snow";
        case ParticleKind::Dust: return "dust";
        case ParticleKind::DustStorm: return "dust storm";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

void ParticleEmitter::setEmissionRate(float perSecond) {
    // Infinity would pass the comparison, hence the finite test.
    checkValue(*this, std::isfinite(perSecond) && perSecond >= 0, "the emission rate must be 0 or more per second", perSecond);
    emissionRate_ = perSecond;
}

void ParticleEmitter::summarize(nlohmann::json& summary) const {
    summary["particles"] = {{"kind", particleKindName(kind_)}, {"playing", playing_}, {"rate", emissionRate_}};
}

}  // namespace engine
