/*
 * Reads the stored count once per scene start, then either shows the dialog and clears the count
 * or stores the count plus one. RateUsTemplate has to be set before the scene starts, as
 * placeLevelMenuParts does, because onStart may copy the dialog from it at once.
 */
#include "menus/kit/game_play_rate_us_handler.h"

#include <algorithm>
#include <limits>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity_template_codec.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {
constexpr int kShowAt = 3;
constexpr double kDialogTimeScale = 0.001;
}  // namespace

void GamePlayRateUsHandler::onStart() {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    gamepayrateuscount = PrefKeys::GameplayRateUsCount.get(prefs);
    // Starting from 0, three starts store 1, 2 and 3; the fourth reads 3, opens the dialog and
    // stores 0. The test is for equality, so a count above 3 never matches.
    if (gamepayrateuscount == kShowAt) {
        showRateUsDialog();
        PrefKeys::GameplayRateUsCount.set(prefs, 0);
    } else {
        // In wide ints: a stored count at the top of the range stays there instead of turning negative.
        PrefKeys::GameplayRateUsCount.set(prefs, static_cast<int>(std::min<long long>(gamepayrateuscount + 1LL, std::numeric_limits<int>::max())));
    }
}

void GamePlayRateUsHandler::showRateUsDialog() {
    Rateusdialogue = engine().instantiate(RateUsTemplate);
    engine().clock().setTimeScale(kDialogTimeScale);
}

void GamePlayRateUsHandler::describe(engine::Inspector& in) {
    in.readOnly("RateUsTemplate", RateUsTemplate);
    in.field("Rateusdialogue", Rateusdialogue);
    in.field("gamepayrateuscount", gamepayrateuscount);
    in.op("showRateUsDialog", &GamePlayRateUsHandler::showRateUsDialog);
}

}  // namespace game
