// The course triggers of the first level, each fed the events physics would deliver: what each reacts to,
// what it does and when, and what reaches the level's outcome.
#include "gameplay/course/barrier_controller.h"
#include "gameplay/course/check_point.h"
#include "gameplay/course/ground_collider.h"
#include "gameplay/course/increase_timer.h"
#include "gameplay/course/level_completeon_trigger.h"
#include "gameplay/course/level_failon_ground.h"
#include "gameplay/course/objects_disabler_afer_player_collision.h"
#include "gameplay/course/sheep_script.h"
#include "gameplay/course/stones_script.h"
#include "gameplay/level/collectible.h"
#include "gameplay/level/detect_the_carand_btn.h"
#include "gameplay_fixture.h"
#include "platform/path/waypoint_path_follower.h"
#include "platform/path/waypoint_path_follower.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Puts one or a few course scripts on bare entities under the first level's course and feeds them
// events by hand, so that each reaction and its delay can be measured alone. A test stores a
// `layout`, then calls playCourse(); as the scene is built, the `course` hook notes the course's
// root and runs the layout, which hangs its items there through item(). After that the test
// delivers touches, steps time, and reads the result from coins, screens, sounds and log lines.
// Several delays are pinned from both sides: nothing one frame short, the outcome one frame later.
class CourseTriggersTest : public GameplayFixture {
protected:
    CourseTriggersTest() {
        course = [this](engine::Scene& scene, game::GameController& c) {
            root_ = c.levelInfo[0].parentLevelObject.get();
            // root_ is set first because item() hangs entities on it. A test without a layout is
            // allowed; calling an empty std::function would throw.
            if (layout) layout(scene);
        };
    }

    // The scene's first frame activates the course; its scripts have their own first frame in the next.
    void playCourse() {
        play();
        frames(1);
    }

    // An entity of the first level's course.
    engine::Entity& item(engine::Scene& scene, const std::string& name, bool active = true) {
        // Usable from a layout only once the hook has set root_; an inactive item waits for a
        // script or the test to bring it out.
        engine::Entity& e = scene.createEntity(name, &root_->transform());
        e.setActive(active);
        return e;
    }
    engine::Entity& at(const std::string& name) { return find("Levels/Level0/" + name); }
    bool completed() { return active("HUD/CompleteScreen"); }
    bool failed() { return active("HUD/FailedScreen"); }
    // The total is kept in the prefs and carries over from one playCourse() to the next, so tests
    // that replay compare against an earlier total.
    int coins() { return prefs.getInt("TotalCoins"); }
    engine::Entity& car() { return *vehicle(); }

    std::function<void(engine::Scene&)> layout;

private:
    engine::Entity* root_ = nullptr;
};

TEST_F(CourseTriggersTest, AChainOfThreeCompletesOneSecondAfterTheLastLinkAndOnlyOnce) {
    layout = [this](engine::Scene& scene) {
        engine::Entity* next = nullptr;
        // Built from the back so that a link can point to the one after it. Check2 gets a null
        // next and is thereby the last; only Check0 starts active.
        for (int i = 2; i >= 0; --i) {
            engine::Entity& link = item(scene, "Check" + std::to_string(i), i == 0);
            link.addComponent<game::checkPoint>().nextCheckPoint = next;
            next = &link;
        }
    };
    playCourse();
    engine::Entity& intruder = tagged("Stray", "Untagged");
    enter(at("Check0"), intruder);
    EXPECT_TRUE(at("Check0").getComponent<game::checkPoint>()->flag) << "only the vehicle counts";
    // The Ref turns false when its entity is destroyed; a plain reference could not be asked
    // afterwards.
    engine::Ref<engine::Entity> first = &at("Check0");
    enter(*first, car());
    EXPECT_TRUE(active("Levels/Level0/Check1"));
    frames(1);
    EXPECT_FALSE(first) << "a passed link is removed";
    enter(at("Check1"), car());
    frames(1);
    engine::Entity& last = at("Check2");
    enter(last, car());
    // The last link is switched off, not destroyed, which is why `last` can be used again below.
    EXPECT_FALSE(last.activeSelf());
    for (int again = 0; again < 3; ++again) {
        last.setActive(true);  // the vehicle driving through it again, had anything brought it back
        enter(last, car());
    }
    // Stops one frame before the second is up; the single frame after the checks brings the
    // completion and its 500 coins.
    advance(1 - kDt);
    EXPECT_FALSE(completed());
    EXPECT_EQ(coins(), 0);
    frames(1);
    EXPECT_EQ(coins(), 500);
    advance(1.5);
    EXPECT_TRUE(completed());
    EXPECT_EQ(coins(), 500) << "the chain completes the level once";
}

