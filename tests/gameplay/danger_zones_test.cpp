// Every danger zone of the shipped levels, in the driving scene as the game builds it and under real
// physics: the player's vehicle, or the player on foot, inside a zone fails the level a second later;
// anything else that falls into it (a loose crate, an animal) fails nothing.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/content/level_content.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/vehicle_package_parts.h"
#include "gameplay/world_parts.h"
#include "platform/path/waypoint_path_follower.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "shipped_scene_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::Not;

// What entered the zone it sits on, as physics reported it.
class EntryLog : public engine::SceneScript {
public:
    std::vector<std::string> entered;
    void onTriggerEnter(const engine::TriggerEvent& event) override { entered.push_back(event.other->name()); }
};

struct Zone {
    int set, level, index;
    bool onFoot;
};

std::vector<Zone> shippedZones(const game::LevelContent& content) {
    std::vector<Zone> zones;
    for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
        for (int l = 0; l < game::LevelContent::kLevels; ++l)
            for (int i = 0; i < static_cast<int>(content.sets[s].levels[l].hazards.size()); ++i)
                zones.push_back({s, l, i, content.levels[l].onFoot});
    return zones;
}

class DangerZonesTest : public ShippedSceneFixture {
protected:
    // Scripts hear their destruction while physics is still there, as in the app.
    ~DangerZonesTest() override { engine.shutdown(); }

    // The level as the menus start it, with the zone of `z` found in its course and watched.
    engine::Entity& play(const Zone& z) {
        prefs.setInt("GameplayRateUsCount", 10);  // rated already: no dialog slows the level
        prefs.setInt("EnvironmentType", z.set);
        prefs.setInt(z.set == 0 ? "SelectedLevel" : z.set == 1 ? "SelectedLevelNew" : "SelectedLevelNew2", z.level);
        engine.clock().setTimeScale(1);
        engine.loadScene(game::kGameplayScene);
        frames(3);  // the switch, the level's set-up, its course's first frame
        mark = logged.size();
        for (engine::Entity* e : engine.allEntities(false))
            if (e->tag() == "GroundCollider" && e->name() == "Hazard" + std::to_string(z.index)) {
                e->addComponent<EntryLog>();
                return *e;
            }
        throw std::runtime_error("no active danger zone Hazard" + std::to_string(z.index));
    }

    // Puts `e` just above the middle of the zone, at rest.
    static void dropInto(engine::Entity& e, const engine::Entity& zone) {
        e.transform().setPosition(zone.transform().position() + engine::Vec3{0, 0.3f, 0});
        if (auto* body = e.getComponent<engine::RigidBody>()) body->setVelocity(engine::Vec3::zero());
    }

    engine::Entity& crate() {
        engine::Entity& e = engine.activeScene().createEntity("LooseCrate");
        e.setTag("Prop");
        e.addComponent<engine::RigidBody>().setMass(40);
        e.addComponent<engine::Collider>().setSize({1, 1, 1});
        return e;
    }

    game::GameController& controller() { return *game::GameController::Instance; }
    bool failed() { return controller().gameFailedScreen->activeInHierarchy(); }
    std::vector<std::string> errors() const { return errorsSince(mark); }
    std::vector<std::string> infos() const { return infoSince(mark); }
    static const std::vector<std::string>& entries(const engine::Entity& zone) {
        return zone.getComponent<EntryLog>()->entered;
    }

    engine::PhysicsWorld physics{engine};
    std::size_t mark = 0;
};

TEST_F(DangerZonesTest, EveryZoneFailsTheLevelASecondAfterThePlayerEntersItAndNeverForAnythingElse) {
    const std::vector<Zone> zones = shippedZones(content);
    for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
        ASSERT_TRUE(std::any_of(zones.begin(), zones.end(), [s](const Zone& z) { return z.set == s; })) << s;
    for (const Zone& z : zones) {
        SCOPED_TRACE(testing::Message() << "level " << z.set << ":" << z.level << " zone " << z.index);
        engine::Entity& zone = play(z);
        dropInto(crate(), zone);
        advance(2);
        ASSERT_THAT(entries(zone), Contains("LooseCrate")) << "physics saw the crate come in";
        EXPECT_FALSE(failed()) << "a crate is no player";
        EXPECT_THAT(infos(), Not(Contains("Level Is failed after triggered")));

        dropInto(*controller().currentVehicle, zone);
        advance(0.5);
        EXPECT_THAT(infos(), Contains("Level Is failed after triggered"));
        EXPECT_FALSE(failed()) << "a second's grace";
        advance(1);
        EXPECT_TRUE(failed());
    }
}

TEST_F(DangerZonesTest, OnFootEveryZoneOfTheLevelsThatStartOnFootFailsTheLevelToo) {
    int walked = 0;
    for (const Zone& z : shippedZones(content)) {
        if (!z.onFoot) continue;
        SCOPED_TRACE(testing::Message() << "level " << z.set << ":" << z.level << " zone " << z.index);
        engine::Entity& zone = play(z);
        dropInto(*controller().PlayerCharacter, zone);
        advance(1.5);
        EXPECT_THAT(entries(zone), Contains("Character"));
        EXPECT_TRUE(failed());
        ++walked;
    }
    EXPECT_GT(walked, 0);
}

TEST_F(DangerZonesTest, AnAnimalWalkingThroughAZoneFailsNothing) {
    const Zone z{0, 6, 0, false};
    engine::Entity& zone = play(z);
    engine::Entity* animal = nullptr;
    for (engine::Entity* e : engine.allEntities(false))
        if (e->tag() == "Animal") animal = e;
    ASSERT_NE(animal, nullptr);
    const engine::Vec3 middle = zone.transform().position();
    auto& walk = animal->requireComponent<engine::WaypointPathFollower>();
    walk.waypoints = {middle + engine::Vec3{-8, 0, 0}, middle + engine::Vec3{8, 0, 0}};
    walk.speed = 4;
    animal->transform().setPosition(walk.waypoints[0]);
    advance(8);
    EXPECT_THAT(entries(zone), Contains(animal->name()));
    EXPECT_FALSE(failed());
}

}  // namespace
