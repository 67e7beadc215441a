/*
 * Gathers an entity's direct children into a list for scripts that work through them by index.
 */
#include "menus/kit/my_utility_functions_handler.h"

namespace game {

engine::SceneList<engine::Ref<engine::Entity>> MyUtilityFunctionsHandler::GetAllChildEntities(engine::Entity& getChildsOfObj,
                                                                                              bool includeInActive) {
    const auto& children = getChildsOfObj.transform().children();
    // Sized for all the children up front: three children with the middle one off give first,
    // third, empty.
    std::vector<engine::Ref<engine::Entity>> slots(children.size());
    std::size_t next = 0;
    for (engine::Transform* child : children)
        if (includeInActive || child->entity().activeSelf()) slots[next++] = child->entity();
    return engine::SceneList<engine::Ref<engine::Entity>>(std::move(slots));
}

}  // namespace game