TEST_F(CourseTriggersTest, AStoneLinkBringsOutItsStonesInOrderAndAsTheLastLinkCompletes) {
    layout = [this](engine::Scene& scene) {
        engine::Entity& next = item(scene, "Check1", false);
        next.addComponent<game::checkPoint>();
        engine::Entity& gate = item(scene, "StoneGate");
        auto& stones = gate.addComponent<game::StonesScript>();
        stones.nextCP = next;
        // No nextCP is set, which makes this gate the end of a chain: entering it completes the
        // level a second later.
        engine::Entity& lastGate = item(scene, "LastStoneGate", false);
        auto& lastStones = lastGate.addComponent<game::StonesScript>();
        for (int i = 0; i < 3; ++i) {
            stones.stones.push_back(&item(scene, "Stone" + std::to_string(i), false));
            lastStones.stones.push_back(&item(scene, "LastStone" + std::to_string(i), false));
        }
    };
    playCourse();
    enter(at("StoneGate"), tagged("Stray", "Ground"));
    EXPECT_FALSE(active("Levels/Level0/Stone0"));
    enter(at("StoneGate"), car());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(active("Levels/Level0/Stone" + std::to_string(i)));
    EXPECT_TRUE(active("Levels/Level0/Check1"));
    // No link leads to this gate, so the test switches it on itself and gives its script a frame
    // before the car comes.
    at("LastStoneGate").setActive(true);
    frames(1);
    enter(at("LastStoneGate"), car());
    enter(at("LastStoneGate"), car());
    EXPECT_TRUE(active("Levels/Level0/LastStone2"));
    EXPECT_FALSE(at("LastStoneGate").activeSelf());
    advance(1);
    EXPECT_EQ(coins(), 500);
}

TEST_F(CourseTriggersTest, FiveCollectiblesCountFromZeroAndCompleteHalfASecondAfterTheFifth) {
    layout = [this](engine::Scene& scene) {
        for (int i = 0; i < 5; ++i) item(scene, "Can" + std::to_string(i)).addComponent<game::Collectible>().total = 5;
    };
    // The second run shows the count starting from 0 again while the coins go on: 0 to 500 in the
    // first, 500 to 1000 in the second.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        playCourse();
        EXPECT_EQ(text("HUD/CollectibleText"), "0 / 5");
        const int sounds = plays("Controller/PickupSound");
        enter(at("Can0"), tagged("Character", "PlayerCollider"));
        EXPECT_EQ(text("HUD/CollectibleText"), "0 / 5");
        for (int i = 0; i < 4; ++i) enter(at("Can" + std::to_string(i)), car());
        EXPECT_EQ(text("HUD/CollectibleText"), "4 / 5");
        EXPECT_EQ(plays("Controller/PickupSound"), sounds + 4);
        enter(at("Can0"), car());  // still there, so it counts again
        EXPECT_EQ(text("HUD/CollectibleText"), "5 / 5");
        enter(at("Can1"), car());  // over the total: equality only
        // The half second runs from the fifth pickup; the sixth came with no time passing, and the
        // two seconds further down leave room for a second payment to show.
        advance(0.5 - kDt);
        EXPECT_EQ(coins(), 500 * run);
        frames(1);
        EXPECT_EQ(coins(), 500 * (run + 1)) << "the sixth pickup completes nothing";
        advance(2);
        EXPECT_EQ(coins(), 500 * (run + 1));
    }
}

