#pragma once
// Whether an item is locked or bought, kept under the key `prefix` followed by `id` (prefix "P", id 3:
// "P3"): absent or 0 is locked. It reads the key each time it is enabled, so a purchase made elsewhere
// shows the next time the item comes up.
#include <string>

#include "platform/engine/scene_script.h"

namespace game {

class Lock : public engine::SceneScript {
public:
    bool isLock = true;
    std::string prefix;
    int id = 0;

    void onEnable() override;
    void describe(engine::Inspector& in) override;

    void Purchased();
    void isClicked();

private:
    std::string key() const { return prefix + std::to_string(id); }
};

}  // namespace game
