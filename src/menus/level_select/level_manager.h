#pragma once
// The level grid of the level selection: one entry per child of levelsParent, in level order. It
// publishes the count under the three totals, opens the entries up to the unlocked index of the chosen
// level set (the rest stay closed behind their lock marker, the entry's third child), and stores the
// level picked for that set, starting each visit from the first.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class LevelManager : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> levelsParent;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void selectLevel(int selectedLevel);
    void manageLockInStart();

private:
    engine::SceneList<engine::Ref<engine::Entity>> levelsArray;
};

}  // namespace game
