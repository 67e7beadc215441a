/*
 * Builds the test field from boxes and one height grid. A scene load runs the callback handed to
 * the loader, which fetches the catalog and starts the build. That settles the vehicle first, lays
 * ground, gate and markers through one Builder, then adds the car and lastly the view, because
 * camera, telemetry and keys need the car's position, its controller and the chosen index. The
 * dirt's surface is y = 0, and the measures of the other parts count from it.
 */
#include "proving_ground/proving_ground_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/height_grid.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_control.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "proving_ground/proving_ground_keys.h"
#include "proving_ground/telemetry_panel.h"
#include "proving_ground/trigger_counter.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::GroundSurface;
using engine::Quat;
using engine::Vec3;

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// The slabs of other ground lie this far over the dirt, so that the wheels find them first.
constexpr float kPatch = 0.02f;
// A slope runs from z = 20 to 70 and its plateau on to 85. The three dirt ramps stand 12 m apart
// in x, so this width leaves 4 m between neighbours.
constexpr float kRampRun = 50, kRampWidth = 8, kPlateau = 15, kRampStart = 20;
// The dirt field: the slopes, patches and lanes on its left part, the open skid pad on its right.
constexpr Vec3 kFieldMiddle{350, 0, 120}, kFieldSize{1100, 0, 600};
constexpr float kBarrierHeight = 1.2f;
// A kerb stone to slide into sideways, on open dirt behind the start.
constexpr Vec3 kKerb{-120, 0, -98};

// The paints of the ground, one material each, shared by everything of that colour.
class Paints {
public:
    // The name alone is the key: a later call with the same name and another colour gets the first
    // colour back, so a new colour needs a new name, such as BumpDirt.
    std::shared_ptr<engine::Material> operator()(const std::string& name, Color color) {
        auto& slot = made_[name];
        if (!slot) {
            slot = std::make_shared<engine::Material>(name);
            slot->setColor(engine::Material::kMainColor, color);
        }
        return slot;
    }

private:
    std::map<std::string, std::shared_ptr<engine::Material>> made_;
};

Color colorOf(GroundSurface surface) {
    switch (surface) {
        case GroundSurface::Asphalt: return {0.22f, 0.22f, 0.24f, 1};
        case GroundSurface::Dirt: return {0.56f, 0.43f, 0.29f, 1};
        case GroundSurface::Grass: return {0.33f, 0.52f, 0.22f, 1};
        case GroundSurface::Mud: return {0.3f, 0.22f, 0.14f, 1};
        case GroundSurface::Sand: return {0.86f, 0.76f, 0.52f, 1};
        case GroundSurface::Snow: return {0.93f, 0.95f, 0.98f, 1};
        case GroundSurface::Rock: return {0.5f, 0.5f, 0.52f, 1};
    }
    return Color::white();
}

struct Builder {
    engine::Scene& scene;
    Paints paints;

    // Collider and mesh get the same box, so that the wheels meet what is drawn. The centre is the
    // middle of the box, not its foot: a box of height h stands on the dirt at y = h / 2.
    Entity& solid(const std::string& name, Vec3 centre, Vec3 size, GroundSurface surface, Quat rotation = {},
                  Entity* parent = nullptr) {
        Entity& e = scene.createEntity(name, parent ? &parent->transform() : nullptr);
        e.transform().setPosition(centre);
        e.transform().setRotation(rotation);
        auto& collider = e.addComponent<engine::Collider>();
        collider.setSize(size);
        collider.setSurface(surface);
        auto& renderer = e.addComponent<engine::MeshRenderer>();
        renderer.setMesh(engine::Mesh::box(size));
        renderer.setMaterial(paints(std::string(engine::groundSurfaceName(surface)), colorOf(surface)));
        return e;
    }

    Entity& patch(const std::string& name, float x, float z, float width, float depth, GroundSurface surface) {
        return solid(name, {x, kPatch / 2, z}, {width, kPatch, depth}, surface);
    }

    // A slope rising `grade` (0.2 = 20 %) over kRampRun along +z from z0, and a plateau at its top.
    void ramp(const std::string& name, float x, float z0, float grade, GroundSurface surface) {
        Entity& group = scene.createEntity(name);
        // For a grade of 0.2 this gives 11.3 degrees, a rise of 10 m and a box about 51 m long,
        // since the slanted side is longer than the 50 m run by 1 / cos(angle).
        const float angle = std::atan(grade), rise = kRampRun * grade, length = kRampRun / std::cos(angle);
        const Vec3 topMiddle{x, rise / 2, z0 + kRampRun / 2};
        const Vec3 normal{0, std::cos(angle), -std::sin(angle)};
        // The box is 1 m thick, so its centre goes half a metre below the surface along the
        // normal; moved straight down, the surface would miss the foot and the plateau's edge. The
        // angle is negative because a positive turn about the right axis would lower the +z end.
        solid("Slope", topMiddle - normal * 0.5f, {kRampWidth, 1, length}, surface, Quat::angleAxis(-angle * kDegrees, Vec3::right()),
              &group);
        // A block from the ground to y = rise, so that its top carries on from the slope's upper
        // end without a step.
        solid("Top", {x, rise / 2, z0 + kRampRun + kPlateau / 2}, {kRampWidth, rise, kPlateau}, surface, {}, &group);
    }

