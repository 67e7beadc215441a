/*
 * Turns a level set's recipe and its finished terrain into entities: the ground, props, four
 * boundary walls, a sun and markers for trees. PropPlacer does most of the work round one
 * ClearGround: its constructor reserves the ground that play needs, each prop placed reserves its
 * own circle, and scattered props and marker spots are tested against the total. So the order
 * matters: reservations, hand-placed props, scattered props, markers. Placement draws from one
 * seeded random stream, where an added or removed draw shifts the later ones. The atmosphere is
 * separate and only fills render settings.
 */
#include "gameplay/world_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "gameplay/content/outro_ground.h"
#include "gameplay/content/prop_footprint.h"
#include "gameplay/models/camera_block.h"
#include "gameplay/models/model_kit.h"
#include "gameplay/models/prop_models.h"
#include "gameplay/terrain/clear_ground.h"
#include "gameplay/terrain/ground_materials.h"
#include "gameplay/terrain/terrain_painter.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

using engine::Entity;
using engine::Vec3;

constexpr float kEdgeMargin = 3;    // metres scattered props keep from the map's edge
constexpr float kTrackMargin = 3;   // beyond the track's edge
constexpr float kPadMargin = 4;     // beyond a flat's edge
constexpr float kCourseMargin = 4;  // round course items
constexpr float kCorridor = 5;      // half the width of the way kept clear between gates
constexpr float kSteepest = 1.2f;   // no scattered prop stands on ground steeper than this
// Bounds the search: a scatter of 20 stops after 160 tries, so a crowded area ends up with fewer
// props instead of looping on.
constexpr int kTriesPerProp = 8;
constexpr int kVariants = 6;        // models of each plant and stone, shared by their copies
constexpr int kGrove = 6;           // plants scattered round one spot before the next spot is picked
constexpr float kGroveSpread = 24;  // metres
constexpr int kWindbreak = 10;      // firs planted round the pad the vehicles wait on

bool isPlant(const std::string& kind) { return kind == "tree" || kind == "pine" || kind == "bush"; }

// Plants take root in soil: none on bare rock, in mud or in sand, and only pines high in the snow.
bool rootsIn(const std::string& kind, engine::GroundSurface ground) {
    using engine::GroundSurface;
    if (!isPlant(kind)) return true;
    if (ground == GroundSurface::Snow) return kind == "pine";
    return ground == GroundSurface::Grass || ground == GroundSurface::Dirt;
}

// The result names the group entity that a prop is filed under, and place() compares it with
// "Trees" to decide on snow, so renaming that group means changing both.
const char* familyOf(const std::string& kind) {
    const std::string tag = PropModels::tagOf(kind);
    if (tag == "Tree") return "Trees";
    if (tag == "Rock") return "Rocks";
    if (tag == "Building") return "Buildings";
    if (tag == "Fence") return "Fences";
    if (kind == "bush") return "Bushes";
    return "Dressing";
}

