/*
 * Adds ruts, a gravel yard, particle effects, season materials and setting scripts to a world that
 * has already been built. Small helpers make the pieces, `seasons` wires them into
 * EnvironmentSetting, and `dress` surrounds that with rain, dust, skies and tree planting, while
 * `dressForSeason` stops at the seasons. Existing parts such as the terrain, sun and props are
 * found by child name under the root, so the world's tree must be complete first. The code here
 * prepares choices without making them: the effects are left inactive, and no season or weather is
 * picked.
 */
#include "gameplay/world_dressing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/models/camera_block.h"
#include "gameplay/models/model_kit.h"
#include "gameplay/models/prop_models.h"
#include "gameplay/models/seeded_random.h"
#include "gameplay/terrain/ground_materials.h"
#include "gameplay/weather/environment_setting.h"
#include "gameplay/weather/tree_setting.h"
#include "gameplay/weather/weather_light.h"
#include "gameplay/weather/weather_settings.h"
#include "gameplay/world_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/quat.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vec3;
using MaterialRef = std::shared_ptr<engine::Material>;

constexpr int kSamplesPerPiece = 2;  // of the track line's, 2 m apart: each flat piece of a rut covers 4 m
constexpr float kRutLift = 0.1f;     // over the ground, so that the terrain between grid points stays under
constexpr float kRutWidth = 1.1f;    // metres
constexpr float kFogStart = 20, kFogEnd = 230;  // metres

// Emission lifts a surface towards a colour whatever the light: frost and snow lie pale even in shade.
MaterialRef paint(const std::string& name, Color color, Color emission = Color::black()) {
    auto material = std::make_shared<engine::Material>(name);
    material->setColor(engine::Material::kMainColor, color);
    material->setColor(engine::Material::kEmissionColor, emission);
    return material;
}

// Adds no collider, so the road and the yard made through here are only seen; driving stays on the
// terrain beneath them.
Entity& drawn(Entity& parent, const std::string& name, std::shared_ptr<const engine::Mesh> mesh, MaterialRef material) {
    Entity& e = parent.engine().createEntity(name, &parent.transform());
    auto& renderer = e.addComponent<engine::MeshRenderer>();
    renderer.setMesh(std::move(mesh));
    renderer.setMaterial(std::move(material));
    renderer.setCastShadows(false);
    return e;
}

// Two ruts worn along the track, flat pieces laid on the ground: what the season turns to slush or sand.
Entity& road(Entity& root, const WorldTerrain& terrain) {
    std::vector<engine::MeshPart> parts;
    const TerrainShape& shape = *terrain.shape;
    const auto plane = engine::Mesh::plane(1, 1);
    if (const auto& track = shape.track()) {
        const auto& points = track->points();
        // The ruts lie this far to either side of the track's centre line. A half width of 4 gives
        // 1.8; below about 2.67 the floor of 1.2 takes over and keeps the two 1.1 m strips apart.
        const float apart = std::max(1.2f, shape.trackHalfWidth() * 0.45f);
        // Each piece starts where the last one ended. Five points give pieces 0-2 and 2-4; with
        // six, point 5 has no partner two samples on and stays bare.
        for (std::size_t i = 0; i + kSamplesPerPiece < points.size(); i += kSamplesPerPiece) {
            const WorldRecipe::Point a = points[i], b = points[i + kSamplesPerPiece];
            const float dx = b.x - a.x, dz = b.z - a.z, length = std::hypot(dx, dz);
            // Coinciding points have no direction, and the division by `length` below would fail
            // on them.
            if (length < 0.01f) continue;
            // The unit vector at right angles to the piece on the map: a piece heading along +z
            // has its side along +x.
            const float sideX = dz / length, sideZ = -dx / length;
            for (float side : {-apart, apart}) {
                const float ax = a.x + sideX * side, az = a.z + sideZ * side;
                const float bx = b.x + sideX * side, bz = b.z + sideZ * side;
                // Each rut samples the ground at its own two ends, so on a cross slope the left
                // and right strips lie at different heights.
                const float ha = terrain.groundAt(ax, az), hb = terrain.groundAt(bx, bz);
                // Negated because a positive pitch tips the forward end down: a rise of 1 m over 4
                // m gives about -14 degrees.
                const float pitch = -std::atan2(hb - ha, length) * 57.29578f;
                const float yaw = std::atan2(dx, dz) * 57.29578f;
                // Centred between the two ends and lifted clear of the ground. The extra 0.8 m
                // makes each piece reach 0.4 m past both ends, which closes the gaps where the
                // track bends or changes slope.
                parts.push_back({plane, {(ax + bx) / 2, (ha + hb) / 2 + kRutLift, (az + bz) / 2},
                                 engine::Quat::fromEuler({pitch, yaw, 0}), {kRutWidth, 1, length + 0.8f},
                                 Color::white()});
            }
        }
    }
    // A world without a track still gets a "Road" entity with a renderer, because `seasons` needs
    // one to refer to; a one-centimetre piece stands in for the ruts.
    if (parts.empty()) parts.push_back({plane, {}, {}, {0.01f, 1, 0.01f}, Color::white()});
    return drawn(root, "Road", engine::Mesh::compound(std::move(parts)), paint("Road", {0.45f, 0.36f, 0.26f}));
}

