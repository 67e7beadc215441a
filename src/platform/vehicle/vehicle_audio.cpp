/*
 * Builds a vehicle's sound sources and sets their volume and pitch from the figures handed in each
 * step. addTo makes the sources and wires them to a new script; update checks its numbers, then
 * drives the engine loops, the skid and the impact. Loops and skid go on playing at volume 0 when
 * not heard, so a fade never has to start a sound. onDisable stops them, and the next update while
 * enabled starts them again.
 */
#include "platform/vehicle/vehicle_audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/value_check.h"

namespace engine {

namespace {

constexpr float kEngineVolume = 0.85f, kSkidVolume = 0.8f;
// Below this the engine is off, not idling.
constexpr float kRunningRpm = 100;

float smoothstep(float from, float to, float x) {
    // An empty or reversed range would divide by zero or run backward, so it becomes a plain
    // switch at `to`.
    if (!(to > from)) return x >= to ? 1.0f : 0.0f;
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

SoundSource& addSource(Entity& parent, std::string name, std::shared_ptr<AudioClip> clip, bool loop) {
    Entity& holder = parent.engine().createEntity(std::move(name), &parent.transform());
    auto& source = holder.addComponent<SoundSource>();
    source.setClip(std::move(clip));
    source.setLoop(loop);
    // Silent until the first update sets a volume.
    source.setVolume(0);
    source.setPausesWithGame(true);  // the engine falls silent under a pause and picks up again after it
    // Heard from the camera: in full from the chase view, fading as the player walks off from it parked.
    source.setSpatial(true);
    return source;
}

void keepLooping(SoundSource& source) {
    if (!source.isPlaying()) source.play();
}

}  // namespace

VehicleAudio& VehicleAudio::addTo(Entity& vehicle, const VehicleHandling& handling) {
    const VehicleSounds& sounds = VehicleSounds::shared();
    Entity& holder = vehicle.engine().createEntity("Sounds", &vehicle.transform());
    std::array<Ref<SoundSource>, VehicleSounds::kEngineLoops> loops;
    for (std::size_t i = 0; i < loops.size(); ++i)
        loops[i] = addSource(holder, "Engine" + std::to_string(i), sounds.engineLoops[i].clip, true);
    SoundSource& skid = addSource(holder, "Skid", sounds.skid, true);
    SoundSource& impact = addSource(holder, "Impact", sounds.thud, false);
    // No later call sets this source's volume; each thud brings its own to playOneShot.
    impact.setVolume(1);

    auto& audio = vehicle.addComponent<VehicleAudio>();
    audio.idleRpm = handling.idleRpm;
    audio.redlineRpm = handling.redlineRpm;
    audio.engineSources = loops;
    audio.skidSource = skid;
    audio.impactSource = impact;
    return audio;
}

void VehicleAudio::update(float rpm, float throttle, float slip, float impact) {
    // The checks come before the early return, so a bad figure is caught even where no sound would
    // play.
    checkValue(*this, std::isfinite(rpm) && rpm >= 0, "the engine speed must be 0 or more rpm", rpm);
    checkValue(*this, std::isfinite(throttle), "the throttle must be a finite number", throttle);
    checkValue(*this, std::isfinite(slip), "the slip must be a finite number", slip);
    checkValue(*this, std::isfinite(impact) && impact >= 0, "the impact must be 0 or more m/s", impact);
    // Without audio (the car controller's own tests, say) a vehicle is simply silent.
    if (!isActiveAndEnabled() || !engine().services().has<AudioSystem>()) return;
    playEngine(rpm, std::clamp(std::fabs(throttle), 0.0f, 1.0f));
    playSkid(std::clamp(slip, 0.0f, 1.0f));
    playImpact(impact);
}

void VehicleAudio::playEngine(float rpm, float throttle) {
    const auto& loops = VehicleSounds::shared().engineLoops;
    const float revs = smoothstep(idleRpm, redlineRpm, rpm);
    // Idling without throttle gives 0.3 * 0.85 = 0.255, and full throttle at the redline the whole
    // 0.85.
    const float loudness = rpm < kRunningRpm ? 0 : (0.3f + 0.4f * throttle + 0.3f * revs) * kEngineVolume;
    // The two loops recorded either side of the engine's speed share it, by equal power.
    std::array<float, VehicleSounds::kEngineLoops> share{};
    // Outside the recorded speeds the end loop plays alone, which also keeps i + 1 within the
    // array in the search below.
    if (rpm <= loops.front().rpm) {
        share.front() = 1;
    } else if (rpm >= loops.back().rpm) {
        share.back() = 1;
    } else {
        std::size_t i = 0;
        while (rpm > loops[i + 1].rpm) ++i;
        const float t = (rpm - loops[i].rpm) / (loops[i + 1].rpm - loops[i].rpm);
        // Halfway between two loops both shares are about 0.707, whose squares add up to 1, so the
        // loudness does not dip in the middle.
        share[i] = std::cos(t * std::numbers::pi_v<float> / 2);
        share[i + 1] = std::sin(t * std::numbers::pi_v<float> / 2);
    }
    for (std::size_t i = 0; i < loops.size(); ++i) {
        SoundSource& source = *engineSources[i];
        keepLooping(source);
        source.setVolume(loudness * share[i]);
        // At 3000 rpm a loop recorded at 2000 plays at 1.5 times its rate. The floor keeps the
        // pitch above 0 with the engine off.
        source.setPitch(std::max(rpm, kRunningRpm) / loops[i].rpm);
    }
}

void VehicleAudio::playSkid(float slip) {
    SoundSource& source = *skidSource;
    keepLooping(source);
    // Silent up to a slip of 0.15; at 0.4, halfway to the loudest, the volume is 0.8 * 0.5 = 0.4.
    source.setVolume(kSkidVolume * smoothstep(kSkidFrom, kSkidFull, slip));
    source.setPitch(0.9f + 0.25f * slip);
}

void VehicleAudio::playImpact(float impact) {
    const double now = engine().clock().time();
    // A knock within the gap is dropped and does not lengthen it, since lastThud_ moves only when
    // a thud plays.
    if (impact < kThudFrom || now - lastThud_ < kThudGap) return;
    lastThud_ = now;
    // A knock of 5.75 m/s is halfway, (5.75 - 1.5) / 8.5 = 0.5, and plays at 0.3 + 0.35 = 0.65.
    const float strength = std::clamp((impact - kThudFrom) / (kThudFull - kThudFrom), 0.0f, 1.0f);
    impactSource->playOneShot(VehicleSounds::shared().thud, 0.3f + 0.7f * strength);
}

void VehicleAudio::onDisable() {
    // The sources are entities' components wired from outside, so a reference may be empty here.
    for (const Ref<SoundSource>& source : engineSources)
        if (source) source->stop();
    if (skidSource) skidSource->stop();
}

void VehicleAudio::describe(Inspector& in) {
    in.field("idleRpm", idleRpm);
    in.field("redlineRpm", redlineRpm);
    in.op("update", &VehicleAudio::update);
}

}  // namespace engine