TEST_F(CourseTriggersTest, ATimeBonusIsUsedUpByAnyColliderButGivesTimeOnlyToTheVehicle) {
    layout = [this](engine::Scene& scene) {
        for (const char* name : {"BonusA", "BonusB"}) item(scene, name).addComponent<game::IncreaseTimer>().TimetoIncrease = 20;
    };
    playCourse();
    takeOver();
    advance(10);
    enter(at("BonusA"), tagged("Sheep", "Untagged"));
    EXPECT_FALSE(at("BonusA").activeSelf());
    // The sheep's touch used up BonusA yet added nothing: 80 is simply what ten seconds of
    // countdown leave.
    EXPECT_EQ(timer().CurrentTime, 80);
    enter(at("BonusB"), car());
    EXPECT_FALSE(at("BonusB").activeSelf());
    // The car's touch takes the timer from 80 to 110. The gain checked here is thus 30 seconds,
    // not the 20 put in TimetoIncrease.
    EXPECT_EQ(timer().CurrentTime, 110);
}

TEST_F(CourseTriggersTest, TheGoalCompletesAtOnceForTheCharacterEveryTime) {
    layout = [this](engine::Scene& scene) { item(scene, "Goal").addComponent<game::LevelCompleteonTrigger>(); };
    playCourse();
    enter(at("Goal"), car());
    EXPECT_EQ(coins(), 0);
    engine::Entity& character = tagged("Walker", "PlayerCollider");
    enter(at("Goal"), character);
    // No time passes between the touch and this check, unlike the delayed completions of the links
    // and the collectibles.
    EXPECT_EQ(coins(), 500);
    enter(at("Goal"), character);
    EXPECT_EQ(coins(), 500) << "walking into it again pays nothing";
}

TEST_F(CourseTriggersTest, GroundFailsTheLevelAtOnceOnContactAndASecondAfterEnteringAHazardVolume) {
    layout = [this](engine::Scene& scene) { item(scene, "Body").addComponent<game::LevelFailonGround>(); };
    playCourse();
    // A collision with GroundCollider and a trigger with Ground must both be ignored; the pairs
    // that count are the other way round.
    engine.deliverCollision(at("Body"), tagged("Rock", "GroundCollider"));
    engine.deliverTrigger(at("Body"), tagged("Puddle", "Ground"), true);
    EXPECT_THAT(infos(), Not(Contains(testing::StartsWith("Level Is failed"))));
    engine.deliverCollision(at("Body"), tagged("Terrain", "Ground"));
    EXPECT_THAT(infos(), Contains("Level Is failed after collision").Times(1));
    EXPECT_TRUE(failed());

    playCourse();
    engine.deliverTrigger(at("Body"), tagged("Lake", "GroundCollider"), true);
    EXPECT_THAT(infos(), Contains("Level Is failed after triggered"));
    EXPECT_THAT(errors(), IsEmpty()) << "a failed level is no fault";
    advance(1 - kDt);
    EXPECT_FALSE(failed());
    frames(1);
    EXPECT_TRUE(failed());
}

TEST_F(CourseTriggersTest, AGroundColliderFailsTheLevelOneAndAHalfSecondsAfterTheTouch) {
    layout = [this](engine::Scene& scene) { item(scene, "Chassis").addComponent<game::GroundCollider>(); };
    playCourse();
    engine.deliverCollision(at("Chassis"), tagged("Road", "Ground"));
    // The test asks for one log line from the two touches, so the Road and the Cliff cannot both
    // count.
    engine.deliverCollision(at("Chassis"), tagged("Cliff", "GroundCollider"));
    EXPECT_THAT(infos(), Contains("Ground Collided").Times(1));
    EXPECT_THAT(errors(), IsEmpty());
    advance(1.5 - kDt);
    EXPECT_FALSE(failed());
    frames(1);
    EXPECT_TRUE(failed());
}

