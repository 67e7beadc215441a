// The shipped worlds in a physics world: they build without a complaint, the ground the cars drive on is
// the ground that is drawn and feels like the surface painted there, every start and course item has room
// on the map, scattered props keep off the track and every outro set, solid props stop a car and plants do
// not, the follow camera keeps out of tree crowns and houses that a car passes under, and the map's edge
// holds a car in.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "gameplay/content/outro_ground.h"
#include "gameplay/content/prop_footprint.h"
#include "gameplay/course/course_builder.h"
#include "gameplay/terrain/terrain_painter.h"
#include "gameplay/world_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/follow_camera.h"
#include "shipped_worlds.h"

namespace {

using engine::Entity;
using engine::Vec3;
using game::LevelCourse;

// Used wherever a test asks what solid thing lies at a place: triggers are skipped, so entering a
// trigger volume does not count as a hit.
constexpr engine::QueryFilter kSolidOnly{engine::kPhysicalLayers, engine::TriggerHits::Skip};

// Holds one engine with a physics world on it, and gathers what the engine complains about. A test
// builds a set's world, queries it through `physics`, and destroys it before building the next.
class WorldBuilderTest : public ::testing::Test {
protected:
    WorldBuilderTest() {
        engine.log().addSink([this](const engine::LogLine& line) {
            // Whatever is not plain information counts as a complaint, so a mere warning is enough
            // to fail the test that expects the list to be empty.
            if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
        });
    }

    // The world of `set` with all its courses, as the gameplay scene holds them, settled into physics.
    Entity& build(int set) {
        // The courses are built on the same terrain object as the environment, so both agree on
        // the ground. The caller owns the returned world and destroys it.
        Entity& world =
            engine.instantiate(game::WorldBuilder::environment(shippedLevels().sets[set], shippedLevels().levels,
                                                               shippedTerrain(set)));
        Entity& courses = engine.createEntity("Courses");
        for (int level = 0; level < 10; ++level)
            game::CourseBuilder::build(courses, "Level" + std::to_string(level),
                                       shippedLevels().sets[set].levels[level], shippedLevels().levels[level],
                                       *shippedTerrain(set), {});
        // Queries see the new colliders only through the physics world, so it gets a few steps
        // before a test casts into it.
        for (int i = 0; i < 3; ++i) engine.step(engine::Clock::kDefaultPhysicsStep);
        return world;
    }

    // What a ball of `radius` dropped from high above a map point lands on first.
    std::optional<engine::RaycastHit> dropOnto(Vec3 at, float radius) const {
        // The height of `at` is ignored: the ball starts at 400 and sweeps down to -400, which
        // must enclose the ground. A prop that stands within `radius` to the side is met before
        // the ground beside it, so the radius is the free room demanded.
        return physics.sphereCast({at.x, 400, at.z}, radius, {0, -1, 0}, 800, kSolidOnly);
    }

