/*
 * Prepares the level grid when the scene starts and stores the level picked in it. The start
 * gathers the entries, publishes their number, resets the selection to 0 and then sets the locks;
 * gathering comes first because the totals and the locks both work from that list. The stored
 * environment type decides which level set's keys the selection and the locks use.
 */
#include "menus/level_select/level_manager.h"

#include <string>

#include "frame/level_set_keys.h"
#include "frame/pref_keys.h"
#include "menus/kit/my_utility_functions_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/toggle.h"

namespace game {

namespace {

// Counted from zero, so an entry needs at least three children.
constexpr int kLockMarker = 2;

}  // namespace

void LevelManager::onStart() {
    levelsArray = MyUtilityFunctionsHandler::GetAllChildEntities(*levelsParent, false);
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    prefs.batch([&](engine::PrefsWrites& writes) {
        for (const LevelSetKeys& keys : LevelSetKeys::kAll) keys.total.set(writes, levelsArray.size());
    });
    log().info("totalLevels" + std::to_string(PrefKeys::TotalLevels.get(prefs)));
    log().info("Total New Levels are" + std::to_string(PrefKeys::TotalLevelsNew.get(prefs)));
    log().info("Total New Terrain Levels are" + std::to_string(PrefKeys::TotalTerrainLevelsNew.get(prefs)));
    selectLevel(0);
    manageLockInStart();
}

// Runs with 0 at the start and with an entry's own index when its toggle changes. An environment
// type without keys stores nothing.
void LevelManager::selectLevel(int selectedLevel) {
    const int set = PrefKeys::EnvironmentType.get(engine().services().get<engine::PrefsStore>());
    if (const LevelSetKeys* keys = LevelSetKeys::of(set))
        keys->selected.set(engine().services().get<engine::PrefsStore>(), selectedLevel);
}

void LevelManager::manageLockInStart() {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    const int set = PrefKeys::EnvironmentType.get(prefs);
    const LevelSetKeys* keys = LevelSetKeys::of(set);
    if (!keys) {
        log().error("the stored \"EnvironmentType\" " + std::to_string(set) + " is none of 0, 1 and 2; no level is opened");
        return;
    }
    int unlocked = keys->unlocked.get(prefs);
    if (unlocked < 0) {
        // Progress never falls below the first level: a damaged count must not close the whole grid.
        log().error("the stored \"" + std::string(keys->unlocked.name) + "\" is " + std::to_string(unlocked) +
                    ", below the first level; only the first level is open");
        unlocked = 0;
    }
    for (int i = 0; i < levelsArray.size(); ++i) {
        engine::Entity& level = *levelsArray[i];
        // The unlocked value is an index, not a count: with 2 stored, entries 0, 1 and 2 lose
        // their marker and entry 3 onwards stops taking presses.
        if (i > unlocked) {
            level.requireComponent<engine::Toggle>().interactable = false;
            continue;
        }
        const auto& children = level.transform().children();
        // Checked only for entries being opened, and before the marker is indexed below.
        if (static_cast<int>(children.size()) <= kLockMarker)
            throw engine::EngineError("the level entry '" + level.name() + "' has no lock marker (its third child)");
        children[kLockMarker]->entity().setActive(false);
    }
}

void LevelManager::describe(engine::Inspector& in) {
    in.field("levelsParent", levelsParent);
    in.readOnly("levelsArray", levelsArray);
    in.op("selectLevel", &LevelManager::selectLevel);
    in.op("manageLockInStart", &LevelManager::manageLockInStart);
}

}  // namespace game