// A gravel yard on the pad the vehicles wait on, with painted bays.
Entity& garageGround(Entity& root, const WorldTerrain& terrain) {
    const auto& flats = terrain.shape->recipe().flats;
    // The first flat in the recipe is the garage pad; a recipe without flats puts the yard at the
    // world's origin.
    const WorldRecipe::Point at = flats.empty() ? WorldRecipe::Point{} : flats.front().center;
    std::vector<engine::MeshPart> parts{{engine::Mesh::box(), {}, {}, {22, 0.1f, 16}, {0.9f, 0.9f, 0.9f}}};
    // Five stripes at x = -8, -4, 0, 4 and 8 mark four bays, each 4 m wide. Their tops reach
    // 0.065, just over the slab's 0.05, so the paint does not share a plane with the gravel.
    for (float x = -8; x <= 8.01f; x += 4)
        parts.push_back({engine::Mesh::box(), {x, 0.055f, 4}, {}, {0.18f, 0.02f, 6}, Color::white()});
    Entity& yard = drawn(root, "GarageGround", engine::Mesh::compound(std::move(parts)),
                         paint("GarageGround", {0.62f, 0.60f, 0.56f}));
    // One height, taken at the centre, serves the whole 22 by 16 yard, so the pad has to be level.
    // The mesh is built round its own origin and only moved here.
    yard.transform().setPosition({at.x, terrain.groundAt(at.x, at.z) + 0.01f, at.z});
    return yard;
}

// Builds an emitter that follows the view, then switches its entity off, so that a freshly dressed
// world shows no snow, rain or dust until something activates it.
Entity& effect(Entity& weather, const std::string& name, engine::ParticleKind kind, float rate) {
    Entity& e = weather.engine().createEntity(name, &weather.transform());
    e.transform().setLocalScale({1.2f, 1, 1.2f});
    auto& emitter = e.addComponent<engine::ParticleEmitter>();
    emitter.setKind(kind);
    emitter.setEmissionRate(rate);
    emitter.setFollowsView(true);
    emitter.play();
    e.setActive(false);
    return e;
}

// Attaches the light an effect brings with it to the effect's own entity. The sun is looked up by
// name directly under `root`; in a world without one, `light.sun` is left unset.
WeatherLight& weatherLight(Entity& effect, Entity& root, Color ambient, float sun) {
    auto& light = effect.addComponent<WeatherLight>();
    if (engine::Transform* found = root.transform().find("Sun")) light.sun = found->entity();
    light.ambient = ambient;
    light.sunStrength = sun;
    return light;
}

// Lists the direct children of one prop group that carry a renderer themselves; a renderer deeper
// inside a prop does not count. A missing group leaves `out` as it was.
void collect(Entity& root, const char* group, engine::SceneList<engine::Ref<Entity>>& out) {
    engine::Transform* found = root.transform().find(std::string("Props/") + group);
    if (!found) return;
    for (engine::Transform* child : found->children())
        if (child->entity().getComponent<engine::MeshRenderer>()) out.push_back(child->entity());
}

Entity& snowfall(Entity& weather) { return effect(weather, "SnowParticles", engine::ParticleKind::Snow, 800); }

// Fills every reference and material of EnvironmentSetting in one place, so that both ways of
// dressing a world offer the same looks. A new surface needs its entity here as well as a snow and
// a desert material.
void seasons(Entity& root, const WorldTerrain& terrain, Entity& snow) {
    auto& s = root.addComponent<EnvironmentSetting>();
    // "Terrain" is used without a check, unlike the prop groups, so it must exist before dressing
    // starts.
    s.ground = root.transform().find("Terrain")->entity();
    s.road = road(root, terrain);
    s.garageGround = garageGround(root, terrain);
    s.snowParticles = snow;
    // A recipe may hold no trees; an empty "Trees" entity directly under the root then keeps the
    // reference filled.
    if (engine::Transform* trees = root.transform().find("Props/Trees")) s.trees = trees->entity();
    else s.trees = root.engine().createEntity("Trees", &root.transform());
    collect(root, "Rocks", s.rocks);
    collect(root, "Buildings", s.houses);
    s.groundSnowMaterial = GroundMaterials::winter();
    s.roadSnowMaterial = paint("RoadSnow", {0.64f, 0.63f, 0.64f}, {0.06f, 0.06f, 0.07f});
    s.rockSnowMaterial = paint("RockSnow", {1.25f, 1.30f, 1.40f}, {0.08f, 0.08f, 0.10f});
    s.houseSnowMaterial = paint("HouseSnow", {1.0f, 1.0f, 1.05f}, {0.05f, 0.05f, 0.07f});
    s.garageGroundSnowMaterial = paint("GarageGroundSnow", {0.86f, 0.88f, 0.93f}, {0.08f, 0.08f, 0.1f});
    s.groundDesertMaterial = GroundMaterials::desert();
    s.roadDesertMaterial = paint("RoadDesert", {0.62f, 0.48f, 0.32f});
    s.rockDesertMaterial = paint("RockDesert", {1.45f, 1.05f, 0.72f});
    s.houseDesertMaterial = paint("HouseDesert", {1.12f, 0.98f, 0.80f});
    s.garageGroundDesertMaterial = paint("GarageGroundDesert", {0.86f, 0.74f, 0.56f});
}