// Reserves the ground of every level in the set, since one world serves them all. Points become
// circles widened by kCourseMargin, so a gate 10 m wide keeps 5 + 4 = 9 m round its centre; the
// stretches between them become corridors 10 m across.
void keepCourses(ClearGround& clear, const LevelContent::LevelSet& set) {
    auto circle = [&](Vec3 p, float radius) { clear.keepCircle(p.x, p.z, radius + kCourseMargin); };
    auto way = [&](Vec3 a, Vec3 b) { clear.keepCorridor(a.x, a.z, b.x, b.z, kCorridor); };
    // Calls ClearGround directly, so the radius is 8 m exactly, without the course margin.
    clear.keepCircle(set.world.freeMode.position.x, set.world.freeMode.position.z, 8);
    for (const LevelCourse& course : set.levels) {
        circle(course.start.position, 4);
        Vec3 from = course.start.position;
        for (const LevelCourse::Link& link : course.chain) {
            circle(link.pose.position, link.width / 2);
            way(from, link.pose.position);
            from = link.pose.position;
            for (Vec3 stone : link.stones) circle(stone, 1.5f);
        }
        // Collectibles form a route of their own, which begins at the start again and not at the
        // last gate.
        from = course.start.position;
        for (Vec3 item : course.collectibles.at) {
            circle(item, 1);
            way(from, item);
            from = item;
        }
        for (const auto& bonus : course.timeBonuses) circle(bonus.position, 1);
        // The longer side counts, since the volume may be turned any way: 10 by 4 reserves 5 + 4 =
        // 9 m.
        for (const auto& hazard : course.hazards)
            circle(hazard.volume.position, std::max(hazard.volume.size.x, hazard.volume.size.z) / 2);
        // Writing the test as i + 1 < size keeps empty paths out; size - 1 would wrap round to a
        // huge unsigned number.
        for (const auto& animal : course.animals)
            for (std::size_t i = 0; i + 1 < animal.path.size(); ++i) way(animal.path[i], animal.path[i + 1]);
        for (const auto& barrier : course.barriers) circle(barrier.pose.position, barrier.width / 2 + 2);
        for (const auto& pickup : course.pickups) circle(pickup.position, 1);
        for (const auto& marker : course.markers) circle(marker.pose.position, 1);
        if (course.goal) circle(course.goal->position, std::max(course.goal->size.x, course.goal->size.z) / 2);
        if (course.getIn) circle(course.getIn->position, std::max(course.getIn->size.x, course.getIn->size.z) / 2);
    }
}

// The track becomes one corridor for each pair of neighbouring points, as wide as the track plus
// its margin on either side. A world without a track reserves only its flats.
void keepTrackAndPads(ClearGround& clear, const WorldTerrain& terrain) {
    const TerrainShape& shape = *terrain.shape;
    if (const auto& track = shape.track()) {
        const auto& points = track->points();
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            clear.keepCorridor(points[i].x, points[i].z, points[i + 1].x, points[i + 1].z,
                               shape.trackHalfWidth() + kTrackMargin);
    }
    for (const WorldRecipe::Flat& flat : shape.recipe().flats)
        clear.keepCircle(flat.center.x, flat.center.z, flat.radius + kPadMargin);
}

// Every level's outro set stands in every world, at the pose its shared record gives.
void keepOutros(ClearGround& clear, const std::vector<LevelRecord>& records) {
    for (const LevelRecord& record : records)
        for (const OutroGround::Stretch& g : OutroGround::at(record.outro.position, record.outro.euler.y))
            clear.keepCorridor(g.from.x, g.from.z, g.to.x, g.to.z, g.radius);
}

// Places the props of one world and remembers what ground is taken. It must outlive placeAll,
// because spotsAround relies on the circles left by the props. The props entity and the terrain
// are held by reference and must outlive it in turn.
class PropPlacer {
public:
    // The world's seed is widened to 64 bits before the multiplication, so a large one cannot
    // overflow an int; seed 3 gives 3 * 7919 + 17 = 23774. The same recipe therefore starts the
    // same random stream each time.
    PropPlacer(Entity& props, const LevelContent::LevelSet& set, const std::vector<LevelRecord>& records,
               const WorldTerrain& terrain)
        : props_(props),
          terrain_(terrain),
          clear_(terrain.size()),
          seed_(static_cast<std::uint64_t>(set.world.seed) * 7919u + 17u),
          random_(seed_) {
        keepTrackAndPads(clear_, terrain);
        keepCourses(clear_, set);
        keepOutros(clear_, records);
    }

    void placeAll(const WorldRecipe& world) {
        // Hand-placed props first, so that scattered ones keep clear of them.
        for (const WorldRecipe::Prop& prop : world.props)
            for (const WorldRecipe::Point& at : prop.at) place(prop, at.x, at.z, prop.yaw, prop.scale);
        // A second pass over the whole list, so that even the first recipe entry's scattered props
        // see the hand-placed ones of the last.
        for (const WorldRecipe::Prop& prop : world.props) scatter(prop);
    }

