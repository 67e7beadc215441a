#pragma once
// Weather and wheel effects: rain, snow or dust given off around the entity at a rate per second while
// playing. It shows in the entity summary as "particles".
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/engine/component.h"

namespace engine {

enum class ParticleKind { Rain, Snow, Dust };

std::string_view particleKindName(ParticleKind kind);

class ParticleEmitter : public Component {
public:
    ParticleKind kind() const { return kind_; }
    void setKind(ParticleKind kind) { kind_ = kind; }
    // Particles per second, 0 or more.
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond);

    void play() { playing_ = true; }
    // New particles stop; those already out fall to the end of their lives.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    void summarize(nlohmann::json& summary) const override;

private:
    ParticleKind kind_ = ParticleKind::Rain;
    float emissionRate_ = 100;
    bool playing_ = false;
};

}  // namespace engine
