#pragma once
// Keeps the world behind a menu in the season the player has chosen. The world dresses itself once, when
// it starts, as a level's does; when the player picks another season on the where-to-drive screen, the
// world is built again at once, so that its dressing starts anew from the new choice.
#include <functional>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class BackdropSeason : public engine::SceneScript {
public:
    // The dressed world, under the backdrop's root; `build` fills a new, empty world entity.
    engine::Ref<engine::Entity> world;
    std::function<void(engine::Entity& world)> build;

    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    int stored() const;

    int dressedFor_ = 0;
};

}  // namespace game
