/*
 * Compares the stored level count with one threshold, which the player's hint quotes too.
 */
#include "menus/kit/free_drive_lock.h"

#include "frame/pref_keys.h"
#include "platform/prefs/prefs_store.h"

namespace game {

bool FreeDriveLock::isOpen(const engine::PrefsStore& prefs) {
    // A stored count of 4 keeps free drive closed; 5 opens it.
    return PrefKeys::UnlockedLevelsCount.get(prefs) >= levelToUnlockForFreeMode;
}

std::string FreeDriveLock::whatOpensIt() {
    return "Finish " + std::to_string(levelToUnlockForFreeMode) + " levels of the open country to open free drive.";
}

}  // namespace game