    // Up to `count` clear places on a ring round `centre`, kept clear from then on.
    std::vector<Vec3> spotsAround(WorldRecipe::Point centre, float radius, int count) {
        std::vector<Vec3> spots;
        constexpr float kApart = 9;  // metres of ring between two spots
        // A radius of 37 gives 25 places, the fraction being dropped. The radius must be at least
        // about 1.44 m, or there would be no place to draw from and none to divide the circle by.
        const int around = static_cast<int>(6.2832f * radius / kApart);
        // Starts at a random place and goes round once at most, so no place is tried twice and the
        // result may hold fewer spots than asked for, or none.
        const int first = random_.below(around);
        for (int k = 0; k < around && static_cast<int>(spots.size()) < count; ++k) {
            const float angle = 6.2832f * static_cast<float>((first + k) % around) / static_cast<float>(around);
            const float x = centre.x + radius * std::cos(angle), z = centre.z + radius * std::sin(angle);
            if (!terrain_.onMap(x, z, kEdgeMargin) || terrain_.slopeAt(x, z) > kSteepest || !clear_.clear(x, z, 3))
                continue;
            spots.push_back({x, terrain_.groundAt(x, z), z});
            clear_.keepCircle(x, z, 3);
        }
        return spots;
    }

private:
    // Plants grow in groves round spots picked at random; everything else lies where it falls.
    void scatter(const WorldRecipe::Prop& prop) {
        // The footprint at the recipe's nominal scale. The edge test uses it as it is; the
        // clearance test corrects it to the size drawn for the copy.
        const float footprint = PropFootprint::radius(prop.kind) * prop.scale;
        const bool grove = isPlant(prop.kind);
        WorldRecipe::Point spot;
        for (int placed = 0, tries = 0; placed < prop.scatter && tries < prop.scatter * kTriesPerProp; ++tries) {
            // Counts tries, not plants placed, so a grove spot on blocked ground is given up after
            // six tries. Other props draw a spot too and ignore it, but the draws still advance
            // the random stream.
            if (tries % kGrove == 0)
                spot = {random_.uniform(prop.areaMin.x, prop.areaMax.x),
                        random_.uniform(prop.areaMin.z, prop.areaMax.z)};
            float x = random_.uniform(prop.areaMin.x, prop.areaMax.x),
                  z = random_.uniform(prop.areaMin.z, prop.areaMax.z);
            if (grove) {
                // The mean of two draws from -1 to 1 falls near 0 more often than near the ends,
                // so plants crowd towards the spot and thin out up to 24 m away along each axis.
                x = spot.x + kGroveSpread * (random_.uniform(-1, 1) + random_.uniform(-1, 1)) / 2;
                z = spot.z + kGroveSpread * (random_.uniform(-1, 1) + random_.uniform(-1, 1)) / 2;
                // A spot near the area's border can throw plants beyond it; these are dropped, not
                // moved in, which would line them up along the border.
                if (x < prop.areaMin.x || x > prop.areaMax.x || z < prop.areaMin.z || z > prop.areaMax.z) continue;
            }
            const float scale = prop.scale * random_.uniform(0.8f, 1.25f);
            if (!terrain_.onMap(x, z, kEdgeMargin + footprint) || terrain_.slopeAt(x, z) > kSteepest) continue;
            // Dividing by the recipe's scale leaves the true size: a radius of 2 at scale 1.5
            // gives a footprint of 3, and a copy drawn at 1.8 is tested with 3 * 1.8 / 1.5 = 3.6.
            if (!rootsIn(prop.kind, terrain_.surfaceAt(x, z)) || !clear_.clear(x, z, footprint * scale / prop.scale))
                continue;
            place(prop, x, z, random_.uniform(0, 360), scale);
            ++placed;
        }
    }

    // Groups are made when their first prop arrives and found by name afterwards, so a family
    // without props has no group.
    Entity& familyGroup(const std::string& kind) {
        const char* name = familyOf(kind);
        if (engine::Transform* found = props_.transform().find(name)) return found->entity();
        return props_.engine().createEntity(name, &props_.transform());
    }

