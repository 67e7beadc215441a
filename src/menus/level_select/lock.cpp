#include "menus/level_select/lock.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

void Lock::onEnable() {
    const int unlocked = engine().services().get<engine::PrefsStore>().getInt(key(), 0);
    log().info("What is prefix: " + prefix);
    log().info("what is unlocked: " + std::to_string(unlocked));
    isLock = unlocked == 0;
}

void Lock::Purchased() {
    log().info("prefix " + prefix + " id " + std::to_string(id));
    engine().services().get<engine::PrefsStore>().setInt(key(), 1);
    isLock = false;
}

// Bound on locked items so that a click on one is taken rather than passed on; buying goes through
// Purchased, after the caller has taken the price.
void Lock::isClicked() {}

void Lock::describe(engine::Inspector& in) {
    in.field("isLock", isLock);
    in.field("prefix", prefix);
    in.field("id", id);
    in.op("Purchased", &Lock::Purchased);
    in.op("isClicked", &Lock::isClicked);
}

}  // namespace game
