#pragma once
// Small helpers that need no instance of their script.
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class MyUtilityFunctionsHandler : public engine::SceneScript {
public:
    // The direct children of `getChildsOfObj` in order, one slot per child: children whose own active flag
    // is off are left out unless `includeInActive`, and the slots they would have taken stay empty at the
    // end of the list.
    static engine::SceneList<engine::Ref<engine::Entity>> GetAllChildEntities(engine::Entity& getChildsOfObj, bool includeInActive);
};

}  // namespace game