    // Every start and course item of the set, by a name for the failure message, with the room it needs.
    struct Spot {
        std::string what;
        Vec3 at;
        float room;
    };
    // The names are more than labels: the ground test picks its spots by the prefix "start" and
    // the exact text "free mode", so a change here has to be made there too.
    static std::vector<Spot> spots(int set) {
        std::vector<Spot> out;
        const auto& s = shippedLevels().sets[set];
        out.push_back({"free mode", s.world.freeMode.position, 2.5f});
        for (int level = 0; level < 10; ++level) {
            const LevelCourse& c = s.levels[level];
            const std::string n = " of level " + std::to_string(level);
            out.push_back({"start" + n, c.start.position, 2.5f});
            for (const auto& link : c.chain) out.push_back({"gate" + n, link.pose.position, 2});
            for (Vec3 item : c.collectibles.at) out.push_back({"collectible" + n, item, 1});
            for (const auto& bonus : c.timeBonuses) out.push_back({"time bonus" + n, bonus.position, 1});
            for (const auto& pickUp : c.pickups) out.push_back({"pick-up" + n, pickUp.position, 1});
            // Animals are entered once for each point of their path, since the whole walk needs
            // room and not only its beginning.
            for (const auto& animal : c.animals)
                for (Vec3 p : animal.path) out.push_back({"animal path" + n, p, 1});
            // A goal is optional, and a level without one adds no spot for it.
            if (c.goal) out.push_back({"goal" + n, c.goal->position, 1.5f});
        }
        return out;
    }

    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    std::vector<std::string> problems;
};

TEST_F(WorldBuilderTest, EveryWorldBuildsAndSettlesIntoPhysicsWithoutAComplaint) {
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        Entity& terrain = world.transform().find("Terrain")->entity();
        // One grid for the eye and the tyres.
        EXPECT_EQ(terrain.requireComponent<engine::MeshRenderer>().mesh()->heightGrid(),
                  terrain.requireComponent<engine::Collider>().heightGrid());
        EXPECT_EQ(terrain.tag(), "Terrain") << "never \"Ground\", whose touch fails a level";
        EXPECT_GT(world.transform().find("Props/Trees")->childCount(), 50);
        engine.destroyNow(world);
    }
    // Checked once after all three sets, so complaints raised while a world is torn down count as
    // well.
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(WorldBuilderTest, EveryCopyOfAWorldHasItsPropsInTheSamePlaces) {
    // One vector per prop, position plus scale, so that a prop that moved or changed size shows
    // up: one at (3, 0, 4) with scale 2 gives (5, 2, 6). The lists keep the order of the children,
    // so that has to match too.
    auto places = [](Entity& world) {
        std::vector<Vec3> out;
        for (engine::Transform* family : world.transform().find("Props")->children())
            for (engine::Transform* prop : family->children()) out.push_back(prop->position() + prop->lossyScale());
        return out;
    };
    // One recipe is instantiated twice in the same engine. Placement that drew on random state
    // carried over from the first copy would put the second copy's props elsewhere.
    const auto recipe =
        game::WorldBuilder::environment(shippedLevels().sets[0], shippedLevels().levels, shippedTerrain(0));
    Entity& first = engine.instantiate(recipe);
    Entity& second = engine.instantiate(recipe);
    EXPECT_EQ(places(first), places(second));
}

TEST_F(WorldBuilderTest, TheGroundUnderEveryStartIsTheDrawnGroundAndFeelsLikeItsSurface) {
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        const game::WorldTerrain& terrain = *shippedTerrain(set);
        for (const Spot& spot : spots(set)) {
            // Searching backwards from position 0 can match only at the very beginning, which
            // makes this a prefix test. Gates, items and animals are left out, as only starts and
            // free mode are checked here.
            if (spot.what.rfind("start", 0) != 0 && spot.what != "free mode") continue;
            SCOPED_TRACE(testing::Message() << "set " << set << ", " << spot.what);
            // A thin ray rather than the ball of dropOnto, because the height and surface are
            // wanted at exactly this point.
            auto hit = physics.raycast({spot.at.x, 400, spot.at.z}, {0, -1, 0}, 800, kSolidOnly);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->entity->name(), "Terrain");
            // The collider must agree with the terrain's own ground to a centimetre. The shape
            // behind it gets 30 cm, because the grid only follows it from point to point and cuts
            // across the curves between.
            EXPECT_NEAR(hit->point.y, terrain.groundAt(spot.at.x, spot.at.z), 0.01f);
            EXPECT_NEAR(hit->point.y, terrain.shape->heightAt(spot.at.x, spot.at.z), 0.3f) << "the grid is fine enough";
            EXPECT_EQ(hit->surface, terrain.surfaceAt(spot.at.x, spot.at.z));
        }
        // All sets' worlds are centred on the same origin, so this one has to go first, or the
        // next casts would meet two grounds.
        engine.destroyNow(world);
    }
}

