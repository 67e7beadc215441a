/*
 * Carries out the two answers of the rate-us dialog. Both set the time scale to 1; declining also
 * destroys the dialog's entity and leaves the counters as they are, while accepting marks both
 * counters and opens a store address put together from the build settings.
 */
#include "menus/kit/rate_us_buttons_handler.h"

#include "frame/build_settings.h"
#include "frame/pref_keys.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {
// Above both counters' trigger values, which are tested for equality: neither dialog shows again.
constexpr int kRated = 5;
}  // namespace

void RateUsButtonsHandler::RateUsNoPressed() {
    engine().clock().setTimeScale(1);
    // Destroys the entity this script sits on, so it stays the last step.
    engine().destroy(entity());
}

void RateUsButtonsHandler::RateUsYesPressed() {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    // Both counters are set before the page opens, because opening it may take the player out of
    // the game.
    PrefKeys::GameplayRateUsCount.set(prefs, kRated);
    PrefKeys::MainmenuRateusCount.set(prefs, kRated);
    engine().clock().setTimeScale(1);
    const BuildSettings& settings = engine().services().get<BuildSettings>();
    engine().services().get<engine::Device>().urlOpener.open(settings.store.webAddress + "/store/apps/details?id=" +
                                                             settings.app.applicationId);
}

void RateUsButtonsHandler::describe(engine::Inspector& in) {
    in.op("RateUsNoPressed", &RateUsButtonsHandler::RateUsNoPressed);
    in.op("RateUsYesPressed", &RateUsButtonsHandler::RateUsYesPressed);
}

}  // namespace game
