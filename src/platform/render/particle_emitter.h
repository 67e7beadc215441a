#pragma once
// Weather and wheel effects: rain, snow, a dust storm or dust given off around the entity at a rate per
// second while playing. Weather can follow the view instead, so that it falls wherever the player looks
// from. It shows in the entity summary as "particles".
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

enum class ParticleKind { Rain, Snow, Dust, DustStorm };

std::string_view particleKindName(ParticleKind kind);

class ParticleEmitter : public Component {
public:
    ParticleKind kind() const { return kind_; }
    void setKind(ParticleKind kind) { kind_ = kind; }
    // Particles per second, 0 or more.
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond);

    // What the particles look like, instead of their kind's colour: mud or snow thrown up as dust.
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = color; }
    // Given off around the camera that draws the screen rather than around the entity.
    bool followsView() const { return followsView_; }
    void setFollowsView(bool follows) { followsView_ = follows; }

    void play() { playing_ = true; }
    // New particles stop; those already out fall to the end of their lives.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    void summarize(nlohmann::json& summary) const override;

private:
    ParticleKind kind_ = ParticleKind::Rain;
    float emissionRate_ = 100;
    bool playing_ = false;
    std::optional<Color> color_;
    bool followsView_ = false;
};

}  // namespace engine
