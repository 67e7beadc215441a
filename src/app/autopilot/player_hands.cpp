#include "app/autopilot/player_hands.h"

#include "app/program/game_app.h"
#include "platform/vehicle/vehicle_controls.h"

namespace app {

void PlayerHands::hold(float horizontal, float vertical) {
    engine::Input& input = app_.engine().input();
    input.setAxis(std::string(engine::VehicleControls::kHorizontal), horizontal);
    input.setAxis(std::string(engine::VehicleControls::kVertical), vertical);
}

void PlayerHands::press(const std::string& key) {
    app_.engine().input().press(key);
    app_.ui().pressKey(key);
}

void PlayerHands::release(const std::string& key) { app_.engine().input().release(key); }

void PlayerHands::tap(const std::string& key) {
    press(key);
    tapped_.push_back(key);
}

void PlayerHands::beforeFrame() {
    // A key tapped before the last frame went down in it; it comes up in the next one.
    for (const std::string& key : tapped_) release(key);
    tapped_.clear();
}

}  // namespace app