    void marker(Entity& markers, const std::string& name, Vec3 at) {
        scene.createEntity(name, &markers.transform()).transform().setPosition(at);
    }

    // No collider, so a car passes through a post. The box is 1.2 m high, hence the lift of 0.6 to
    // stand it on the ground.
    void post(Vec3 at, bool red) {
        Entity& e = scene.createEntity("Post");
        e.transform().setPosition(at + Vec3{0, 0.6f, 0});
        auto& renderer = e.addComponent<engine::MeshRenderer>();
        renderer.setMesh(engine::Mesh::box({0.25f, 1.2f, 0.25f}));
        renderer.setMaterial(red ? paints("PostRed", {0.8f, 0.15f, 0.1f, 1}) : paints("PostWhite", {0.92f, 0.92f, 0.9f, 1}));
    }
};

// Rolling bumps up to 0.35 m high, fading to nothing at the edges so that the stretch meets the flat dirt.
std::shared_ptr<const engine::HeightGrid> bumps(float width, float depth, int columns, int rows) {
    std::vector<float> heights;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Both run from 0 to 1 inclusive, which puts the outermost samples on the edges. The
            // divisors require at least 2 columns and 2 rows.
            const float u = static_cast<float>(c) / static_cast<float>(columns - 1), v = static_cast<float>(r) / static_cast<float>(rows - 1);
            const float x = (u - 0.5f) * width, z = (v - 0.5f) * depth;
            // The smallest term wins. Full height is reached 1/6 of the width in, 2.3 m of 14, and
            // 1/8 of the depth in, 7.5 m of 60; on an edge one term is 0 and so is the height.
            const float fade = std::min({1.0f, u * 6, (1 - u) * 6, v * 8, (1 - v) * 8});
            // 0.5 with swings of 0.3 and 0.2 stays within 0 and 1, so the clamp catches no more
            // than rounding; larger swings would be cut flat by it.
            const float wave = 0.5f + 0.3f * std::sin(z * 1.1f + 0.7f * std::sin(x * 0.5f)) + 0.2f * std::cos(x * 0.9f - z * 0.4f);
            heights.push_back(0.35f * fade * std::clamp(wave, 0.0f, 1.0f));
        }
    }
    return engine::HeightGrid::make(width, depth, columns, rows, std::move(heights));
}

// The result is a valid index as long as count is at least 1. No PrefsStore gives 0 silently; a
// stored index out of range, such as 5 with 4 vehicles, is logged and gives 0, and the preference
// keeps its value.
int chosenVehicle(engine::Engine& engine, int count) {
    if (!engine.services().has<engine::PrefsStore>()) return 0;
    const int index = PrefKeys::SelectedVehicle.get(engine.services().get<engine::PrefsStore>());
    if (index >= 0 && index < count) return index;
    engine.log().warning("ProvingGround: there is no vehicle " + std::to_string(index) + " (the preference \"" +
                         std::string(PrefKeys::SelectedVehicle.name) + "\"); the first one drives");
    return 0;
}

// A wall round the field's edge, so that no car drives off it.
void buildBarrier(Builder& b) {
    Entity& barrier = b.scene.createEntity("Barrier");
    // The offsets below count from kFieldMiddle, so the walls are centred on x = -200 and 900 and
    // on z = -180 and 420. The extra metre of length closes the corners between walls 1 m thick.
    const float w = kFieldSize.x, d = kFieldSize.z, y = kBarrierHeight / 2;
    for (auto [at, size] : {std::pair{Vec3{0, y, d / 2}, Vec3{w + 1, kBarrierHeight, 1}},
                            std::pair{Vec3{0, y, -d / 2}, Vec3{w + 1, kBarrierHeight, 1}},
                            std::pair{Vec3{w / 2, y, 0}, Vec3{1, kBarrierHeight, d + 1}},
                            std::pair{Vec3{-w / 2, y, 0}, Vec3{1, kBarrierHeight, d + 1}}})
        b.solid("Wall", kFieldMiddle + at, size, GroundSurface::Rock, {}, &barrier);
}