    // Stands one prop on the ground without checking the place: scatter() has tested its
    // candidates already, and hand-placed props stand where the recipe says, even on reserved
    // ground.
    void place(const WorldRecipe::Prop& prop, float x, float z, float yaw, float scale) {
        Entity& root = props_.engine().createEntity(prop.name.empty() ? prop.kind : prop.name,
                                                    &familyGroup(prop.kind).transform());
        // Position, turn and scale are set before the model is built, because the height function
        // given to the builder goes through this transform.
        root.transform().setPosition({x, terrain_.groundAt(x, z), z});
        root.transform().setEulerAngles({0, yaw, 0});
        root.transform().setLocalScale(Vec3::one() * scale);
        // The tree group shows only in winter, so its trees carry snow wherever they stand.
        const bool snowy = terrain_.groundAt(x, z) > TerrainPainter::kSnowLine - 10 || familyOf(prop.kind) == std::string("Trees");
        std::optional<PropSolid> solid;
        if (isPlant(prop.kind) || PropModels::tagOf(prop.kind) == "Rock") {
            solid = shareVariant(root, prop.kind, snowy);
        } else {
            // Made to fit the ground it stands on, so a model of its own.
            const WorldTerrain& terrain = terrain_;
            // The height function takes a point in the prop's own space and answers in the same
            // units. At scale 2, a point 1 to the side lies 2 m away; if the ground there is 0.5 m
            // higher the answer is 0.25, which the root's scale turns back into 0.5. It refers to
            // the local root, so it must not be kept beyond this call.
            PropSite site{random_,
                          [&root, &terrain, scale](float lx, float lz) {
                              const Vec3 world = root.transform().transformPoint({lx, 0, lz});
                              return (terrain.groundAt(world.x, world.z) - root.transform().position().y) / scale;
                          },
                          snowy};
            solid = PropModels::build(kit_, root, prop.kind, site);
            ModelKit::bake(root);
        }
        // A prop without a solid gets no collider and no tag either, since addCollider sets both.
        if (solid) addCollider(root, *solid, prop.kind);
        // A car passes under a crown and brushes past eaves that its collider leaves out; the camera must not.
        if (const std::string tag = PropModels::tagOf(prop.kind); tag == "Tree")
            CameraBlock::addTo(root, WorldBuilder::kUnderBranches / scale);
        else if (tag == "Building")
            CameraBlock::addTo(root);
        // Reserved at the copy's real scale, for the props and marker spots still to come.
        clear_.keepCircle(x, z, PropFootprint::radius(prop.kind) * scale);
    }

    // Plants and stones look alike enough to share a few models per kind, each copy turned, sized and
    // tinted its own way: the renderer then draws all copies of a model at once.
    std::optional<PropSolid> shareVariant(Entity& root, const std::string& kind, bool snowy) {
        // Six variants, snowy or not, make at most twelve models per kind, under keys such as
        // "pine 3" and "pine snowy 3".
        const int variant = random_.below(kVariants);
        const std::string key = kind + (snowy ? " snowy " : " ") + std::to_string(variant);
        auto found = variants_.find(key);
        if (found == variants_.end()) {
            // A temporary entity to build on: the baked mesh and the solid are kept, and the
            // entity is destroyed at once so that it does not stay in the world.
            Entity& maker = root.engine().createEntity("Variant");
            // The model has a random stream of its own, seeded from the world and the key. Its
            // look does not depend on when it is first needed, and building it takes no draws from
            // the placing stream.
            SeededRandom random(seed_ ^ SeededRandom::seedOf(key));
            // Flat ground, because the model is shared by copies on different slopes and cannot be
            // fitted to one of them.
            PropSite site{random, [](float, float) { return 0.0f; }, snowy};
            const std::optional<PropSolid> solid = PropModels::build(kit_, maker, kind, site);
            found = variants_.emplace(key, Variant{ModelKit::bake(maker), solid}).first;
            root.engine().destroyNow(maker);
        }
        auto& renderer = root.addComponent<engine::MeshRenderer>();
        renderer.setMesh(found->second.shape);
        // Eleven even steps of grey from 0.9 to 1.1; a draw of 5 gives 1.0, which leaves the
        // model's colours unchanged.
        const float tone = 0.9f + 0.02f * static_cast<float>(random_.below(11));
        renderer.setMaterial(kit_.paint({tone, tone, tone}));
        return found->second.solid;
    }

