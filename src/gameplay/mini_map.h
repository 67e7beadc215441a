#pragma once
// The small map in the corner: the whole world of the level set being played with its track, north (+z)
// up; a dot for the player (the person on foot while one walks, else the vehicle) and its heading, and a
// dot for the next target: the active link of a checkpoint chain, or else the nearest collectible still
// there; on foot, the goal, or else the vehicle to get into. Targets are looked for under the active
// level roots. Anything off the map sits on its edge, in its direction.
#include <optional>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/vec3.h"
#include "platform/ui/rect_layout.h"

namespace game {

class MiniMap : public engine::SceneScript {
public:
    engine::Ref<engine::RectLayout> playerDot;
    engine::Ref<engine::RectLayout> headingDot;
    engine::Ref<engine::RectLayout> targetDot;
    engine::SceneList<float> worldSizes;                         // metres across, by level set
    engine::SceneList<engine::Ref<engine::Entity>> worldLayers;  // what the map draws of each world, by level set
    engine::SceneList<engine::Ref<engine::Entity>> levelRoots;
    float mapSize = 300;      // reference pixels across the map's face
    float headingReach = 16;  // how far ahead of the player's dot the heading dot sits

    // The entity the target dot marks now, if any.
    engine::Entity* nextTarget() const;

    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    engine::Entity* player() const;
    engine::Entity* targetWhileDriving(engine::Vec3 from) const;
    engine::Entity* targetOnFoot() const;
    // Where a world position lands on the map's face, from its centre, kept on the face.
    engine::Vec2 onMap(engine::Vec3 world) const;
    void place(engine::RectLayout& dot, std::optional<engine::Vec2> at);

    float worldSize_ = 0;  // of the world being played; 0 when there is none
};

}  // namespace game