TEST_F(CourseTriggersTest, HittingTheAnimalStopsItAndTheCarAndFailsTheLevelTwoSecondsAfterTheFirstHit) {
    layout = [this](engine::Scene& scene) {
        engine::Entity& sheep = item(scene, "Sheep");
        sheep.addComponent<engine::WaypointPathFollower>();
        sheep.addComponent<engine::Animator>();
        sheep.addComponent<game::sheepScript>();
    };
    playCourse();
    engine::Entity& sheep = at("Sheep");
    engine.deliverCollision(sheep, tagged("Character", "PlayerCollider"));
    EXPECT_TRUE(sheep.requireComponent<engine::WaypointPathFollower>().moving());
    engine.deliverCollision(sheep, car());
    EXPECT_FALSE(sheep.requireComponent<engine::WaypointPathFollower>().moving());
    EXPECT_TRUE(sheep.requireComponent<engine::Animator>().getBool("isDead"));
    EXPECT_EQ(car().requireComponent<engine::RigidBody>().velocity(), engine::Vec3::zero());
    // The second hit lands a second after the first, so its own two-second call would come at
    // second three, after the failure at second two.
    advance(1);
    const int failSounds = effectPlays("MissionFailed");
    engine.deliverCollision(sheep, car());
    advance(1);
    EXPECT_TRUE(failed());
    EXPECT_EQ(effectPlays("MissionFailed"), failSounds + 1);
    // One second of the second hit's wait is left, and at a hundredth of the speed it takes 100
    // seconds to pass.
    advance(1 * 100);  // the second hit's call, on the failure's slowed clock
    EXPECT_EQ(effectPlays("MissionFailed"), failSounds + 1) << "the first hit's failure decided the run";
    EXPECT_THAT(faults(), IsEmpty());
}

