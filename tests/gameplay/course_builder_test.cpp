// Every course of the shipped levels, built on its world's ground: each item carries the script the level
// needs with its fields set, a trigger sized from the content, and the parts that make it look and move
// like what it is.
#include <gmock/gmock.h>

#include <cmath>

#include "gameplay/course/animal_gait.h"
#include "gameplay/course/barrier_boom.h"
#include "gameplay/course/barrier_controller.h"
#include "gameplay/course/check_point.h"
#include "gameplay/course/course_builder.h"
#include "gameplay/course/increase_timer.h"
#include "gameplay/course/level_completeon_trigger.h"
#include "gameplay/course/objects_disabler_afer_player_collision.h"
#include "gameplay/course/sheep_script.h"
#include "gameplay/course/spinner.h"
#include "gameplay/course/stones_script.h"
#include "gameplay/level/collectible.h"
#include "gameplay/level/detect_the_carand_btn.h"
#include "platform/engine/engine.h"
#include "platform/path/waypoint_path_follower.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "shipped_worlds.h"

namespace {

using engine::Collider;
using engine::Entity;
using game::LevelCourse;

// Builds the shipped courses and compares the resulting entities with the content they came from,
// finding them by names such as Gate0 or Hazard2. Four of the tests walk the same 30 courses,
// three sets of ten levels, each looking at a different group of items. Expected heights come from
// the world's terrain, so positions are compared either with the placed point or, through this
// helper, in the horizontal plane alone. A missing entity or trigger throws with its name, and
// warnings and errors from the engine are collected for the chain test to inspect.
float flat(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class CourseBuilderTest : public ::testing::Test {
protected:
    CourseBuilderTest() {
        // Keeps each line above Info, so a builder that merely complains while still producing an
        // entity can be caught as well.
        engine.log().addSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
        });
    }

    // Needs both halves of a level: the course, which differs by set, and the level record, which
    // is shared by the sets. The button is handed over for the get-in volume to refer to.
    Entity& build(int set, int level) {
        return game::CourseBuilder::build(holder, "Level" + std::to_string(level), course(set, level),
                                          shippedLevels().levels[level], *shippedTerrain(set), {button});
    }
    static const LevelCourse& course(int set, int level) { return shippedLevels().sets[set].levels[level]; }
    // Throws instead of returning null, so callers can chain on the result and a failure names the
    // missing path and its root.
    static Entity& at(Entity& root, const std::string& path) {
        engine::Transform* found = root.transform().find(path);
        if (!found) throw std::runtime_error("no " + path + " under " + root.name());
        return found->entity();
    }
    // Also serves as a check by itself: some callers drop the result and rely on the throw when
    // the collider is missing or solid.
    static const Collider& triggerOf(const Entity& e) {
        const Collider* c = e.getComponent<Collider>();
        if (!c || !c->isTrigger()) throw std::runtime_error(e.name() + " has no trigger");
        return *c;
    }
    // Where the content puts a thing: its map point on the world's ground, raised as the content says.
    static engine::Vec3 placed(int set, engine::Vec3 content) { return shippedTerrain(set)->place(content); }

    // Has to stay above holder and button, whose initialisers create entities in it; members are
    // initialised in the order of declaration.
    engine::Engine engine;
    Entity& holder = engine.createEntity("Courses");
    Entity& button = engine.createEntity("GetInButton");
    std::vector<std::string> problems;
};

