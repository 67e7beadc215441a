#pragma once
// The sound of a vehicle, driven by its car controller through update() each step: the engine, whose
// pitch and loudness follow its speed and the throttle; the squeal of tyres that slip; and a thud on each
// hard knock. The engine is three loops recorded at rising engine speeds, each played at the rate that
// brings it to the engine's present speed and crossfaded with its neighbour, so that no loop is stretched
// far from the speed it was recorded at.
#include <array>

#include "platform/audio/sound_source.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/vehicle/vehicle_design.h"
#include "platform/vehicle/vehicle_sounds.h"

namespace engine {

class VehicleAudio : public SceneScript {
public:
    // Slip (0..1, the worst wheel's share of sliding) at which the squeal starts, and where it is loudest.
    static constexpr float kSkidFrom = 0.15f, kSkidFull = 0.65f;
    // Speed lost in a knock (m/s) that starts to thud, and that thuds loudest; knocks closer together than
    // kThudGap seconds are heard as one.
    static constexpr float kThudFrom = 1.5f, kThudFull = 10;
    static constexpr double kThudGap = 0.12;

    // Adds a child "Sounds" to `vehicle` with a source for each engine loop, the skid and the knocks, and
    // this script wired to them, tuned to the engine speeds of `handling`.
    static VehicleAudio& addTo(Entity& vehicle, const VehicleHandling& handling);

    // rpm: the engine's speed (0: off); throttle: the pedal, 0..1 (a negative value, reversing, counts
    // as its size); slip: 0..1; impact: the speed lost in a knock this step, 0 when there was none.
    // Each must be a finite number and rpm and impact 0 or more; an error names this script and the value.
    void update(float rpm, float throttle, float slip, float impact);

    void onDisable() override;
    void describe(Inspector& in) override;

    float idleRpm = 800, redlineRpm = 6000;
    std::array<Ref<SoundSource>, VehicleSounds::kEngineLoops> engineSources;
    Ref<SoundSource> skidSource;
    Ref<SoundSource> impactSource;

private:
    void playEngine(float rpm, float throttle);
    void playSkid(float slip);
    void playImpact(float impact);

    double lastThud_ = -1e9;
};

}  // namespace engine
