// In every world, a vehicle or a person on foot that falls far below the terrain (through a gap in it) is
// put back on the ground where it last stood, and the level goes on.
#include <gmock/gmock.h>

#include <string>

#include "gameplay/content/level_content.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/level/game_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/fall_catcher.h"
#include "shipped_scene_fixture.h"

namespace {

class FallBelowWorldTest : public ShippedSceneFixture {
protected:
    ~FallBelowWorldTest() override { engine.shutdown(); }

    void play(int set, int level) {
        prefs.setInt("GameplayRateUsCount", 10);  // rated already: no dialog slows the level
        prefs.setInt("EnvironmentType", set);
        prefs.setInt(set == 0 ? "SelectedLevel" : set == 1 ? "SelectedLevelNew" : "SelectedLevelNew2", level);
        engine.clock().setTimeScale(1);
        engine.loadScene(game::kGameplayScene);
        frames(3);
        controller().SkipIntroTour();
        advance(2);  // settled where the level starts it
    }

    // Sends `e` straight down, far below the world's lowest ground, and gives it a moment.
    engine::Vec3 dropThrough(engine::Entity& e) {
        const engine::Vec3 stood = e.transform().position();
        e.transform().setPosition({stood.x, physics.lowestGround(0) - 60, stood.z});
        if (auto* body = e.getComponent<engine::RigidBody>()) body->setVelocity({0, -30, 0});
        advance(1);
        return stood;
    }

    game::GameController& controller() { return *game::GameController::Instance; }
    bool failed() { return controller().gameFailedScreen->activeInHierarchy(); }

    engine::PhysicsWorld physics{engine};
};

TEST_F(FallBelowWorldTest, AVehicleThatFallsThroughAnyWorldIsBackWhereItStood) {
    for (int set = 0; set < game::LevelContent::kLevelSets; ++set) {
        SCOPED_TRACE(testing::Message() << "world " << set);
        play(set, 0);
        engine::Entity& car = *controller().currentVehicle;
        const engine::Vec3 stood = dropThrough(car);
        EXPECT_EQ(car.requireComponent<engine::CarController>().timesCaught(), 1);
        EXPECT_LT(engine::Vec3::distance(car.transform().position(), stood), 1.0f);
        EXPECT_FALSE(failed());
    }
}

TEST_F(FallBelowWorldTest, APersonOnFootWhoFallsThroughAnyWorldIsBackWhereTheyStood) {
    int walked = 0;
    for (int set = 0; set < game::LevelContent::kLevelSets; ++set)
        for (int level = 0; level < game::LevelContent::kLevels; ++level) {
            if (!content.levels[level].onFoot) continue;
            SCOPED_TRACE(testing::Message() << "level " << set << ":" << level);
            play(set, level);
            engine::Entity& person = *controller().PlayerCharacter;
            const engine::Vec3 stood = dropThrough(person);
            EXPECT_EQ(person.requireComponent<engine::FallCatcher>().timesCaught(), 1);
            EXPECT_LT(engine::Vec3::distance(person.transform().position(), stood), 0.5f);
            EXPECT_FALSE(failed());
            ++walked;
            break;  // one level on foot a world
        }
    EXPECT_EQ(walked, game::LevelContent::kLevelSets);
}

}  // namespace
