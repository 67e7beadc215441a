#include "menus/level_select/level_manager.h"

#include <string>

#include "frame/level_set_keys.h"
#include "menus/kit/my_utility_functions_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/toggle.h"

namespace game {

namespace {

constexpr int kLockMarker = 2;

}  // namespace

void LevelManager::onStart() {
    levelsArray = MyUtilityFunctionsHandler::GetAllChildEntities(*levelsParent, false);
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    prefs.batch([&](engine::PrefsWrites& writes) {
        for (const LevelSetKeys& keys : LevelSetKeys::kAll) writes.setInt(keys.total, levelsArray.size());
    });
    log().info("totalLevels" + std::to_string(prefs.getInt("TotalLevels", 0)));
    log().info("Total New Levels are" + std::to_string(prefs.getInt("TotalLevelsNew", 0)));
    log().info("Total New Terrain Levels are" + std::to_string(prefs.getInt("TotalTerrainLevelsNew", 0)));
    selectLevel(0);
    manageLockInStart();
}

void LevelManager::selectLevel(int selectedLevel) {
    const int set = engine().services().get<engine::PrefsStore>().getInt("EnvironmentType", 0);
    if (const LevelSetKeys* keys = LevelSetKeys::of(set))
        engine().services().get<engine::PrefsStore>().setInt(keys->selected, selectedLevel);
}

void LevelManager::manageLockInStart() {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    const int set = prefs.getInt("EnvironmentType", 0);
    const LevelSetKeys* keys = LevelSetKeys::of(set);
    if (!keys) {
        log().error("the stored \"EnvironmentType\" " + std::to_string(set) + " is none of 0, 1 and 2; no level is opened");
        return;
    }
    int unlocked = prefs.getInt(keys->unlocked, 0);
    if (unlocked < 0) {
        // Progress never falls below the first level: a damaged count must not close the whole grid.
        log().error(std::string("the stored \"") + keys->unlocked + "\" is " + std::to_string(unlocked) +
                    ", below the first level; only the first level is open");
        unlocked = 0;
    }
    for (int i = 0; i < levelsArray.size(); ++i) {
        engine::Entity& level = *levelsArray[i];
        if (i > unlocked) {
            level.requireComponent<engine::Toggle>().interactable = false;
            continue;
        }
        const auto& children = level.transform().children();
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