TEST_F(CourseBuilderTest, TheChainIsLinkedGateToGateWithOnlyTheFirstOutAndTheRockfallsHeldBack) {
    for (int set = 0; set < 3; ++set)
        for (int level = 0; level < 10; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << set << " level " << level);
            Entity& root = build(set, level);
            EXPECT_FALSE(root.activeSelf()) << "the level controller shows the played level";
            const auto& chain = course(set, level).chain;
            for (std::size_t i = 0; i < chain.size(); ++i) {
                Entity& gate = at(root, "Gate" + std::to_string(i));
                // Just the first gate is out at the start. The others wait hidden until the chain
                // reaches them.
                EXPECT_EQ(gate.activeSelf(), i == 0);
                EXPECT_EQ(gate.tag(), "Checkpoint");
                // The trigger is 1.2 narrower than the gate, so a gate 8 wide has one 6.8 wide.
                EXPECT_NEAR(triggerOf(gate).size().x, chain[i].width - 1.2f, 1e-4f);
                // Height is left out here and checked on the next line against the ground, because
                // the content's own y is not the final height.
                EXPECT_LT(flat(gate.transform().position(), chain[i].pose.position), 1e-3f);
                EXPECT_NEAR(gate.transform().position().y, placed(set, chain[i].pose.position).y, 1e-3f);
                // Null for the last gate, which makes the comparisons below also prove that the
                // chain ends there.
                Entity* next = i + 1 < chain.size() ? &at(root, "Gate" + std::to_string(i + 1)) : nullptr;
                // A gate carries one of two scripts, depending on whether the content gives it
                // stones. Both link to the next gate, but through differently named fields.
                if (chain[i].stones.empty()) {
                    ASSERT_NE(gate.getComponent<game::checkPoint>(), nullptr);
                    EXPECT_EQ(gate.getComponent<game::checkPoint>()->nextCheckPoint.get(), next);
                    EXPECT_EQ(gate.getComponent<game::StonesScript>(), nullptr);
                } else {
                    auto* stones = gate.getComponent<game::StonesScript>();
                    ASSERT_NE(stones, nullptr);
                    EXPECT_EQ(stones->nextCP.get(), next);
                    ASSERT_EQ(stones->stones.size(), static_cast<int>(chain[i].stones.size()));
                    for (int j = 0; j < stones->stones.size(); ++j) {
                        Entity& stone = *stones->stones[j];
                        EXPECT_FALSE(stone.activeSelf());
                        EXPECT_NE(stone.transform().parent(), &gate.transform())
                            << "stones outlive the gate that drops them";
                        EXPECT_FALSE(stone.requireComponent<engine::RigidBody>().isKinematic()) << "they fall";
                        // The stones wait more than 5 above their placed point, which leaves them
                        // a height to fall from once they are released.
                        EXPECT_GT(stone.transform().position().y, placed(set, chain[i].stones[j]).y + 5);
                    }
                }
            }
            // The index one past the end must not exist, so a surplus gate fails as surely as a
            // missing one.
            EXPECT_EQ(root.transform().find("Gate" + std::to_string(chain.size())), nullptr);
        }
    // Checked once after all 30 builds; the list has been filling since the fixture was made.
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(CourseBuilderTest, PickupsCountTowardsTheLevelAndVanishAndClocksGiveTheirSeconds) {
    for (int set = 0; set < 3; ++set)
        for (int level = 0; level < 10; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << set << " level " << level);
            Entity& root = build(set, level);
            const LevelCourse& c = course(set, level);
            for (std::size_t i = 0; i < c.collectibles.at.size(); ++i) {
                Entity& item = at(root, "Collectible" + std::to_string(i));
                // Compared with the content's total and not with the number of items placed, as
                // the two are separate values in the course.
                EXPECT_EQ(item.requireComponent<game::Collectible>().total, c.collectibles.total);
                EXPECT_NE(item.getComponent<game::ObjectsDisablerAferPlayerCollision>(), nullptr);
                EXPECT_EQ(triggerOf(item).shape(), engine::ColliderShape::Sphere);
                EXPECT_LT(engine::Vec3::distance(item.transform().position(), placed(set, c.collectibles.at[i])),
                          1e-3f);
                // The spinner sits on the Model child, apart from the item that holds the trigger.
                EXPECT_NE(at(item, "Model").getComponent<game::Spinner>(), nullptr);
            }
            for (std::size_t i = 0; i < c.timeBonuses.size(); ++i) {
                Entity& clock = at(root, "TimeBonus" + std::to_string(i));
                EXPECT_FLOAT_EQ(clock.requireComponent<game::IncreaseTimer>().TimetoIncrease,
                                static_cast<float>(c.timeBonuses[i].seconds));
                // Called for its throw alone: it fails the test if the clock has no trigger.
                triggerOf(clock);
            }
            for (std::size_t i = 0; i < c.pickups.size(); ++i) {
                Entity& pickUp = at(root, "PickUp" + std::to_string(i));
                EXPECT_NE(pickUp.getComponent<game::ObjectsDisablerAferPlayerCollision>(), nullptr);
                // If a pick-up carried this script it would add to the level's tally, so its
                // absence matters as much as the vanishing script's presence.
                EXPECT_EQ(pickUp.getComponent<game::Collectible>(), nullptr)
                    << "a pick-up is no part of the level's count";
                triggerOf(pickUp);
            }
        }
}

TEST_F(CourseBuilderTest, VolumesTakeTheirSizesFromTheContentAndTheDangerZonesFailTheLevel) {
    for (int set = 0; set < 3; ++set)
        for (int level = 0; level < 10; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << set << " level " << level);
            Entity& root = build(set, level);
            const LevelCourse& c = course(set, level);
            auto expectVolume = [&](Entity& e, const LevelCourse::Volume& v) {
                // Sizes are copied from the content and must match exactly, while positions pass
                // through the terrain and get a small tolerance.
                EXPECT_EQ(triggerOf(e).size(), v.size);
                EXPECT_LT(engine::Vec3::distance(e.transform().position(), placed(set, v.position)), 1e-3f);
            };
            for (std::size_t i = 0; i < c.hazards.size(); ++i) {
                Entity& zone = at(root, "Hazard" + std::to_string(i));
                EXPECT_EQ(zone.tag(), "GroundCollider");
                expectVolume(zone, c.hazards[i].volume);
            }
            // Comparing the two booleans checks both directions: a goal in the content has to be
            // built, and a course without one must not get one.
            EXPECT_EQ(root.transform().find("Goal") != nullptr, c.goal.has_value());
            if (c.goal) {
                expectVolume(at(root, "Goal"), *c.goal);
                EXPECT_NE(at(root, "Goal").getComponent<game::LevelCompleteonTrigger>(), nullptr);
            }
            EXPECT_EQ(root.transform().find("GetIn") != nullptr, c.getIn.has_value());
            if (c.getIn) {
                expectVolume(at(root, "GetIn"), *c.getIn);
                // Compares addresses, so it has to be the very button passed to build() and not
                // another entity of the same name.
                EXPECT_EQ(at(root, "GetIn").requireComponent<game::DetectTheCarandBtn>().GoInsidertheCarBtn.get(),
                          &button);
            }
        }
}

