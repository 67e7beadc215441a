/*
 * Puts together the outro scene under one root entity: stage and dressing first, then a turntable
 * carrying one entity per vehicle, then the camera. The root is switched off before anything is
 * added, so the set is never active half built. The caller gets references to the root and the
 * cars, and has to switch on both the root and the car it wants seen.
 */
#include "gameplay/outro_set_builder.h"

#include <string>

#include "gameplay/content/outro_ground.h"
#include "gameplay/models/axis_rotator.h"
#include "gameplay/models/course_models.h"
#include "gameplay/models/model_kit.h"
#include "platform/render/camera.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vec3;

constexpr float kStageRadius = 5;
constexpr float kStageTop = 0.35f;
// Deep enough to meet the ground at the stage's rim on a slope of one in four.
constexpr float kStageDepth = 1.6f;
constexpr float kTurnDegreesPerSecond = 24;
constexpr float kArchWidth = 12;
constexpr float kArchAhead = kStageRadius + 1.5f;
constexpr float kFlagsOut = kStageRadius + 2.5f;

// The base is 1.95 high with its centre at -0.625, so it spans -1.6 to 0.35 and its top is exactly
// where the turntable stands.
void stage(ModelKit& kit, Entity& set) {
    Entity& stage = kit.group(set, "Stage");
    const float height = kStageDepth + kStageTop;
    kit.part(stage, "Base", ModelKit::cylinder(), Color{0.22f, 0.21f, 0.2f}, {0, kStageTop - height / 2, 0},
             {kStageRadius * 2, height, kStageRadius * 2});
    // A glowing band round the edge, just under the top, so that the top stays the dark floor.
    kit.part(stage, "Rim", ModelKit::cylinder(), kit.paint({1, 0.55f, 0.08f}, {0.55f, 0.25f, 0.02f}),
             {0, kStageTop - 0.12f, 0}, {kStageRadius * 2 + 0.2f, 0.14f, kStageRadius * 2 + 0.2f});
    ModelKit::bake(stage);
}

void dressing(ModelKit& kit, Entity& set) {
    CourseModels::arch(kit, kit.group(set, "FinishArch", {0, 0, kArchAhead}), kArchWidth, true);
    // Mirrors flag and cones across the z axis: flags 7.5 out, cones 6.2 out, both clear of the
    // stage's radius of 5.
    for (float side : {-1.0f, 1.0f}) {
        CourseModels::marker(kit, kit.group(set, "Flag", {side * kFlagsOut, 0, 1}, {0, side * 20, 0}),
                             "flag");
        for (float z : {-3.0f, -1.0f})
            CourseModels::marker(kit, kit.group(set, "Cone", {side * (kStageRadius + 1.2f), 0, z}), "cone");
    }
}

}  // namespace

OutroSetBuilder::Set OutroSetBuilder::build(engine::Scene& scene,
                                            const std::function<void(Entity&, int)>& vehicleModel, int vehicles) {
    Set out;
    Entity& set = scene.createEntity("OutroSet");
    set.setActive(false);
    out.root = set;
    ModelKit kit;
    stage(kit, set);
    dressing(kit, set);

    Entity& turntable = kit.group(set, "Turntable", {0, kStageTop, 0});
    // At 24 degrees per second a full turn takes 15 seconds.
    turntable.addComponent<AxisRotator>().Axis = {0, kTurnDegreesPerSecond, 0};
    for (int v = 0; v < vehicles; ++v) {
        Entity& car = scene.createEntity("DummyCar" + std::to_string(v), &turntable.transform());
        // Each car has its own switch, so activating the root alone shows none of them.
        car.setActive(false);
        if (vehicleModel) vehicleModel(car, v);
        // Added even when there is no `vehicleModel` to fill it, which keeps the list's index
        // equal to the vehicle's.
        out.dummyCars.push_back(car);
    }

    Entity& view = scene.createEntity("OutroCamera", &set.transform());
    view.addComponent<engine::Camera>().setFarClip(900);
    view.transform().setLocalPosition(OutroGround::kCameraAt);
    view.transform().setLocalEulerAngles({10, 0, 0});
    return out;
}

}  // namespace game