void buildGround(Builder& b) {
    // The field: dirt everywhere the other grounds do not lie.
    b.solid("Ground", {kFieldMiddle.x, -1, kFieldMiddle.z}, {kFieldSize.x, 2, kFieldSize.z}, GroundSurface::Dirt);
    buildBarrier(b);
    b.solid("Kerb", kKerb + Vec3{0, 0.25f, 0}, {0.5f, 0.5f, 24}, GroundSurface::Rock);
    b.solid("AsphaltLane", {-13, kPatch / 2, 140}, {6, kPatch, 320}, GroundSurface::Asphalt);
    // The four patches lie in one line in z: 0 to 40, 50 to 90, 100 to 140 and 150 to 190. A
    // straight drive crosses them all, with 10 m of dirt between them.
    b.patch("MudPatch", -48, 20, 24, 40, GroundSurface::Mud);
    b.patch("SandPatch", -48, 70, 24, 40, GroundSurface::Sand);
    b.patch("GrassPatch", -48, 120, 24, 40, GroundSurface::Grass);
    b.patch("SnowPatch", -48, 170, 24, 40, GroundSurface::Snow);
    b.ramp("Slope10", 22, kRampStart, 0.10f, GroundSurface::Dirt);
    b.ramp("Slope20", 34, kRampStart, 0.20f, GroundSurface::Dirt);
    b.ramp("Slope35", 46, kRampStart, 0.35f, GroundSurface::Dirt);
    b.ramp("MudSlope", -26, kRampStart, 0.20f, GroundSurface::Mud);
    // A depth of 16 about z = 12 spans 4 to 20 and so ends where the slope begins; moving one
    // without the other opens a gap or an overlap.
    b.patch("MudApron", -26, kRampStart - 8, kRampWidth, 16, GroundSurface::Mud);  // no run-up on dry dirt

    Entity& stretch = b.scene.createEntity("Bumps");
    stretch.transform().setPosition({0, 0, 190});
    // 29 by 121 samples over 14 by 60 m put one every 0.5 m both ways. Collider and mesh share the
    // grid, so the bumps felt are the bumps seen.
    auto grid = bumps(14, 60, 29, 121);
    auto& collider = stretch.addComponent<engine::Collider>();
    collider.setHeightfield(grid);
    collider.setSurface(GroundSurface::Dirt);
    auto& renderer = stretch.addComponent<engine::MeshRenderer>();
    renderer.setMesh(engine::Mesh::terrain(grid));
    renderer.setMaterial(b.paints("BumpDirt", {0.5f, 0.38f, 0.25f, 1}));

    b.solid("Wall", {0, 1.5f, 300}, {40, 3, 1}, GroundSurface::Rock);
    for (int i = 0; i <= 28; ++i) {
        const float z = static_cast<float>(i) * 10;
        b.post({-7.5f, 0, z}, i % 5 == 0);
        b.post({7.5f, 0, z}, i % 5 == 0);
    }
}

void buildGate(Builder& b) {
    Entity& gate = b.scene.createEntity("Gate");
    gate.setTag("Gate");
    gate.transform().setPosition({0, 0, 80});
    // Trigger and counter sit on the gate entity itself. The trigger spans x = -4.5 to 4.5, just
    // inside the posts' inner faces at 4.8, so it fills the opening without reaching the frame.
    auto& trigger = gate.addComponent<engine::Collider>();
    trigger.setTrigger(true);
    trigger.setSize({9, 3, 1});
    trigger.setCenter({0, 1.5f, 0});
    gate.addComponent<TriggerCounter>();
    auto frame = b.paints("GateFrame", {0.95f, 0.75f, 0.1f, 1});
    for (auto [name, at, size] : {std::tuple{"PostLeft", Vec3{-5, 1.7f, 0}, Vec3{0.4f, 3.4f, 0.4f}},
                                  std::tuple{"PostRight", Vec3{5, 1.7f, 0}, Vec3{0.4f, 3.4f, 0.4f}},
                                  std::tuple{"Banner", Vec3{0, 3.6f, 0}, Vec3{10.4f, 0.6f, 0.3f}}}) {
        Entity& part = b.scene.createEntity(name, &gate.transform());
        // Local, so that the frame follows the gate's position, which is set once above.
        part.transform().setLocalPosition(at);
        auto& collider = part.addComponent<engine::Collider>();
        collider.setSize(size);
        auto& renderer = part.addComponent<engine::MeshRenderer>();
        renderer.setMesh(engine::Mesh::box(size));
        renderer.setMaterial(frame);
    }
}

