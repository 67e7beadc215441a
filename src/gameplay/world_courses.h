#pragma once
// Rides on the open country's world: the shared level roots, active in every level set, hold the open
// country's courses too, and those may show only while that world is the one being played. Made with the
// world, it switches them on; the other worlds never carry it, so there they stay off.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class WorldCourses : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Entity>> courses;

    void onCreate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
