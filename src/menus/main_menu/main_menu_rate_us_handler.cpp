/*
 * Counts arrivals at the main menu in a stored preference and opens the rate-us dialog when the
 * count reads 2, then starts again from 0. From 0, two arrivals raise it to 1 and 2, and the third
 * shows the dialog.
 */
#include "menus/main_menu/main_menu_rate_us_handler.h"

#include <algorithm>
#include <limits>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity_template_codec.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {
constexpr int kShowAt = 2;
constexpr double kDialogTimeScale = 0.001;
}  // namespace

void MainMenuRateUsHandler::onStart() {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    mainmenurateuscount = PrefKeys::MainmenuRateusCount.get(prefs);
    if (mainmenurateuscount == kShowAt) {
        showRateUsDialog();
        PrefKeys::MainmenuRateusCount.set(prefs, 0);
    } else {
        // In wide ints: a stored count at the top of the range stays there instead of turning negative.
        PrefKeys::MainmenuRateusCount.set(prefs, static_cast<int>(std::min<long long>(mainmenurateuscount + 1LL, std::numeric_limits<int>::max())));
    }
}

void MainMenuRateUsHandler::showRateUsDialog() {
    Rateusdialogue = engine().instantiate(RateUsTemplate);
    // The scale belongs to the engine's clock and not to the dialog, so time stays at a thousandth
    // of its normal speed after this call returns, until something sets it again.
    engine().clock().setTimeScale(kDialogTimeScale);
}

void MainMenuRateUsHandler::describe(engine::Inspector& in) {
    in.readOnly("RateUsTemplate", RateUsTemplate);
    in.field("Rateusdialogue", Rateusdialogue);
    in.field("mainmenurateuscount", mainmenurateuscount);
    in.op("showRateUsDialog", &MainMenuRateUsHandler::showRateUsDialog);
}

}  // namespace game