TEST_F(WorldBuilderTest, TheTyresFeelTheSurfacesTheWorldsArePaintedWith) {
    using engine::GroundSurface;
    struct Case {
        int set;
        float x, z;
        GroundSurface surface;
        const char* where;
    };
    // These points are tied to the shipped worlds: an edit that moves the lake, the road or a mud
    // hole has to move its row here as well.
    const Case cases[] = {
        {0, 40, 60, GroundSurface::Mud, "a mud hole in open country"},
        {0, 190, 160, GroundSurface::Sand, "the dry lake"},
        {0, 80, -130, GroundSurface::Dirt, "the dirt road"},
        {0, -250, 250, GroundSurface::Grass, "open grass"},
        {1, 138, -10, GroundSurface::Mud, "the mud on the track's bend"},
        {1, -40, -105, GroundSurface::Dirt, "the track"},
        {2, 0, 0, GroundSurface::Dirt, "the base camp"},
        {2, 205, 205, GroundSurface::Snow, "a snowy peak"},
    };
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        for (const Case& c : cases) {
            // The table is filtered inside the loop over sets so that each world is built once and
            // not again for each row.
            if (c.set != set) continue;
            // Asks the physics world and not the terrain, since the surface that counts is the one
            // a hit on the collider reports.
            auto hit = physics.raycast({c.x, 400, c.z}, {0, -1, 0}, 800, kSolidOnly);
            ASSERT_TRUE(hit) << c.where;
            EXPECT_EQ(hit->surface, c.surface) << c.where;
        }
        engine.destroyNow(world);
    }
}

TEST_F(WorldBuilderTest, StartsAndCourseItemsLieOnTheMapWithRoomClearOfEverySolidProp) {
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        const game::WorldTerrain& terrain = *shippedTerrain(set);
        for (const Spot& spot : spots(set)) {
            SCOPED_TRACE(testing::Message()
                         << "set " << set << ", " << spot.what << " at " << spot.at.x << ", " << spot.at.z);
            // Short of where the berm along the edge steepens.
            EXPECT_TRUE(terrain.onMap(spot.at.x, spot.at.z, game::TerrainShape::kBermWidth / 2))
                << "off the map or up its edge";
            // The ball is as wide as the room the spot asks for: a start with 2.5 m fails when a
            // trunk or rock stands within that distance, even if the point itself is free.
            auto hit = dropOnto(spot.at, spot.room);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->entity->name(), "Terrain") << "lands on " << hit->entity->name();
        }
        engine.destroyNow(world);
    }
}

// Works on the course data alone, with no world built, so distances are measured on the map and
// heights play no part.
TEST_F(WorldBuilderTest, EveryLevelStartsClearOfItsBarriersGatesAndAnimalsAndItsClocksOfWhatMoves) {
    for (int set = 0; set < 3; ++set)
        for (int level = 0; level < 10; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << set << " level " << level);
            const LevelCourse& c = shippedLevels().sets[set].levels[level];
            // Distance on the map from the level's start, with the height left out.
            auto away = [&](Vec3 p) { return std::hypot(p.x - c.start.position.x, p.z - c.start.position.z); };
            // Half the width covers a barrier however it is turned, and 4 m more leaves room for
            // the car: one 6 m wide has to be over 7 m away.
            for (const auto& barrier : c.barriers) EXPECT_GT(away(barrier.pose.position), barrier.width / 2 + 4);
            for (const auto& link : c.chain) EXPECT_GT(away(link.pose.position), 8);
            for (const auto& animal : c.animals)
                for (Vec3 p : animal.path) EXPECT_GT(away(p), 8);
            // Whatever moves into a clock uses it up: no animal walks there and no rock falls there.
            for (const auto& bonus : c.timeBonuses) {
                const Vec3 b = bonus.position;
                // Each leg of the walk is tested, since an animal crosses the ground between its
                // path points too. Writing i + 1 < size() keeps an empty path from wrapping round
                // to a huge count.
                for (const auto& animal : c.animals)
                    for (std::size_t i = 0; i + 1 < animal.path.size(); ++i) {
                        const Vec3 a = animal.path[i], d = animal.path[i + 1] - a;
                        // How far along the leg the nearest point to the clock lies, held between
                        // 0 and 1 so that it stays on the leg. For a leg from (0, 0) to (10, 0)
                        // and a clock at (4, 3), t is 0.4 and the distance 3. Path points in a row
                        // must differ, as the squared length divides.
                        const float t =
                            std::clamp(((b.x - a.x) * d.x + (b.z - a.z) * d.z) / (d.x * d.x + d.z * d.z), 0.0f, 1.0f);
                        EXPECT_GT(std::hypot(b.x - a.x - t * d.x, b.z - a.z - t * d.z),
                                  game::CourseBuilder::kItemRadius + 2);
                    }
                // The stones are points and not paths, so a plain distance does, with a metre more
                // margin than the animals get.
                for (const auto& link : c.chain)
                    for (Vec3 stone : link.stones)
                        EXPECT_GT(std::hypot(b.x - stone.x, b.z - stone.z), game::CourseBuilder::kItemRadius + 3);
            }
        }
}

