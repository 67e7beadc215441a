#pragma once
// Dresses a world for the season the player has chosen, once, on its first frame: snow materials, the
// snowfall, the tree group and snow over the ground (which wheels throw up) in winter; desert materials,
// no snowfall and no trees otherwise.
#include <memory>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/render/material.h"

namespace game {

class EnvironmentSetting : public engine::SceneScript {
public:
    using MaterialRef = std::shared_ptr<engine::Material>;

    engine::Ref<engine::Entity> ground;
    engine::Ref<engine::Entity> road;
    engine::Ref<engine::Entity> garageGround;
    engine::Ref<engine::Entity> trees;
    engine::SceneList<engine::Ref<engine::Entity>> rocks;
    engine::SceneList<engine::Ref<engine::Entity>> houses;
    MaterialRef groundSnowMaterial, roadSnowMaterial, rockSnowMaterial, houseSnowMaterial, garageGroundSnowMaterial;
    MaterialRef groundDesertMaterial, roadDesertMaterial, rockDesertMaterial, houseDesertMaterial,
        garageGroundDesertMaterial;
    engine::Ref<engine::Entity> snowParticles;

    void onStart() override;
    void describe(engine::Inspector& in) override;

private:
    void winterEnvironment();
    void desertEnvironment();
};

}  // namespace game
