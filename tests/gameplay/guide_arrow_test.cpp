// The way to go, in every shipped level: the arrow over the player points at the next thing to reach and
// moves on when it is reached, and the map names that target and how far it is, draws the course through
// the targets and shows which way the player faces. On foot, a trail on the ground leads to the vehicle.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "gameplay/course/course_target.h"
#include "gameplay/course/demo_path_showing.h"
#include "gameplay/hud/guide_arrow.h"
#include "gameplay/hud/mini_map.h"
#include "gameplay/level/game_controller.h"
#include "platform/engine/entity_paths.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "shipped_scene_fixture.h"

namespace {

using Kind = game::CourseTarget::Kind;

constexpr float kDegrees = 57.2957795f;

class GuideArrowTest : public ShippedSceneFixture {
protected:
    void play(int levelSet, int level, bool freeDrive = false) {
        prefs.setInt("EnvironmentType", levelSet);
        prefs.setInt(levelSet == 0 ? "SelectedLevel" : levelSet == 1 ? "SelectedLevelNew" : "SelectedLevelNew2", level);
        prefs.setInt("FreeMode", freeDrive ? 1 : 0);
        prefs.setInt("GameplayRateUsCount", 0);  // no rating dialog over the level
        engine.clock().setTimeScale(1);
        engine.loadScene(game::kGameplayScene);
        frames(3);  // the switch, the level's set-up, its course's first frame
    }
    // The tour skipped and the objective put away: the player takes over.
    void takeOver() {
        controller().SkipIntroTour();
        controller().objectiveScreen->setActive(false);
        frames(1);
    }

    engine::Entity& find(const std::string& path) {
        engine::Entity* found = engine::EntityPaths::find(engine, path);
        if (!found) throw std::runtime_error("no entity at " + path);
        return *found;
    }
    game::GameController& controller() { return *game::GameController::Instance; }
    game::GuideArrow& guide() { return *engine.findObjectOfType<game::GuideArrow>(); }
    game::MiniMap& map() { return *engine.findObjectOfType<game::MiniMap>(); }
    bool arrowShown() { return find("GuideArrow/Model").activeInHierarchy(); }
    std::string label() { return find("HUD/Map/Target/Label").requireComponent<engine::Text>().text; }
    engine::Vec2 dot(const std::string& name) {
        return find("HUD/Map/Face/" + name).requireComponent<engine::RectLayout>().anchoredPosition;
    }
    engine::Entity& player() {
        engine::Entity& walker = *controller().PlayerCharacter;
        return walker.activeInHierarchy() ? walker : *controller().currentVehicle;
    }
    // The kind of the first target of `level` in `set`, as its content lays the level out.
    Kind firstKind(int set, int level) const {
        const game::LevelCourse& course = content.sets[set].levels[level];
        if (content.levels[level].onFoot) return course.getIn ? Kind::Vehicle : Kind::Goal;
        return course.chain.empty() ? Kind::Pickup : Kind::Gate;
    }
    // The arrow, given time to swing round, points along the ground at its target.
    void expectPointsAtItsTarget() {
        advance(2);
        ASSERT_TRUE(guide().target());
        const engine::Vec3 to = guide().target()->entity->transform().position() - player().transform().position();
        const float bearing = std::atan2(to.x, to.z) * kDegrees;
        EXPECT_NEAR(std::remainder(guide().heading() - bearing, 360.0f), 0, 2);
        const engine::Vec3 over = guide().transform().position() - player().transform().position();
        EXPECT_LT(std::hypot(over.x, over.z), 0.01f) << "right over the player";
        EXPECT_GT(over.y, 2) << "above the roof or the head";
    }
    // Reaching the target, as its trigger hears the player arrive.
    void reach(const game::CourseTarget& target) {
        if (target.kind == Kind::Vehicle) {
            controller().SitInCarButtonPressed();
            advance(2.5);
        } else {
            engine.deliverTrigger(*target.entity, player(), true);
            frames(2);  // a passed gate goes at the end of the frame that hears it
        }
    }
};

// Hidden through the tour and the objective; then it points at the level's first target; reached, that
// target gives way to the next (the next gate, another pickup, the vehicle's course), or, at the goal, the
// arrow goes with the result screen.
TEST_F(GuideArrowTest, InEveryLevelTheArrowPointsAtTheFirstTargetAndMovesOnWhenItIsReached) {
    for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
        for (int level = 0; level < game::LevelContent::kLevels; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << level);
            play(s, level);
            EXPECT_FALSE(arrowShown()) << "during the tour";
            controller().SkipIntroTour();
            frames(1);
            EXPECT_FALSE(arrowShown()) << "behind the objective";
            controller().objectiveScreen->setActive(false);
            frames(1);
            ASSERT_TRUE(arrowShown());
            const game::CourseTarget first = *guide().target();
            EXPECT_EQ(first.kind, firstKind(s, level));
            if (first.kind == Kind::Gate) {
                EXPECT_EQ(first.entity->name(), "Gate0");
            }
            if (first.kind == Kind::Vehicle) {
                EXPECT_EQ(first.entity, controller().currentVehicle.get());
            }
            expectPointsAtItsTarget();

            const engine::Ref<engine::Entity> reached = *first.entity;
            reach(first);
            if (first.kind == Kind::Goal) {
                advance(2);
                EXPECT_FALSE(arrowShown()) << "the level is over";
                continue;
            }
            ASSERT_TRUE(arrowShown());
            const game::CourseTarget next = *guide().target();
            EXPECT_NE(next.entity, reached.get());
            EXPECT_EQ(next.kind, first.kind == Kind::Vehicle ? Kind::Gate : first.kind);
            if (next.kind == Kind::Gate) {
                EXPECT_EQ(next.entity->name(), first.kind == Kind::Gate ? "Gate1" : "Gate0");
            }
            expectPointsAtItsTarget();
        }
}