TEST_F(WorldBuilderTest, ScatteredPropsKeepOffTheTrackAndOnlySolidOnesHaveColliders) {
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        const game::TerrainShape& shape = *shippedTerrain(set)->shape;
        int checked = 0;
        for (const char* family : {"Props/Trees", "Props/Rocks", "Props/Bushes"}) {
            engine::Transform* group = world.transform().find(family);
            // A set need not have all three families; the count at the end makes sure that enough
            // props were looked at all the same.
            if (!group) continue;
            for (engine::Transform* prop : group->children()) {
                const Vec3 at = prop->position();
                const auto near = shape.trackAt(at.x, at.z);
                // A negative piece means that no track was found for the point, and the distance
                // is then not looked at. Otherwise it runs from the centre line, so half the width
                // is added to the 2 m of clearance.
                EXPECT_TRUE(near.piece < 0 || near.distance > shape.trackHalfWidth() + 2)
                    << prop->entity().name() << " on the track";
                const engine::Collider* collider = prop->entity().getComponent<engine::Collider>();
                if (std::string(family) == "Props/Bushes") {
                    EXPECT_EQ(collider, nullptr) << "a car drives through a bush";
                } else {
                    ASSERT_NE(collider, nullptr);
                    EXPECT_FALSE(collider->isTrigger());
                    // The tag is checked along with the collider, and it follows the family, not
                    // the single prop.
                    EXPECT_EQ(prop->entity().tag(), std::string(family) == "Props/Trees" ? "Tree" : "Rock");
                }
                ++checked;
            }
        }
        // Guards against passing for nothing: without it, a renamed group would be skipped and no
        // prop checked.
        EXPECT_GT(checked, 100);
        // Dressing mixes solid and passable pieces, so only the flags are held to having no
        // collider.
        if (engine::Transform* dressing = world.transform().find("Props/Dressing"))
            for (engine::Transform* prop : dressing->children()) {
                if (prop->entity().name() == "flag") {
                    EXPECT_EQ(prop->entity().getComponent<engine::Collider>(), nullptr);
                }
            }
        engine.destroyNow(world);
    }
}

TEST_F(WorldBuilderTest, NoPropOfAnyWorldStandsOnTheOutroSetOfAnyLevel) {
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        // Footprints are looked up by kind, but a prop in the world carries only its entity name:
        // the recipe's name, or the kind where that is empty. Props that share a name must share a
        // kind, as the last entry wins.
        std::map<std::string, std::string> kindOf;
        for (const auto& prop : shippedLevels().sets[set].world.props)
            kindOf[prop.name.empty() ? prop.kind : prop.name] = prop.kind;
        for (int level = 0; level < 10; ++level) {
            // The outro belongs to the level and not to the set, so the same ten poses are tried
            // in each of the three worlds.
            const game::ContentPose& outro = shippedLevels().levels[level].outro;
            const auto footprint = game::OutroGround::at(outro.position, outro.euler.y);
            for (engine::Transform* family : world.transform().find("Props")->children())
                for (engine::Transform* prop : family->children()) {
                    // at() throws for a name that the recipe does not list, so an unknown prop
                    // stops the test instead of passing with a made-up size.
                    const std::string& kind = kindOf.at(prop->entity().name());
                    // The footprint is for a prop at scale 1. The x scale stands for the whole,
                    // which holds as long as props are scaled evenly.
                    const float radius = game::PropFootprint::radius(kind) * prop->lossyScale().x;
                    const Vec3 at = prop->position();
                    EXPECT_FALSE(game::OutroGround::touches(footprint, at.x, at.z, radius))
                        << "set " << set << ", level " << level << ": the " << kind << " at " << at.x << ", " << at.z;
                }
        }
        engine.destroyNow(world);
    }
}

