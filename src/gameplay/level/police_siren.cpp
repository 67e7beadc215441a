/*
 * A looping routine switches the emission of two materials between their own main colour and
 * black, starting with a dark half period. Stopping has to darken them as well, because the
 * routine may be cut off in its lit half.
 */
#include "gameplay/level/police_siren.h"

#include "platform/engine/inspector.h"

namespace game {

void PoliceSiren::onStart() { setLights(false); }

void PoliceSiren::PlaySiren() { startRoutine("sirenLight", sirenLight()); }

void PoliceSiren::StopSiren() {
    stopAllRoutines();
    setLights(false);
}

engine::Routine PoliceSiren::sirenLight() {
    co_await engine::waitSeconds(kHalfPeriod);
    for (;;) {
        setLights(true);
        co_await engine::waitSeconds(kHalfPeriod);
        setLights(false);
        co_await engine::waitSeconds(kHalfPeriod);
    }
}

void PoliceSiren::setLights(bool on) {
    for (int i = 0; i < 2; ++i) {
        // The list needs at least two entries, neither of them null; at throws when it is shorter.
        engine::Material& light = *siren.at(i);
        light.setColor(engine::Material::kEmissionColor,
                       on ? light.getColor(engine::Material::kMainColor) : engine::Color{0, 0, 0, 1});
    }
}

void PoliceSiren::describe(engine::Inspector& in) {
    in.op("PlaySiren", &PoliceSiren::PlaySiren);
    in.op("StopSiren", &PoliceSiren::StopSiren);
}

}  // namespace game
