#include "platform/vehicle/vehicle_sounds.h"

#include <cmath>
#include <string>

#include "platform/audio/clip_synth.h"

namespace engine {

namespace {

using Wave = ClipSynth::Wave;

constexpr double kEngineLoopSeconds = 0.5;
constexpr double kSkidSeconds = 1.0;

// The nearest frequency that fits whole cycles into a loop of `seconds`.
double fitted(double frequency, double seconds) { return std::max(1.0, std::round(frequency * seconds)) / seconds; }

// A four-cylinder engine fires twice per turn of its crank: a buzz at the firing rate over the crank's
// rumble, a second buzz a hair apart that beats against the first (the lope of an engine), harmonics, and
// intake hiss.
VehicleSounds::EngineLoop engineLoop(const std::string& name, double rpm) {
    const double s = kEngineLoopSeconds, firing = fitted(rpm / 60 * 2, s);
    ClipSynth synth(s);
    auto part = [&](double frequency, float level, Wave wave) {
        synth.add({0, s, fitted(frequency, s), 0, level, wave, 0, 0});
    };
    part(firing, 0.17f, Wave::Square);
    part(firing + 2 / s, 0.07f, Wave::Square);
    part(firing / 2, 0.26f, Wave::Sine);
    part(firing * 2, 0.1f, Wave::Sine);
    part(firing * 3, 0.05f, Wave::Sine);
    part(firing * 6, 0.05f, Wave::Noise);
    return {static_cast<float>(firing * 60 / 2), synth.build(name)};
}

// A squeal that wavers as two close tones beat, over the scrub of rubber.
std::shared_ptr<AudioClip> makeSkid() {
    const double s = kSkidSeconds;
    ClipSynth synth(s);
    synth.add({0, s, 1100, 0, 0.22f, Wave::Sine, 0, 0});
    synth.add({0, s, 1105, 0, 0.18f, Wave::Sine, 0, 0});
    synth.add({0, s, 1653, 0, 0.06f, Wave::Sine, 0, 0});
    synth.add({0, s, 4000, 0, 0.12f, Wave::Noise, 0, 0});
    return synth.build("skid");
}

// A low blow that drops away, with the crunch of the first instant.
std::shared_ptr<AudioClip> makeThud() {
    ClipSynth synth(0.4);
    synth.add({0, 0.38, 130, 42, 0.6f, Wave::Sine, 0.002, 0.33});
    synth.add({0, 0.1, 85, 40, 0.12f, Wave::Square, 0.002, 0.08});
    synth.add({0, 0.06, 1800, 0, 0.22f, Wave::Noise, 0.001, 0.055});
    return synth.build("thud");
}

}  // namespace

VehicleSounds::VehicleSounds()
    : engineLoops{engineLoop("engine_low", 1000), engineLoop("engine_mid", 2600), engineLoop("engine_high", 5000)},
      skid(makeSkid()),
      thud(makeThud()) {}

const VehicleSounds& VehicleSounds::shared() {
    static const VehicleSounds sounds;
    return sounds;
}

}  // namespace engine