// The drawn shape of a prop, as a box in the world (props turn about the vertical only), from `floor` up.
struct DrawnBox {
    // Half extents along the box's own axes; `turn` brings them into the world.
    Vec3 center, half;
    engine::Quat turn;
    // Turns the offset back into the box's axes before comparing. With half extents (2, 1, 1) and
    // a quarter turn, a point 1.5 m along the world's z is inside, because that is the box's long
    // side. A point exactly on a face counts as outside.
    bool holds(Vec3 p) const {
        const Vec3 local = turn.inverse() * (p - center);
        return std::fabs(local.x) < half.x && std::fabs(local.y) < half.y && std::fabs(local.z) < half.z;
    }
};

// Cuts the mesh's box off below `floor`: one from 0 to 8 with a floor of 3 becomes 3 to 8, centred
// on 5.5 with a half height of 2.5. The floor has to lie below the top, or the half height turns
// negative and the box holds no point at all.
DrawnBox drawnBox(const engine::Transform& prop, float floor) {
    const engine::Mesh& mesh = *prop.entity().requireComponent<engine::MeshRenderer>().mesh();
    const float scale = prop.lossyScale().x;
    const Vec3 center = prop.transformPoint(mesh.center()), half = mesh.size() * (scale / 2);
    const float top = center.y + half.y, bottom = std::max(center.y - half.y, floor);
    return {{center.x, (top + bottom) / 2, center.z}, {half.x, (top - bottom) / 2, half.z}, prop.rotation()};
}