TEST_F(CourseBuilderTest, AnimalsFollowPathsOnTheGroundAndBarriersDriveTheirBooms) {
    for (int set = 0; set < 3; ++set)
        for (int level = 0; level < 10; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << set << " level " << level);
            Entity& root = build(set, level);
            const LevelCourse& c = course(set, level);
            for (std::size_t i = 0; i < c.animals.size(); ++i) {
                Entity& animal = at(root, "Animal" + std::to_string(i));
                EXPECT_NE(animal.getComponent<game::sheepScript>(), nullptr);
                // Kinematic bodies are moved by script and not by forces, which suits an animal
                // that follows a path; the solid collider still lets the car run into it.
                EXPECT_TRUE(animal.requireComponent<engine::RigidBody>().isKinematic());
                EXPECT_FALSE(animal.requireComponent<Collider>().isTrigger()) << "the car hits it";
                EXPECT_FALSE(animal.requireComponent<engine::Animator>().getBool("isDead"));
                // A false reading alone does not show that the parameter was set up, so its name
                // is looked for as well.
                EXPECT_TRUE(animal.requireComponent<engine::Animator>().bools().contains("isDead"));
                const auto& follower = animal.requireComponent<engine::WaypointPathFollower>();
                EXPECT_FLOAT_EQ(follower.speed, c.animals[i].speed);
                // At least as many, since the follower may hold points between those of the
                // content. The ends must still agree, so both are compared in the plane.
                ASSERT_GE(follower.waypoints.size(), c.animals[i].path.size());
                EXPECT_LT(flat(follower.waypoints.front(), c.animals[i].path.front()), 1e-3f);
                EXPECT_LT(flat(follower.waypoints.back(), c.animals[i].path.back()), 1e-3f);
                // Goes over the follower's own points, including those added in between, so a path
                // that cuts through a hill or hangs over a dip fails.
                for (engine::Vec3 p : follower.waypoints)
                    EXPECT_NEAR(p.y, shippedTerrain(set)->groundAt(p.x, p.z), 1e-3f);
                EXPECT_EQ(animal.requireComponent<game::AnimalGait>().animator.get(),
                          animal.getComponent<engine::Animator>());
            }
            for (std::size_t i = 0; i < c.barriers.size(); ++i) {
                Entity& barrier = at(root, "Barrier" + std::to_string(i));
                // Controller and boom have to share the barrier's own animator: that is how a
                // state set by the first reaches the second.
                const auto* anim = barrier.requireComponent<game::BarrierController>().anim.get();
                EXPECT_EQ(anim, barrier.getComponent<engine::Animator>());
                EXPECT_EQ(barrier.requireComponent<game::BarrierBoom>().animator.get(), anim);
                // The size is the full extent, so more than 20 along z reaches over 10 to either
                // side of the trigger's centre.
                EXPECT_GT(triggerOf(barrier).size().z, 2 * 10.0f) << "it opens before the car reaches it";
                // The blocker is a second collider and has to be solid, unlike the trigger, or a
                // closed barrier would not stop the car.
                EXPECT_FALSE(barrier.requireComponent<game::BarrierBoom>().blocker->isTrigger());
            }
        }
}

TEST_F(CourseBuilderTest, MarkersTheLevelRecordShowsStartHiddenAndTheRestStand) {
    Entity& last = build(0, 9);  // its finish flag is shown by the record's enable list
    EXPECT_FALSE(at(last, "FinishFlag").activeSelf());
    // An empty record enables nothing. The same course built with it shows the flag from the
    // start, as nothing would switch it on later.
    game::LevelRecord none;
    const LevelCourse& course9 = course(0, 9);
    Entity& plain = game::CourseBuilder::build(holder, "Plain", course9, none, *shippedTerrain(0), {button});
    EXPECT_TRUE(at(plain, "FinishFlag").activeSelf());

    Entity& shared = engine.createEntity("Shared");
    const auto& terrain = *shippedTerrain(1);
    // Markers shared by the sets are built on their own, outside a course, so the ground height is
    // handed in as a function of x and z.
    game::CourseBuilder::buildMarkers(shared, shippedLevels().levels[3].markers, shippedLevels().levels[3],
                                      [&terrain](float x, float z) { return terrain.groundAt(x, z); });
    Entity& arrow = at(shared, "GetInArrow");
    EXPECT_TRUE(arrow.activeSelf()) << "it stands over the vehicle while the player walks to it";
    // The arrow stands 3.5 above the ground at x = 0, z = 0, so its height depends on the terrain
    // that was passed in.
    EXPECT_NEAR(arrow.transform().position().y, shippedTerrain(1)->groundAt(0, 0) + 3.5f, 1e-3f);
}

}  // namespace