// Firs on the markers: one model, made once, that every copy shares.
engine::EntityTemplate fir() {
    // Filled by the first tree made and kept for the rest of the run, so later firs skip the
    // modelling and share the mesh.
    static std::shared_ptr<const engine::Mesh> shape;
    return {"Fir", [](Entity& tree) {
                if (!shape) {
                    Entity& maker = tree.engine().createEntity("Maker");
                    ModelKit kit;
                    // The fixed seed makes the same fir on every run, and the ground function of
                    // constant zero models it standing at its own origin, so it can be placed
                    // anywhere.
                    SeededRandom random(SeededRandom::seedOf("windbreak fir"));
                    PropSite site{random, [](float, float) { return 0.0f; }, false};
                    PropModels::build(kit, maker, "pine", site);
                    shape = ModelKit::bake(maker);
                    // The maker entity is only scaffolding: once its parts are baked into `shape`
                    // it must go, or a stray model would stay in the scene.
                    tree.engine().destroyNow(maker);
                }
                auto& renderer = tree.addComponent<engine::MeshRenderer>();
                renderer.setMesh(shape);
                renderer.setMaterial(paint("Fir", Color::white()));
                constexpr float kScale = 1.3f;
                tree.transform().setLocalScale(Vec3::one() * kScale);
                tree.setTag("Tree");
                auto& collider = tree.addComponent<engine::Collider>();
                collider.setShape(engine::ColliderShape::Capsule);
                collider.setRadius(0.35f);
                collider.setHeight(5);
                // Half of the height, so that the capsule stands on the ground from 0 to 5 instead
                // of being half buried.
                collider.setCenter({0, 2.5f, 0});
                // The clearance is meant in world metres but is set in the tree's own units, so
                // the scale is divided out: 2.6 / 1.3 = 2.0, which the scaled tree turns back into
                // 2.6.
                CameraBlock::addTo(tree, WorldBuilder::kUnderBranches / kScale);
            }};
}

// The fog the foggy weathers switch on: close enough to read as fog, not as distance.
void foggyWeather(engine::RenderSettings& settings) {
    // Only the shape of the fog is set; whether it shows is left to the weather.
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStart = kFogStart;
    settings.fogEnd = kFogEnd;
}

}  // namespace

// Copies the colours of each set's atmosphere into a separate material. The index is the level
// set's number, so the names must keep the order that `atmosphere` uses.
WorldDressing::Skies WorldDressing::skies() {
    static constexpr const char* kNames[] = {"OpenCountrySky", "DirtTrackSky", "MountainSky"};
    Skies made;
    for (int set = 0; set < 3; ++set) {
        engine::RenderSettings look;
        WorldBuilder::atmosphere(look, set);
        made[set] = std::make_shared<engine::Material>(kNames[set]);
        for (const auto& [property, color] : look.skybox->colors()) made[set]->setColor(property, color);
    }
    return made;
}

// Call once per copy of a world, as each call adds its entities and scripts anew. The effects come
// first because the scripts take references to them.
void WorldDressing::dress(Entity& root, const WorldTerrain& terrain, const Skies& skies) {
    foggyWeather(root.scene().settings<engine::RenderSettings>());
    Entity& weather = root.engine().createEntity("Weather", &root.transform());
    Entity& snow = snowfall(weather);
    Entity& rain = effect(weather, "RainingParticles", engine::ParticleKind::Rain, 2000);
    weatherLight(rain, root, {0.62f, 0.64f, 0.70f}, 0.45f);
    Entity& dust = effect(weather, "Duststrom", engine::ParticleKind::DustStorm, 50);
    weatherLight(dust, root, {1.0f, 0.9f, 0.76f}, 0.8f);

    seasons(root, terrain, snow);
    auto& w = root.addComponent<WeatherSettings>();
    w.RainingParticles = rain;
    w.Duststrom = dust;
    // Pushed in level set order, so a position in this list is the set's number.
    for (const auto& sky : skies) w.skybox.push_back(sky);

    auto& trees = root.addComponent<TreeSetting>();
    trees.ModelTemplate = fir();
    // Without markers the list stays empty and there are no spots to plant.
    if (engine::Transform* markers = root.transform().find("TreeMarkers"))
        for (engine::Transform* marker : markers->children()) trees.TreesTransform.push_back(marker->entity());
}

// Makes a "Weather" entity holding the snowfall alone and leaves the scene's fog settings
// untouched.
void WorldDressing::dressForSeason(Entity& root, const WorldTerrain& terrain) {
    seasons(root, terrain, snowfall(root.engine().createEntity("Weather", &root.transform())));
}

}  // namespace game