TEST_F(GuideArrowTest, FreeDrivingHasNoArrowAndTheArrowHasNoCollider) {
    play(0, 0, true);
    advance(1);
    EXPECT_TRUE(controller().isFreeMode);
    EXPECT_FALSE(arrowShown());
    EXPECT_FALSE(guide().target());
    EXPECT_TRUE(guide().entity().getComponentsInChildren<engine::Collider>(true).empty())
        << "nothing to hit, nothing for the camera to duck under";
}

TEST_F(GuideArrowTest, TheMapNamesTheNextTargetWithItsDistanceInWholeMetres) {
    const struct {
        int set, level;
        const char* kind;
    } cases[] = {{0, 0, "GATE"}, {1, 2, "PICKUP"}, {2, 1, "GOAL"}, {0, 3, "VEHICLE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " level " << c.level);
        play(c.set, c.level);
        takeOver();
        const engine::Vec3 at = map().nextTarget()->transform().position(), from = player().transform().position();
        const long metres = std::lround(std::hypot(at.x - from.x, at.z - from.z));
        EXPECT_EQ(label(), std::string(c.kind) + " " + std::to_string(metres) + " m");
        EXPECT_TRUE(find("HUD/Map/Target").activeInHierarchy());
    }
    play(0, 0, true);
    advance(1);
    EXPECT_FALSE(find("HUD/Map/Target").activeInHierarchy()) << "nothing to reach in free driving";
}

TEST_F(GuideArrowTest, TheMapsChevronPointsTheWayThePlayerFaces) {
    play(0, 0);
    takeOver();
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        controller().currentVehicle->transform().setEulerAngles({0, yaw, 0});
        frames(1);
        const engine::Vec2 tip = dot("Heading") - dot("Player");
        EXPECT_NEAR(tip.x, std::sin(yaw / kDegrees) * map().headingReach, 0.01f);
        EXPECT_NEAR(tip.y, std::cos(yaw / kDegrees) * map().headingReach, 0.01f);
        // The wings trail behind the tip.
        const engine::Vec2 wing = dot("HeadingWing") - dot("Player");
        EXPECT_LT(wing.x * tip.x + wing.y * tip.y, map().headingReach * map().headingReach);
    }
}

TEST_F(GuideArrowTest, TheMapsCourseRunsFromTheStartThroughTheGatesInOrderOrEveryPickupOrByTheVehicle) {
    play(0, 9);  // twelve gates
    takeOver();
    const std::vector<engine::Vec3>& course = map().coursePoints();
    ASSERT_EQ(course.size(), 13u);
    EXPECT_LT(engine::Vec3::distance(course[0], controller().currentVehicle->transform().position()), 0.5f);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(course[i + 1], find("Levels/Level9/OpenCountry/Course/Gate" + std::to_string(i)).transform().position());
    EXPECT_FALSE(find("HUD/Map/Face/Course").transform().children().empty()) << "drawn as dots";

    play(0, 2);  // five fuel cans
    takeOver();
    EXPECT_EQ(map().coursePoints().size(), 6u);

    play(0, 3);  // on foot to the vehicle, then the gates
    takeOver();
    ASSERT_GE(map().coursePoints().size(), 3u);
    EXPECT_EQ(map().coursePoints()[1], find("Levels/Level3/OpenCountry/Course/GetIn").transform().position());
    EXPECT_EQ(map().coursePoints()[2], find("Levels/Level3/OpenCountry/Course/Gate0").transform().position());
}

TEST_F(GuideArrowTest, OnFootByAVehicleATrailLeadsToItWithAGlowRunningAlongAndGoesOnceThePlayerIsIn) {
    int levels = 0;
    for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
        for (int level = 0; level < game::LevelContent::kLevels; ++level) {
            if (!content.levels[level].onFoot || !content.sets[s].levels[level].getIn) continue;
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << level);
            ++levels;
            play(s, level);
            takeOver();
            auto* trail = engine.findObjectOfType<game::DemoPathShowing>();
            ASSERT_NE(trail, nullptr);
            ASSERT_GE(trail->PathArrows.size(), 2);
            const engine::Vec3 vehicle = controller().currentVehicle->transform().position();
            float before = engine::Vec3::distance(player().transform().position(), vehicle);
            for (const engine::Ref<engine::Entity>& arrow : trail->PathArrows) {
                const float left = engine::Vec3::distance(arrow->transform().position(), vehicle);
                EXPECT_LT(left, before) << arrow->name() << ": each nearer the vehicle";
                before = left;
                const engine::Vec3 to = vehicle - arrow->transform().position();
                EXPECT_NEAR(std::remainder(arrow->transform().eulerAngles().y - std::atan2(to.x, to.z) * kDegrees, 360.0f),
                            0, 1) << arrow->name() << ": pointing at it";
            }
            const engine::Vec3 glow = trail->GlowingArrow->transform().position();
            advance(1);
            EXPECT_GT(engine::Vec3::distance(trail->GlowingArrow->transform().position(), glow), 1) << "it runs along";
            engine::Entity& path = trail->entity();
            controller().SitInCarButtonPressed();
            advance(2.5);
            EXPECT_FALSE(path.activeInHierarchy()) << "gone once the player is in";
        }
    EXPECT_EQ(levels, 6);
}

}  // namespace
