#include "menus/garage/garage_hall.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "menus/garage/look_at_target.h"
#include "menus/garage/turntable.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_model_builder.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::MeshPart;
using engine::Quat;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStandDistance = 15;  // hall middle to a stand's middle
constexpr float kWallDistance = 19.5f;    // hall middle to a wall's face
constexpr float kWallHeight = 8.5f;
constexpr float kStandRadius = 3.4f, kStandHeight = 0.38f;
// Hall middle to a camera pose, towards its stand. The poses lie far enough apart that the camera, which
// stops turning when it comes within 0.1 m of a pose, ends less than a degree off it.
constexpr float kCameraDistance = 5;
constexpr float kEyeHeight = 2.8f;
constexpr float kTurnDegreesPerSecond = 7;
constexpr Color kAccent{0.95f, 0.55f, 0.1f, 1};

Vec3 towards(float degrees) {
    const float radians = degrees * kPi / 180;
    return {std::sin(radians), 0, std::cos(radians)};
}

Color scaled(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// The vehicle's colour, toned down to sit behind it on the wall.
Color muted(Color c) { return {0.1f + c.r * 0.3f, 0.1f + c.g * 0.3f, 0.1f + c.b * 0.3f, 1}; }

std::shared_ptr<engine::Material> paint(const std::string& name, Color color, Color emission = Color::black()) {
    auto material = std::make_shared<engine::Material>(name);
    material->setColor(engine::Material::kMainColor, color);
    if (emission != Color::black()) material->setColor(engine::Material::kEmissionColor, emission);
    return material;
}

MeshPart part(std::shared_ptr<const engine::Mesh> shape, Vec3 at, Color color, Quat rotation = {}) {
    return {std::move(shape), at, rotation, Vec3::one(), color};
}

struct HallBuilder {
    engine::Scene& scene;
    const std::vector<engine::VehicleDesign>& designs;
    float bayDegrees = 360.0f / static_cast<float>(designs.size());

    Entity& shape(const std::string& name, Entity& parent, std::shared_ptr<const engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, Vec3 at = {}) {
        Entity& e = scene.createEntity(name, &parent.transform());
        e.transform().setLocalPosition(at);
        auto& renderer = e.addComponent<engine::MeshRenderer>();
        renderer.setMesh(std::move(mesh));
        renderer.setMaterial(std::move(material));
        return e;
    }

    float bayAngle(int bay) const { return static_cast<float>(bay) * bayDegrees; }

    // Polished dark tiles with light pools under the stands, as if each stand's lamp lit the floor.
    void floor(Entity& hall) {
        std::vector<MeshPart> tiles;
        auto tile = engine::Mesh::box({1.92f, 0.04f, 1.92f});
        for (int x = -12; x <= 12; ++x) {
            for (int z = -12; z <= 12; ++z) {
                const Vec3 at{static_cast<float>(x) * 2, 0, static_cast<float>(z) * 2};
                if (at.length() > kWallDistance + 3) continue;
                float light = 0.2f + 0.03f * static_cast<float>((x + z) & 1);
                for (int bay = 0; bay < static_cast<int>(designs.size()); ++bay) {
                    const float d = Vec3::distance(at, towards(bayAngle(bay)) * kStandDistance);
                    light += 0.22f * std::max(0.0f, 1 - d / 7.5f);
                }
                light += 0.08f * std::max(0.0f, 1 - at.length() / 6);  // the middle, under the ceiling lamp
                tiles.push_back(part(tile, at, {light, light * 0.98f, light * 0.95f, 1}));
            }
        }
        shape("Floor", hall, engine::Mesh::box({56, 0.1f, 56}), paint("FloorJoints", {0.06f, 0.06f, 0.065f, 1}), {0, -0.06f, 0});
        shape("Tiles", hall, engine::Mesh::compound(std::move(tiles)), paint("FloorTiles", Color::white()));
    }

    // One wall behind each stand: a dark plinth with a lit strip, panels in the bay's vehicle colour, a
    // light band under the ceiling, and pillars where the walls meet.
    void walls(Entity& hall) {
        const float width = 2 * kWallDistance * std::tan(kPi / static_cast<float>(designs.size())) + 0.6f;
        auto slab = [](float w, float h, float d) { return engine::Mesh::box({w, h, d}); };
        auto strip = paint("WallStrip", scaled(kAccent, 0.5f), scaled(kAccent, 0.4f));
        auto band = paint("CeilingBand", Color::white(), {0.75f, 0.72f, 0.65f, 1});
        for (int bay = 0; bay < static_cast<int>(designs.size()); ++bay) {
            Entity& wall = scene.createEntity("Wall" + std::to_string(bay), &hall.transform());
            wall.transform().setPosition(towards(bayAngle(bay)) * (kWallDistance + 0.3f));
            wall.transform().setEulerAngles({0, bayAngle(bay), 0});
            const Color tone = designs[static_cast<std::size_t>(bay)].color;
            std::vector<MeshPart> parts{
                part(slab(width, kWallHeight, 0.6f), {0, kWallHeight / 2, 0}, {0.2f, 0.2f, 0.22f, 1}),
                part(slab(width, 1.1f, 0.3f), {0, 0.55f, -0.4f}, {0.08f, 0.08f, 0.09f, 1}),
                part(slab(14.6f, 0.25f, 0.15f), {0, 6.05f, -0.36f}, {0.1f, 0.1f, 0.1f, 1}),
            };
            // A roller door in the bay's colour: slats with dark joints between them.
            for (int slat = 0; slat < 9; ++slat)
                parts.push_back(part(slab(14, 0.44f, 0.12f), {0, 1.35f + 0.5f * static_cast<float>(slat), -0.34f},
                                     scaled(muted(tone), slat % 2 == 0 ? 1.0f : 0.92f)));
            for (float x : {-width / 2, width / 2})
                parts.push_back(part(slab(1.1f, kWallHeight, 1.1f), {x, kWallHeight / 2, -0.3f}, {0.13f, 0.13f, 0.14f, 1}));
            shape("Panels", wall, engine::Mesh::compound(std::move(parts)), paint("Wall", Color::white()));
            shape("Strip", wall, slab(width - 1.2f, 0.1f, 0.1f), strip, {0, 1.12f, -0.72f});
            shape("Band", wall, slab(width - 1.2f, 0.18f, 0.1f), band, {0, kWallHeight - 0.8f, -0.35f});
            for (float x : {-7.6f, 7.6f}) shape("Upright", wall, slab(0.14f, 4.8f, 0.1f), band, {x, 3.55f, -0.42f});
        }
    }

    void ceiling(Entity& hall) {
        shape("Ceiling", hall, engine::Mesh::box({56, 0.3f, 56}), paint("Ceiling", {0.09f, 0.09f, 0.1f, 1}),
              {0, kWallHeight + 0.15f, 0});
        shape("CeilingLamp", hall, engine::Mesh::cylinder(1.6f, 0.12f), paint("Lamp", Color::white(), {0.9f, 0.88f, 0.82f, 1}),
              {0, kWallHeight - 0.05f, 0});
    }

    // A raised round stand with a glowing rim, a lamp above it and the lamp's beam.
    void stand(Entity& hall, int bay) {
        Entity& root = scene.createEntity("Stand" + std::to_string(bay), &hall.transform());
        root.transform().setPosition(towards(bayAngle(bay)) * kStandDistance);
        std::vector<MeshPart> parts{
            part(engine::Mesh::cylinder(kStandRadius, kStandHeight - 0.04f), {0, (kStandHeight - 0.04f) / 2, 0},
                 {0.12f, 0.12f, 0.13f, 1}),
            part(engine::Mesh::cylinder(kStandRadius - 0.15f, 0.04f), {0, kStandHeight - 0.02f, 0}, {0.5f, 0.5f, 0.52f, 1}),
            part(engine::Mesh::cylinder(kStandRadius - 0.3f, 0.012f), {0, kStandHeight + 0.005f, 0}, {0.2f, 0.2f, 0.22f, 1}),
        };
        shape("Base", root, engine::Mesh::compound(std::move(parts)), paint("Stand", Color::white()));
        shape("Rim", root, engine::Mesh::cylinder(kStandRadius + 0.06f, 0.07f),
              paint("StandRim", scaled(kAccent, 0.6f), scaled(kAccent, 0.45f)),
              {0, kStandHeight - 0.12f, 0});
        shape("Lamp", root, engine::Mesh::cylinder(0.9f, 0.2f), paint("Lamp", Color::white(), {1, 0.96f, 0.86f, 1}),
              {0, kWallHeight - 0.1f, 0});
        const float beamHeight = kWallHeight - 0.3f;
        shape("Beam", root, engine::Mesh::cone(kStandRadius + 0.4f, 0.8f, beamHeight, 24),
              paint("Beam", {1, 0.95f, 0.8f, 0.07f}, {0.05f, 0.045f, 0.035f, 1}), {0, beamHeight / 2, 0});
    }

    // The vehicle stands on its turntable, turned so that the camera first sees it from the front quarter.
    Entity& vehicle(Entity& vehicles, int bay) {
        Entity& e = scene.createEntity("Vehicle" + std::to_string(bay), &vehicles.transform());
        e.transform().setPosition(towards(bayAngle(bay)) * kStandDistance + Vec3{0, kStandHeight, 0});
        e.transform().setEulerAngles({0, bayAngle(bay) + 180 + 40, 0});
        const engine::VehicleDesign& design = designs[static_cast<std::size_t>(bay)];
        engine::VehicleModelBuilder::build(e, design);
        // A soft dark patch under the body sets the vehicle down on its stand.
        Entity& shadow = shape("Shadow", e, engine::Mesh::cylinder(0.5f, 0.01f), paint("Shadow", {0, 0, 0, 0.5f}), {0, 0.012f, 0});
        shadow.transform().setLocalScale({design.shape.bodyWidth * 1.25f, 1, design.shape.bodyLength * 1.1f});
        e.addComponent<Turntable>().degreesPerSecond = kTurnDegreesPerSecond;
        return e;
    }

    // The focus stays on the stand while the rig carries the pose up or down.
    engine::Ref<engine::Transform> cameraPose(Entity& rig, Entity& focuses, int bay) {
        Entity& focus = scene.createEntity("Focus" + std::to_string(bay), &focuses.transform());
        focus.transform().setPosition(towards(bayAngle(bay)) * kStandDistance + Vec3{0, 1.1f, 0});
        Entity& pose = scene.createEntity("Pose" + std::to_string(bay), &rig.transform());
        pose.transform().setPosition(towards(bayAngle(bay)) * kCameraDistance + Vec3{0, kEyeHeight, 0});
        pose.transform().lookAt(focus.transform().position());
        pose.addComponent<LookAtTarget>().target = focus.transform();
        return pose.transform();
    }
};

}  // namespace

