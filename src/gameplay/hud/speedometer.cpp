/*
 * Takes one reading of the vehicle each frame and lets it decide both whether the panel shows and
 * what it says, so no stale figure stays in view.
 */
#include "gameplay/hud/speedometer.h"

#include <cmath>

#include "gameplay/level/game_controller.h"
#include "platform/engine/inspector.h"

namespace game {

std::string Speedometer::gearName(int gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return std::to_string(gear);
}

std::optional<VehicleTelemetry> Speedometer::reading() const {
    GameController* controller = GameController::Instance.get();
    if (!controller || !read) return std::nullopt;
    engine::Entity* vehicle = controller->currentVehicle.get();
    engine::Entity* camera = controller->TorvexCamera.get();
    // An entity that exists but is switched off counts as absent, which is how walking hides the
    // panel.
    if (!vehicle || !vehicle->activeInHierarchy() || !camera || !camera->activeInHierarchy()) return std::nullopt;
    return read(*vehicle);
}

void Speedometer::onUpdate() {
    const std::optional<VehicleTelemetry> now = reading();
    panel->setActive(now.has_value());
    if (!now) return;
    // Negative speeds show as 0 and the rest round to the nearest whole number: 87.6 reads "88".
    speedText->text = std::to_string(std::lround(std::max(now->speedKmh, 0.0f)));
    gearText->text = gearName(now->gear);
}

void Speedometer::describe(engine::Inspector& in) {
    in.field("panel", panel);
    in.field("speedText", speedText);
    in.field("gearText", gearText);
}

}  // namespace game
