/*
 * Switches a scene between two looks by swapping materials on entities already in it and showing
 * or removing what belongs to one season. The stored season is read once, in onStart, which runs
 * exactly one of the two branches. The snow flag lives in the scene's shared settings, so both
 * branches write it and neither relies on what was there.
 */
#include "gameplay/weather/environment_setting.h"

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/ground_cover.h"
#include "platform/render/material_codec.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// The renderer is looked up on the target itself, so each ground, road, rock and house entity must
// carry its own MeshRenderer.
void dress(const engine::Ref<engine::Entity>& target, const EnvironmentSetting::MaterialRef& material) {
    target->requireComponent<engine::MeshRenderer>().setMaterial(material);
}

void dressAll(const engine::SceneList<engine::Ref<engine::Entity>>& targets,
              const EnvironmentSetting::MaterialRef& material) {
    for (const engine::Ref<engine::Entity>& target : targets.items()) dress(target, material);
}

}  // namespace

void EnvironmentSetting::onStart() {
    // Zero means winter; every other stored value gives the desert.
    if (PrefKeys::SelectedSeason.get(engine().services().get<engine::PrefsStore>()) != 0)
        desertEnvironment();
    else
        winterEnvironment();
}

void EnvironmentSetting::winterEnvironment() {
    entity().scene().settings<engine::GroundCover>().snow = true;
    snowParticles->setActive(true);
    dress(ground, groundSnowMaterial);
    dress(road, roadSnowMaterial);
    dressAll(rocks, rockSnowMaterial);
    dressAll(houses, houseSnowMaterial);
    dress(garageGround, garageGroundSnowMaterial);
    trees->setActive(true);
}

void EnvironmentSetting::desertEnvironment() {
    entity().scene().settings<engine::GroundCover>().snow = false;
    // The snowfall is destroyed, not hidden, so winterEnvironment, which switches that same entity
    // on, cannot be run after this branch.
    engine().destroy(*snowParticles);
    dress(ground, groundDesertMaterial);
    dress(road, roadDesertMaterial);
    dressAll(rocks, rockDesertMaterial);
    dressAll(houses, houseDesertMaterial);
    dress(garageGround, garageGroundDesertMaterial);
    // The trees are only hidden; their entities stay in the scene.
    trees->setActive(false);
}

void EnvironmentSetting::describe(engine::Inspector& in) {
    in.field("ground", ground);
    in.field("road", road);
    in.field("garageGround", garageGround);
    in.field("trees", trees);
    in.field("rocks", rocks);
    in.field("houses", houses);
    in.readOnly("groundSnowMaterial", groundSnowMaterial);
    in.readOnly("roadSnowMaterial", roadSnowMaterial);
    in.readOnly("rockSnowMaterial", rockSnowMaterial);
    in.readOnly("houseSnowMaterial", houseSnowMaterial);
    in.readOnly("garageGroundSnowMaterial", garageGroundSnowMaterial);
    in.readOnly("groundDesertMaterial", groundDesertMaterial);
    in.readOnly("roadDesertMaterial", roadDesertMaterial);
    in.readOnly("rockDesertMaterial", rockDesertMaterial);
    in.readOnly("houseDesertMaterial", houseDesertMaterial);
    in.readOnly("garageGroundDesertMaterial", garageGroundDesertMaterial);
    in.field("snowParticles", snowParticles);
}

}  // namespace game