// Several markers stand a run-up short of their feature, so a move in buildGround or buildGate
// must be followed here: Gate leaves 25 m to the trigger's middle at z = 80, Wall 49.5 m to the
// wall's face.
void buildMarkers(Builder& b) {
    Entity& markers = b.scene.createEntity("Markers");
    b.marker(markers, "Start", {0, 0, 0});
    b.marker(markers, "Gate", {0, 0, 55});
    b.marker(markers, "Bumps", {0, 0, 140});
    b.marker(markers, "Wall", {0, 0, 250});
    b.marker(markers, "Slope10", {22, 0, kRampStart - 12});
    b.marker(markers, "Slope20", {34, 0, kRampStart - 12});
    b.marker(markers, "Slope35", {46, 0, kRampStart - 12});
    b.marker(markers, "MudSlope", {-26, 0, kRampStart - 4});
    b.marker(markers, "MudPatch", {-48, 0, 4});
    b.marker(markers, "OpenDirt", {110, 0, 0});
    b.marker(markers, "SkidPad", {650, 0, -150});
    b.marker(markers, "Kerb", kKerb - Vec3{6, 0, 0});
}

void buildView(Builder& b, Entity& car, engine::CarController& controller, const engine::VehicleDesign& design,
               int index, int count) {
    engine::Scene& scene = b.scene;
    auto& settings = scene.settings<engine::RenderSettings>();
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    // Linear fog is complete at 420 m, well within the far clip of 800, so distant parts fade out
    // before the camera cuts them off.
    settings.fogStart = 120;
    settings.fogEnd = 420;
    settings.fogColor = {0.7f, 0.74f, 0.78f, 1};
    settings.ambientLight = {0.42f, 0.42f, 0.45f, 1};

    Entity& sun = scene.createEntity("Sun");
    sun.transform().setEulerAngles({50, 35, 0});
    sun.addComponent<engine::Light>();

    Entity& camera = scene.createEntity("Camera");
    camera.addComponent<engine::Camera>().setFarClip(800);
    camera.transform().setPosition(car.transform().position() + Vec3{0, 3, -8});
    auto& follow = camera.addComponent<engine::FollowCamera>();
    follow.target = car;
    // Distance and height grow with the design, so that a larger vehicle still fits the picture: a
    // body 4 m long gives a distance of 6.5.
    follow.distance = 2.5f + design.shape.bodyLength;
    follow.height = 0.6f + design.shape.bodyHeight + design.shape.cabinHeight;

    Entity& canvas = scene.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    Entity& label = scene.createEntity("Telemetry", &canvas.transform());
    label.addComponent<engine::RectLayout>(engine::RectPlacement{{0, 1}, {0, 1}, {24, -16}, {1300, 220}, {0, 1}});
    auto& text = label.addComponent<engine::Text>("", 26);
    text.alignment = engine::TextAlignment::UpperLeft;
    text.raycastTarget = false;
    auto& panel = canvas.addComponent<TelemetryPanel>();
    panel.car = controller;
    panel.text = text;
    panel.vehicleName = design.name;
    auto& keys = canvas.addComponent<ProvingGroundKeys>();
    keys.car = controller;
    // The index in use, not the stored one: if a stored 7 of 3 fell back to 0, Tab goes on to 1.
    keys.vehicleIndex = index;
    keys.vehicleCount = count;
}

}  // namespace

// Nothing is built here. The catalog is looked up when the scene loads, so it may be registered
// after this call. The callback holds the engine by reference, so the engine must outlive the
// registration.
void registerProvingGroundScene(engine::Engine& engine) {
    engine.scenes().add(std::string(kProvingGroundScene), [&engine](engine::Scene& scene) {
        if (!engine.services().has<engine::VehicleCatalog>())
            throw engine::EngineError("ProvingGround: the engine has no VehicleCatalog to take the vehicle from");
        buildProvingGroundScene(scene, engine, engine.services().get<engine::VehicleCatalog>());
    });
}

void buildProvingGroundScene(engine::Scene& scene, engine::Engine& engine, const engine::VehicleCatalog& catalog) {
    const int count = static_cast<int>(catalog.designs().size());
    const int index = chosenVehicle(engine, count);
    const engine::VehicleDesign& design = catalog.design(index);

    Builder b{scene, {}};
    buildGround(b);
    buildGate(b);
    buildMarkers(b);

    Entity& car = scene.createEntity("PlayerCar");
    car.setTag("PlayerCar");
    car.transform().setPosition({0, 0.05f, 0});
    car.addComponent<engine::CarControl>();  // the player's hands, ahead of the controller they drive
    auto& controller = engine::CarController::addTo(car, design);
    controller.setDriverAboard(true);  // the proving ground is driven from the first frame
    car.addComponent<TriggerCounter>();
    buildView(b, car, controller, design, index, count);
}

}  // namespace game