// Outcomes that arrive close together, some of them a moment after their trigger fired: the first call
// to reach the controller decides the run, and the player sees its one screen, hears its one sound and
// gets one ad; nothing later pays, unlocks or shows anything.
TEST_F(CourseTriggersTest, TheFirstOutcomeToArriveDecidesTheRunWhateverFollows) {
    layout = [this](engine::Scene& scene) {
        item(scene, "Goal").addComponent<game::LevelCompleteonTrigger>();
        item(scene, "Can").addComponent<game::Collectible>().total = 1;
        engine::Entity& sheep = item(scene, "Sheep");
        sheep.addComponent<engine::WaypointPathFollower>();
        sheep.addComponent<engine::Animator>();
        sheep.addComponent<game::sheepScript>();
    };
    auto goal = [this] { enter(at("Goal"), tagged("Walker", "PlayerCollider")); };
    // The car is the receiver here, since LevelFailonGround is put on it further down; the mud
    // only brings its tag.
    auto zone = [this] { enter(car(), tagged("Mud", "GroundCollider")); };
    auto sheep = [this] { engine.deliverCollision(at("Sheep"), car()); };
    auto pickup = [this] { enter(at("Can"), car()); };
    auto wait = [this](double seconds) { return [this, seconds] { advance(seconds); }; };
    struct Case {
        const char* order;
        float levelTime;
        std::vector<std::function<void()>> steps;
        bool completes;
    };
    // Timing decides: the zone's failure is due 1 second after entry, so a goal at 0.5 gets in
    // first and one at 1.5 comes too late. With a levelTime of 1, waiting 1.5 seconds lets the
    // countdown end before the goal; with 3, it could only run out after the goal or the zone has
    // settled the run.
    const Case cases[] = {
        {"the goal, then a danger zone", 90, {goal, wait(0.25), zone}, true},
        {"a danger zone, then the goal within its second", 90, {zone, wait(0.5), goal}, true},
        {"a danger zone, then the goal after its failure", 90, {zone, wait(1.5), goal}, false},
        {"the goal twice", 90, {goal, wait(0.5), goal}, true},
        {"the animal, then the goal within its two seconds", 90, {sheep, wait(1), goal}, true},
        {"the last pickup, then a danger zone", 90, {pickup, wait(0.25), zone}, true},
        {"the goal, then the countdown running out", 3, {goal}, true},
        {"a danger zone, then the countdown running out", 3, {zone}, false},
        {"the countdown running out, then the goal", 1, {wait(1.5), goal}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        levelTime = c.levelTime;
        playCourse();
        takeOver();
        // Added on each pass, once playCourse() has the car in place; the frame after it lets the
        // script start before the first step.
        car().addComponent<game::LevelFailonGround>();
        frames(1);
        // Plays, banners and coins pile up over the cases, so each case checks the change against
        // these counts.
        const int completeSounds = effectPlays("MissionCompleted");
        const int failSounds = effectPlays("MissionFailed");
        const int largeBanners = largeBannerRequests();
        const int coinsBefore = coins();
        for (const auto& step : c.steps) step();
        // 3 / 0.01 is 300 seconds, three on a clock slowed to a hundredth: longer than the
        // animal's two-second call, the longest delay a touch in these steps sets off.
        advance(3 / 0.01);  // past every call still pending, on the result screen's slowed clock
        EXPECT_EQ(completed(), c.completes);
        EXPECT_EQ(failed(), !c.completes);
        EXPECT_EQ(coins() - coinsBefore, c.completes ? 500 : 0);
        EXPECT_EQ(effectPlays("MissionCompleted"), completeSounds + (c.completes ? 1 : 0));
        EXPECT_EQ(effectPlays("MissionFailed"), failSounds + (c.completes ? 0 : 1));
        EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
        EXPECT_THAT(faults(), IsEmpty());
    }
}

TEST_F(CourseTriggersTest, TheBarrierOpensForTheVehicleAndClosesBehindIt) {
    layout = [this](engine::Scene& scene) {
        engine::Entity& gate = item(scene, "Gate");
        gate.addComponent<game::BarrierController>().anim = gate.addComponent<engine::Animator>();
    };
    playCourse();
    engine::Entity& gate = at("Gate");
    enter(gate, tagged("Character", "PlayerCollider"));
    enter(gate, car());
    leave(gate, car());
    leave(gate, tagged("Other", "Untagged"));
    // Just two triggers from four events: the character's entry and the untagged leaver must add
    // none.
    EXPECT_THAT(gate.requireComponent<engine::Animator>().triggers(), ElementsAre("Open", "Close"));
}

TEST_F(CourseTriggersTest, APickUpVanishesWithTheKeySoundWhenTheVehicleTakesIt) {
    layout = [this](engine::Scene& scene) { item(scene, "Key").addComponent<game::ObjectsDisablerAferPlayerCollision>(); };
    playCourse();
    const int keySounds = effectPlays("KeyHit");
    enter(at("Key"), tagged("Character", "PlayerCollider"));
    EXPECT_TRUE(at("Key").activeSelf());
    enter(at("Key"), car());
    EXPECT_FALSE(at("Key").activeSelf());
    EXPECT_EQ(effectPlays("KeyHit"), keySounds + 1);
    // The layout never sets GPController; the script has found the running controller by itself.
    EXPECT_EQ(at("Key").getComponent<game::ObjectsDisablerAferPlayerCollision>()->GPController.get(), &controller());
}

TEST_F(CourseTriggersTest, TheGetInButtonShowsOnlyWhileTheCharacterStandsInTheVolume) {
    layout = [this](engine::Scene& scene) {
        engine::Entity& volume = item(scene, "GetInVolume");
        // GetIn is made at the root of the scene, not under the course, so it is looked up by its
        // bare name.
        volume.addComponent<game::DetectTheCarandBtn>().GoInsidertheCarBtn = &scene.createEntity("GetIn");
    };
    playCourse();
    engine::Entity& volume = at("GetInVolume");
    EXPECT_FALSE(active("GetIn")) << "hidden on the first frame";
    engine::Entity& character = tagged("Walker", "PlayerCollider");
    enter(volume, car());
    EXPECT_FALSE(active("GetIn"));
    enter(volume, character);
    EXPECT_TRUE(active("GetIn"));
    leave(volume, car());
    EXPECT_TRUE(active("GetIn"));
    leave(volume, character);
    EXPECT_FALSE(active("GetIn"));
}

TEST_F(CourseTriggersTest, ACheckpointTestsTheTagOfTheColliderPhysicsNames) {
    layout = [this](engine::Scene& scene) { item(scene, "Check0").addComponent<game::checkPoint>(); };
    playCourse();
    // Wheel is a child of the car with its own PlayerCar tag and collider, which serves below as
    // the vehicle's collider.
    engine::Entity& wheel = add("Wheel", &car());
    wheel.setTag("PlayerCar");
    engine::Collider& collider = wheel.addComponent<engine::Collider>();
    engine::Entity& stranger = tagged("Stranger", "Untagged");
    engine.deliverTrigger(at("Check0"), car(), true, &stranger.addComponent<engine::Collider>());
    EXPECT_TRUE(at("Check0").activeSelf()) << "the vehicle's entity, but a collider that is not the vehicle's";
    // The reverse: the entity is a stranger, but the collider is the tagged wheel's, and that is
    // enough to pass the checkpoint.
    engine.deliverTrigger(at("Check0"), stranger, true, &collider);
    EXPECT_FALSE(at("Check0").activeSelf());
}

}  // namespace