TEST_F(WorldBuilderTest, TheFollowCameraKeepsOutOfTreeCrownsAndHousesAndDucksUnderTheCrowns) {
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        const game::WorldTerrain& terrain = *shippedTerrain(set);
        Entity& car = engine.createEntity("Car");
        // One car and one camera serve all props of a set and are moved from prop to prop.
        auto& follow = engine.createEntity("Camera").addComponent<engine::FollowCamera>();
        follow.target = car;
        int checked = 0, pulledOverTheCar = 0;
        for (const char* family : {"Props/Trees", "Props/Buildings"}) {
            const bool trees = std::string(family) == "Props/Trees";
            engine::Transform* group = world.transform().find(family);
            if (!group) continue;
            for (engine::Transform* prop : group->children()) {
                SCOPED_TRACE(testing::Message() << "set " << set << ", " << family << "/" << prop->entity().name()
                                                << " at " << prop->position().x << ", " << prop->position().z);
                // What a car passes under is the crown's and the camera's; a house is the camera's whole.
                const float floor = trees ? prop->position().y + game::WorldBuilder::kUnderBranches : -1e9f;
                const DrawnBox drawn = drawnBox(*prop, floor);
                // A car on the ground facing away from the prop, whose camera wants to be in the crown beside
                // the trunk, or in the house from outside it: of eight ways round, the one where the car
                // stands most nearly as high as the prop.
                const Vec3 away =
                    trees ? Vec3{1, 0, follow.distance} : Vec3{0, 0, std::max(drawn.half.x, drawn.half.z) + 3};
                // Starting the rise at 1e9 makes the first way win at once; after that only a
                // strictly smaller height difference replaces it. The sign is kept but compared
                // away, so ground above and below the prop's foot count alike.
                float yaw = 0, rise = 1e9f;
                for (float way = 0; way < 360; way += 45) {
                    const Vec3 spot = prop->position() + engine::Quat::angleAxis(way, Vec3::up()) * away;
                    const float r = terrain.groundAt(spot.x, spot.z) - prop->position().y;
                    if (std::fabs(r) < std::fabs(rise)) {
                        rise = r;
                        yaw = way;
                    }
                }
                // The same offset and turn as in the search. The car gets the same yaw too, so it
                // faces away from the prop and its camera wants to be back at it.
                const Vec3 spot = prop->position() + engine::Quat::angleAxis(yaw, Vec3::up()) * away;
                car.transform().setPosition({spot.x, terrain.groundAt(spot.x, spot.z) + 0.5f, spot.z});
                car.transform().setRotation(engine::Quat::angleAxis(yaw, Vec3::up()));
                // Only near level ground tells anything about ducking: on a slope the hillside
                // itself can push the camera in.
                const bool level = std::fabs(rise) < 0.3f;
                // The car has just jumped to another prop, so the camera is put in place at once,
                // then given one frame to work out its position as in play.
                follow.snap();
                engine.step(1.0 / 60);
                const Vec3 at = follow.transform().position();
                EXPECT_FALSE(drawn.holds(at)) << "the camera is inside it at " << at.y;
                // Measured from the point above the car that the camera looks at, not from the
                // car's origin.
                const float fromLook = Vec3::distance(at, car.transform().position() + Vec3{0, follow.lookHeight, 0});
                // Counted instead of failed, because a few are allowed. The limit below is a
                // whole-number division: with 119 props checked it is 5, so at most 4 may be
                // pulled in.
                if (trees && level && fromLook < 3) ++pulledOverTheCar;
                // Uses the default filter and not kSolidOnly, so this checks that an ordinary
                // query, straight down through the crown or roof, leaves out the shapes meant for
                // the camera.
                const auto below = physics.raycast(drawn.center + Vec3{0, 30, 0}, {0, -1, 0}, 60, {});
                ASSERT_TRUE(below);
                EXPECT_NE(below->collider->layer(), engine::kCameraLayer) << "a car meets only its solid part";
                ++checked;
            }
        }
        EXPECT_GT(checked, 50);
        // Under a crown over level ground the camera ducks rather than being pulled in over the car; a trunk
        // or a rock on the way may still pull it in now and then.
        EXPECT_LT(pulledOverTheCar, checked / 20) << "set " << set;
        // The camera goes before the car it has as its target, and the world last.
        engine.destroyNow(follow.entity());
        engine.destroyNow(car);
        engine.destroyNow(world);
    }
}

TEST_F(WorldBuilderTest, TheMapsEdgeHoldsACarIn) {
    for (int set = 0; set < 3; ++set) {
        Entity& world = build(set);
        // The map is centred on the origin, so its edges lie at plus and minus half its size.
        const float half = shippedTerrain(set)->size() / 2;
        // A heavy ball thrown at the edge well above the berm, in each direction.
        for (Vec3 way : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
            Entity& ball = engine.createEntity("Ball");
            // Starts 40 m short of the edge, which at 30 m/s is reached after about 1.3 s. The
            // steps below have to cover more time than that, or the ball would not get there.
            const Vec3 from = way * (half - 40);
            ball.transform().setPosition({from.x, shippedTerrain(set)->groundAt(from.x, from.z) + 12, from.z});
            auto& collider = ball.addComponent<engine::Collider>();
            collider.setShape(engine::ColliderShape::Sphere);
            auto& body = ball.addComponent<engine::RigidBody>();
            body.setMass(1500);
            // Without gravity the ball keeps its height and meets the edge above the berm, so the
            // berm's slope cannot be what stops it.
            body.setUseGravity(false);
            body.setVelocity(way * 30);
            for (int i = 0; i < 150; ++i) engine.step(engine::Clock::kDefaultPhysicsStep);
            const Vec3 at = ball.transform().position();
            // Taking the larger of the two coordinates tests all four edges at once, so a ball
            // deflected sideways over a neighbouring edge fails as well.
            EXPECT_LT(std::max(std::fabs(at.x), std::fabs(at.z)), half) << "set " << set;
            engine.destroyNow(ball);
        }
        engine.destroyNow(world);
    }
}

}  // namespace
