// Commands about the simulated ad networks: ads (what each network holds and shows), ads.fill (how later
// loads are answered) and ads.finish (ending the full-screen ad on show, as the player would).
#include <stdexcept>

#include "app/driver/driver.h"
#include "app/driver/driver_commands.h"
#include "app/program/game_app.h"

namespace app {

namespace {

using json = nlohmann::json;

json fill(GameApp& app, const DriverRequest& request) {
    try {
        app.ads().setFill(request.string("network"), request.string("format"), request.string("result"));
    } catch (const std::invalid_argument& e) {
        throw DriverError(request.cmd() + ": " + e.what());
    }
    return {};
}

json finish(GameApp& app, const DriverRequest& request) {
    std::optional<bool> reward;
    if (request.has("reward")) reward = request.boolean("reward");
    bool ended = false;
    try {
        ended = app.ads().finish(request.string("outcome"), reward);
    } catch (const std::invalid_argument& e) {
        throw DriverError(request.cmd() + ": " + e.what());
    }
    if (!ended) throw DriverError(request.cmd() + ": no full-screen ad is on show");
    return {};
}

}  // namespace

void addAdCommands(Driver& driver) {
    GameApp& app = driver.app();
    driver.add("ads", {}, [&app](const DriverRequest&) { return app.ads().state(); });
    driver.add("ads.fill", {"network", "format", "result"}, [&app](const DriverRequest& r) { return fill(app, r); });
    driver.add("ads.finish", {"outcome", "reward"}, [&app](const DriverRequest& r) { return finish(app, r); });
}

}  // namespace app