    static void addCollider(Entity& root, const PropSolid& solid, const std::string& kind) {
        auto& collider = root.addComponent<engine::Collider>();
        // A round solid takes its radius from the x size alone: 0.6 wide and 4 high becomes a
        // capsule of radius 0.3 and height 4.
        if (solid.round) {
            collider.setShape(engine::ColliderShape::Capsule);
            collider.setRadius(solid.size.x / 2);
            collider.setHeight(solid.size.y);
        } else {
            collider.setShape(engine::ColliderShape::Box);
            collider.setSize(solid.size);
        }
        collider.setCenter(solid.center);
        collider.setSurface(kind == "rock" || kind == "boulder" ? engine::GroundSurface::Rock
                                                                : engine::GroundSurface::Dirt);
        root.setTag(PropModels::tagOf(kind));
    }

    // What remains of a shared model after its maker is gone. The solid is in the model's unscaled
    // units, as each copy's root brings its own scale.
    struct Variant {
        std::shared_ptr<const engine::Mesh> shape;
        std::optional<PropSolid> solid;
    };

    Entity& props_;
    const WorldTerrain& terrain_;
    ClearGround clear_;
    // Must stay declared before random_, which is seeded from it: members are initialised in the
    // order of their declaration.
    std::uint64_t seed_;
    SeededRandom random_;
    ModelKit kit_;
    std::map<std::string, Variant> variants_;
};

// The mesh and the collider are made from the same height grid, so wheels meet the ground where it
// is drawn.
void buildTerrain(Entity& root, const WorldTerrain& terrain) {
    Entity& ground = root.engine().createEntity("Terrain", &root.transform());
    ground.setTag("Terrain");
    auto& renderer = ground.addComponent<engine::MeshRenderer>();
    renderer.setMesh(engine::Mesh::terrain(terrain.grid, terrain.shades, terrain.mixes));
    renderer.setMaterial(GroundMaterials::summer());
    renderer.setCastShadows(false);
    auto& collider = ground.addComponent<engine::Collider>();
    collider.setHeightfield(terrain.grid);
    collider.setSurface(terrain.baseSurface);
    collider.setSurfaceMap(terrain.surfaces);
}

// Walls just inside the map's edge, standing on the berm: a car that climbs it goes no farther.
void buildEdge(Entity& root, const WorldTerrain& terrain) {
    Entity& edge = root.engine().createEntity("Edge", &root.transform());
    // Moving the centre in by half the thickness puts the outer face on the map's edge: on a map
    // of 400 m the wall is centred at 199 and spans 198 to 200.
    const float half = terrain.size() / 2, thick = 2;
    const float middle = (terrain.grid->minHeight() + terrain.grid->maxHeight()) / 2;
    // Heights from -5 to 45 give a middle of 20 and a wall of 50 plus kWallHeight, so half of
    // kWallHeight rises above the highest ground and half reaches below the lowest.
    const float height = terrain.grid->maxHeight() - terrain.grid->minHeight() + WorldBuilder::kWallHeight;
    const struct {
        const char* name;
        Vec3 at, size;
    } walls[] = {
        {"North", {0, middle, half - thick / 2}, {terrain.size(), height, thick}},
        {"South", {0, middle, -half + thick / 2}, {terrain.size(), height, thick}},
        {"East", {half - thick / 2, middle, 0}, {thick, height, terrain.size()}},
        {"West", {-half + thick / 2, middle, 0}, {thick, height, terrain.size()}},
    };
    for (const auto& wall : walls) {
        Entity& e = root.engine().createEntity(wall.name, &edge.transform());
        e.setTag("Boundary");
        e.transform().setLocalPosition(wall.at);
        // A collider with no renderer: the wall stops cars but is not seen.
        auto& collider = e.addComponent<engine::Collider>();
        collider.setSize(wall.size);
    }
}

void buildSun(Entity& root) {
    Entity& sun = root.engine().createEntity("Sun", &root.transform());
    sun.transform().setLocalEulerAngles({48, 32, 0});
    auto& light = sun.addComponent<engine::Light>();
    light.setColor({1, 0.96f, 0.88f});
    light.setIntensity(1.05f);
}

}  // namespace

