#pragma once
// What the dashboard shows of the live vehicle, and how it is read: the scene hands the speedometer a
// reader that asks the vehicle's car controller. A reader answers nothing for an entity it cannot read.
#include <functional>
#include <optional>

namespace engine {
class Entity;
}

namespace game {

struct VehicleTelemetry {
    float speedKmh = 0;  // 0 or more
    int gear = 0;        // 1.. forward, 0 neutral, -1 reverse
};

using TelemetryReader = std::function<std::optional<VehicleTelemetry>(const engine::Entity& vehicle)>;

}  // namespace game
