/*
 * Builds a read-out of a car as one multi-line string and puts it in a text element each frame.
 * onUpdate does nothing until both references are set, then replaces the whole text, so no lines
 * pile up.
 */
#include "proving_ground/telemetry_panel.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/inspector.h"

namespace game {

namespace {

constexpr const char* kWheelNames[] = {"FL", "FR", "RL", "RR"};

// Gears below zero all show as R; zero shows as "0".
std::string gearName(int gear) { return gear < 0 ? "R" : std::to_string(gear); }

}  // namespace

std::string TelemetryPanel::describeCar(const engine::CarController& car, const std::string& vehicleName) {
    char line[160];
    std::snprintf(line, sizeof line, "%s   %3.0f km/h   gear %s   %4.0f rpm   %s drive   cap %.0f km/h", vehicleName.c_str(),
                  car.speedKmh(), gearName(car.gear()).c_str(), car.rpm(),
                  std::string(engine::CarController::driveModeName(car.driveMode())).c_str(), car.speedValue());
    std::string out = line;
    const auto wheels = car.wheels();
    // Labels pair with wheels by index, so kWheelNames needs an entry for each wheel the
    // controller reports, in the same order.
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const auto& w = wheels[i];
        std::snprintf(line, sizeof line, "\n%s  %-7s  slip %.2f", kWheelNames[i],
                      w.contact ? std::string(engine::groundSurfaceName(w.surface)).c_str() : "air", w.slip);
        out += line;
    }
    out += "\narrows drive, Space handbrake, R right the car, 1/2/3 front/rear/all, Tab next car";
    return out;
}

void TelemetryPanel::onUpdate() {
    if (!car || !text) return;
    text->text = describeCar(*car, vehicleName);
}

void TelemetryPanel::describe(engine::Inspector& in) { in.field("vehicleName", vehicleName); }

}  // namespace game