GarageHall::Parts GarageHall::build(engine::Scene& scene, const std::vector<engine::VehicleDesign>& designs, int shownFirst) {
    HallBuilder b{scene, designs};
    Parts parts;
    Entity& hall = scene.createEntity("Hall");
    b.floor(hall);
    b.walls(hall);
    b.ceiling(hall);
    Entity& vehicles = scene.createEntity("Vehicles");
    parts.vehicleRoot = vehicles;
    Entity& rig = scene.createEntity("CameraRig");
    Entity& focuses = scene.createEntity("CameraFocus");
    parts.cameraRig = rig;
    for (int bay = 0; bay < static_cast<int>(designs.size()); ++bay) {
        b.stand(hall, bay);
        parts.vehicles.push_back(b.vehicle(vehicles, bay));
        parts.cameraPoses.push_back(b.cameraPose(rig, focuses, bay));
    }

    // Eye level to start, then up over the roofs, down to the wheels and back to eye level.
    Entity& views = scene.createEntity("CameraViews");
    int index = 0;
    for (float height : {0.0f, 2.6f, -0.95f, 0.0f}) {
        Entity& view = scene.createEntity("View" + std::to_string(index++), &views.transform());
        view.transform().setPosition({0, height, 0});
        parts.viewpoints.push_back(view.transform());
    }

    Entity& camera = scene.createEntity("MainCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    lens.setFieldOfView(38);
    lens.setFarClip(120);
    lens.setClearMode(engine::CameraClear::SolidColor);
    lens.setClearColor({0.04f, 0.04f, 0.05f, 1});
    const engine::Transform& start = *parts.cameraPoses[static_cast<std::size_t>(shownFirst)];
    camera.transform().setPosition(start.position());
    camera.transform().setRotation(start.rotation());
    parts.camera = camera;
    return parts;
}

}  // namespace game
