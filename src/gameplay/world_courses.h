#pragma once
// Rides on each world: the shared level roots, active in every level set, hold every set's courses too,
// and a set's courses may show only while its world is the one being played. Made with the world, it
// switches that set's courses on; the other sets' stay off.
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