// Copies the set and the records because the template may be run long after the caller's own are
// gone; the terrain is shared, not copied, and must not be null.
engine::EntityTemplate WorldBuilder::environment(const LevelContent::LevelSet& set,
                                                 const std::vector<LevelRecord>& records,
                                                 std::shared_ptr<const WorldTerrain> terrain) {
    auto kept = std::make_shared<const LevelContent::LevelSet>(set);
    auto keptRecords = std::make_shared<const std::vector<LevelRecord>>(records);
    return {set.world.name, [kept, keptRecords, terrain](Entity& root) { build(root, *kept, *keptRecords, *terrain); }};
}

void WorldBuilder::build(Entity& root, const LevelContent::LevelSet& set, const std::vector<LevelRecord>& records,
                         const WorldTerrain& terrain) {
    buildTerrain(root, terrain);
    Entity& props = root.engine().createEntity("Props", &root.transform());
    PropPlacer placer(props, set, records, terrain);
    placer.placeAll(set.world);
    buildEdge(root, terrain);
    buildSun(root);
    // Made before the early return, so the group exists, though empty, even in a world without
    // flats.
    Entity& markers = root.engine().createEntity("TreeMarkers", &root.transform());
    if (set.world.flats.empty()) return;
    const WorldRecipe::Flat& pad = set.world.flats.front();
    float yaw = 0;
    // Seven metres is the pad's 4 m margin plus the 3 m circle of each spot; a smaller ring would
    // overlap the ground reserved for the pad.
    for (Vec3 spot : placer.spotsAround(pad.center, pad.radius + 7, kWindbreak)) {
        Entity& marker = root.engine().createEntity("TreeMarker", &markers.transform());
        marker.transform().setPosition(spot);
        // Each marker is turned 137 degrees further than the last (137, 274, 411, which is 51), so
        // neighbours do not face alike.
        marker.transform().setEulerAngles({0, yaw += 137, 0});
    }
}

void WorldBuilder::atmosphere(engine::RenderSettings& settings, int levelSet) {
    struct Look {
        engine::Color sky, haze, sun, ambient;
        float fogStart, fogEnd;
    };
    // Open country: a clear blue day; the dirt track: warm, dusty air; the mountains: a deep, cold blue.
    static constexpr Look kLooks[] = {
        {{0.36f, 0.56f, 0.86f}, {0.74f, 0.82f, 0.90f}, {1, 0.95f, 0.84f, 1}, {0.36f, 0.38f, 0.42f}, 160, 460},
        {{0.45f, 0.60f, 0.82f}, {0.84f, 0.80f, 0.72f}, {1, 0.90f, 0.74f, 1}, {0.38f, 0.37f, 0.36f}, 120, 380},
        {{0.26f, 0.46f, 0.82f}, {0.72f, 0.79f, 0.90f}, {1, 0.97f, 0.92f, 1.2f}, {0.34f, 0.37f, 0.44f}, 170, 500},
    };
    // A number outside the table takes the nearest look: -1 the first, 5 the third.
    const Look& look = kLooks[std::clamp(levelSet, 0, 2)];
    // A new material at each call, so recolouring one scene's sky leaves the others alone.
    settings.skybox = std::make_shared<engine::Material>("World sky");
    settings.skybox->setColor(engine::Material::kMainColor, look.sky);
    settings.skybox->setColor(engine::Material::kTint, {0.5f, 0.5f, 0.5f, 1});
    settings.skybox->setColor(engine::Material::kHazeColor, look.haze);
    settings.skybox->setColor(engine::Material::kSunColor, look.sun);
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    // Fog takes the colour of the sky's haze, so that distant ground fades into the horizon
    // without a visible edge.
    settings.fogColor = look.haze;
    // Linear fog grows evenly between the two distances: with 160 and 460, things 310 m away are
    // half hidden.
    settings.fogStart = look.fogStart;
    settings.fogEnd = look.fogEnd;
    settings.ambientLight = look.ambient;
}

}  // namespace game
