#pragma once
// When free drive opens: once five levels of the open country are done, that is once its highest open
// level ("UnlockedLevelsCount") is the sixth or later. Then it opens in every world. The main menu's
// free-drive card and the level selection's free-drive button both ask here.
#include <string>

namespace engine {
class PrefsStore;
}  // namespace engine

namespace game {

class FreeDriveLock {
public:
    static constexpr int levelToUnlockForFreeMode = 5;

    static bool isOpen(const engine::PrefsStore& prefs);
    // What the player reads while it is closed.
    static std::string whatOpensIt();
};

}  // namespace game
