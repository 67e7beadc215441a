#pragma once
// Guides the player along a route: the glowing arrow sits on each placed arrow for a second, in route
// order, and starts over at the first after the last. With no arrows placed the guide stays hidden.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class DemoPathShowing : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> GlowingArrow;
    engine::SceneList<engine::Ref<engine::Entity>> PathArrows;
    int i = 0;  // the arrow the highlight moves to next

    void onStart() override;
    void describe(engine::Inspector& in) override;

private:
    engine::Routine Followpath();
};

}  // namespace game
