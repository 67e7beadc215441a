#pragma once
// A small driving scene built the way the real one will be, with stand-ins for its screens, worlds and
// vehicles: a GameController over ten level records (start poses 10 m apart, level roots that start
// inactive, level set 1 and 2 poses and roots of their own), five vehicle templates (free unless a test
// prices them) that wait at their own pose in rear-wheel drive, a Timer with its label and hurry warning, and the button handler. The game
// boots first, as a run does, so the long-lived objects (settings, sound, ads) are there.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ads_handler.h"
#include "frame/game_fixture.h"
#include "gameplay/hud/game_play_button_handler.h"
#include "gameplay/level/fade_inand_fade_out.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/level/timer.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/entity_paths.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"
#include "sound/game_clips.h"

class GameplayFixture : public GameFixture {
protected:
    // The three constants fix the shape of the scene: kLevels sizes each per-level list and
    // kVehicles each per-vehicle list, so an index means the same level or vehicle in all of them.
    static constexpr const char* kScene = "TestLevel";
    static constexpr int kLevels = 10;
    static constexpr int kVehicles = 5;

    GameplayFixture() {
        // The builder captures `this` and reads the fixture's members when it runs, not when it is
        // registered. That is why a test body can still change them after this constructor has
        // finished.
        engine.scenes().add(kScene, [this](engine::Scene& scene) { build(scene); });
        boot();
        advance(10);  // into the main menu, with the first ads loaded
    }

    // Loads the level scene and runs its first frame, at normal speed as every way into a level sets it.
    void play() {
        // The clock is the engine's rather than the scene's, so a scale left by an earlier pause
        // or end screen is overwritten before the load.
        engine.clock().setTimeScale(1);
        engine.loadScene(kScene);
        frames(1);
        // Taken between the two frames: what the load and the first frame log stays out of
        // errors() and faults(), while messages of the second frame are in.
        mark = logged.size();
        frames(1);
    }

    // What a player does before the first move: skips the tour and puts the objective away. The countdown
    // and the player's controls start in the frame that follows.
    void takeOver() {
        controller().SkipIntroTour();
        controller().objectiveScreen->setActive(false);
        frames(1);
    }

    game::GameController& controller() { return *game::GameController::Instance; }
    float blackness() { return find("Fade/BlackoutImage").requireComponent<engine::Image>().color.a; }
    game::Timer& timer() { return *game::Timer::Instance; }
    engine::Entity& find(const std::string& path) {
        engine::Entity* found = engine::EntityPaths::find(engine, path);
        if (!found) throw std::runtime_error("no entity at " + path);
        return *found;
    }
    bool active(const std::string& path) { return find(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return find(path).requireComponent<engine::Text>().text; }
    std::string timerText() { return text("HUD/TimerText"); }
    engine::Entity* vehicle() { return controller().currentVehicle.get(); }
    engine::Vec3 vehiclePosition() { return vehicle()->transform().position(); }
    int plays(const std::string& path) { return find(path).requireComponent<engine::SoundSource>().plays(); }
    int effectPlays(const char* source) { return plays(std::string("SoundAndMusicController/") + source); }
    double timeScale() { return engine.clock().timeScale(); }
    int largeBannerRequests() { return ads.state()["primary"]["largeBanner"]["requests"].get<int>(); }
    int topBannerRequests() { return ads.state()["primary"]["banner"]["requests"].get<int>(); }
    bool interstitialShowing() { return !ads.state()["showing"].is_null(); }

    // A new entity of the level scene, under `parent` when one is given.
    engine::Entity& add(const std::string& name, engine::Entity* parent = nullptr) {
        // The entity goes into whichever scene is active, so call this after play(); earlier it
        // would land in the main menu's scene. Without a parent it becomes a root.
        return engine.activeScene().createEntity(name, parent ? &parent->transform() : nullptr);
    }
    // The live vehicle as physics would name it to a trigger.
    void enter(engine::Entity& trigger, engine::Entity& other) { engine.deliverTrigger(trigger, other, true); }
    // The last argument tells entry (true) from exit (false). The event is delivered directly, so
    // neither entity has to be moved into or out of the other.
    void leave(engine::Entity& trigger, engine::Entity& other) { engine.deliverTrigger(trigger, other, false); }
    engine::Entity& tagged(const std::string& name, const std::string& tag) {
        engine::Entity& e = add(name);
        e.setTag(tag);
        return e;
    }

    std::vector<std::string> errors() const { return errorsSince(mark); }
    // The plain trace lines since the scene's first frame.
    std::vector<std::string> infos() const { return infoSince(mark); }
    // The engine's reports of operations that ended in an error, since the scene's first frame.
    std::vector<std::string> faults() const {
        std::vector<std::string> out;
        for (const std::string& line : errors())
            if (line.find(" failed: ") != std::string::npos) out.push_back(line);
        return out;
    }

    // The coordinates name their source: x is ten times the level and y is the level set, so
    // startOf(2, 3) is {30, 2, 5}. A vehicle's position therefore shows which list and entry
    // placed it.
    static engine::Vec3 startOf(int set, int level) { return {static_cast<float>(10 * level), static_cast<float>(set), 5}; }
    // At x = -50 no template shares a place with a start pose, so a vehicle left where its
    // template put it is easy to tell. The z value is its index: templatePose(3) is {-50, 0, 3}.
    static engine::Vec3 templatePose(int vehicle) { return {-50, 0, static_cast<float>(vehicle)}; }

    // Called at the end of the build, for the courses of a test.
    std::function<void(engine::Scene&, game::GameController&)> course;
    float levelTime = 90;
    int onFootLevel = -1;
    std::vector<int> vehiclePrices = std::vector<int>(kVehicles, 0);  // free unless a test sells them

    std::size_t mark = 0;  // the log's length after the scene's first frame

private:
    static engine::Entity& make(engine::Scene& scene, const std::string& name, engine::Entity* parent = nullptr,
                                bool active = true) {
        engine::Entity& e = scene.createEntity(name, parent ? &parent->transform() : nullptr);
        e.setActive(active);
        return e;
    }
    static engine::Ref<engine::Transform> marker(engine::Scene& scene, engine::Entity& parent, const std::string& name,
                                                 engine::Vec3 at, engine::Vec3 euler = {}) {
        engine::Entity& e = make(scene, name, &parent);
        e.transform().setPosition(at);
        e.transform().setEulerAngles(euler);
        return e.transform();
    }
    static engine::Ref<engine::Entity> sound(engine::Scene& scene, engine::Entity& parent, const std::string& name) {
        engine::Entity& e = make(scene, name, &parent);
        // One clip serves for all the sounds, because tests tell them apart by entity path and
        // play count, not by what is heard.
        e.addComponent<engine::SoundSource>().setClip(game::GameClips::keyHit());
        return e;
    }

    static engine::EntityTemplate world(const std::string& name) {
        // The child is made through the world's own scene and parented to it, so it goes wherever
        // the world goes. Its tag marks it as ground.
        return {name, [](engine::Entity& w) { w.scene().createEntity("Ground", &w.transform()).setTag("Ground"); }};
    }

    void build(engine::Scene& scene) {
        engine::Entity& root = make(scene, "Controller");
        auto& c = root.addComponent<game::GameController>();
        engine::Entity& poses = make(scene, "Poses");
        engine::Entity& levels = make(scene, "Levels");
        for (int i = 0; i < kLevels; ++i) {
            const std::string n = std::to_string(i);
            game::LevelInfo info;
            info.vehiclePosition = marker(scene, poses, "Start0_" + n, startOf(0, i), {0, 90, 0});
            info.CharacterPositon = marker(scene, poses, "Character" + n, {1, 0, static_cast<float>(i)}, {0, 45, 0});
            info.ObjectiveText = "Objective " + n;
            info.levelTime = levelTime;
            info.parentLevelObject = make(scene, "Level" + n, &levels, false);
            info.IsCharStartheGame = i == onFootLevel;
            info.objectsToEnable.push_back(make(scene, "Enabled" + n, &levels, false));
            info.objectsToDisable.push_back(make(scene, "Disabled" + n, &levels));
            c.levelInfo.push_back(info);
            c.NewLevelsTransform.push_back(marker(scene, poses, "Start1_" + n, startOf(1, i), {0, 180, 0}));
            c.NewLevelsParent.push_back(make(scene, "TrackLevel" + n, &levels, false));
            c.TerrainLevelsTransform.push_back(marker(scene, poses, "Start2_" + n, startOf(2, i), {0, 270, 0}));
            c.TerrainLevelsParent.push_back(make(scene, "MountainLevel" + n, &levels, false));
        }
        for (int v = 0; v < kVehicles; ++v)
            c.vehicleArray.push_back({"Vehicle" + std::to_string(v), [v](engine::Entity& car) {
                                          car.setTag("PlayerCar");
                                          car.transform().setPosition(templatePose(v));
                                          car.addComponent<engine::CarController>().setDriveMode(engine::CarController::DriveMode::Rear);
                                          car.addComponent<engine::RigidBody>().setVelocity({0, 0, 8});
                                      }});
        for (int price : vehiclePrices) c.vehiclePrices.push_back(price);
        c.BiggerEnvironment = world("BigWorld");
        c.SmallRacingTrackEnvironment = world("TrackWorld");
        c.TerrainEnviroment = world("MountainWorld");
        c.freeModePos = marker(scene, poses, "Free0", {0, 0, -100}, {0, 30, 0});
        c.NewFreeModePos = marker(scene, poses, "Free1", {0, 1, -100}, {0, 60, 0});
        c.thirdNewFreeModePos = marker(scene, poses, "Free2", {0, 2, -100}, {0, 120, 0});

        engine::Entity& hud = make(scene, "HUD");
        c.gameCompleteScreen = make(scene, "CompleteScreen", &hud, false);
        c.gameFailedScreen = make(scene, "FailedScreen", &hud, false);
        c.objectiveScreen = make(scene, "ObjectiveScreen", &hud);
        engine::Entity& objective = make(scene, "ObjectiveText", c.objectiveScreen.get());
        objective.addComponent<engine::Text>();
        c.ObjectiveText = objective;
        c.pauseScreen = make(scene, "PauseScreen", &hud, false);
        c.TorvexCanvas = make(scene, "DrivingControls", &hud, false);
        c.SteeringBtn = make(scene, "SteeringWheel", c.TorvexCanvas.get(), false);
        c.ArrowBtn = make(scene, "Arrows", c.TorvexCanvas.get(), false);
        c.PlayerControllerCanvas = make(scene, "WalkingControls", &hud, false);
        c.GoinsideTheCarBtn = make(scene, "GetInButton", &hud, false);
        c.CharacterController = make(scene, "CharacterControllerScreen", &hud, false);
        engine::Entity& counter = make(scene, "CollectibleText", &hud);
        c.CollectibleText = counter.addComponent<engine::Text>();
        c.TimeAudiosound = sound(scene, root, "TimeBonusSound");
        c.CheckpointSoud = sound(scene, root, "PickupSound");
        c.PlayerCharacter = make(scene, "Character", nullptr, false);
        c.PlayerCharacter->setTag("PlayerCollider");
        c.PlayerCamera = make(scene, "CharacterCamera", nullptr, false);
        c.TorvexCamera = make(scene, "FollowCamera", nullptr, false);
        c.AnimationCamera = make(scene, "TourCamera");
        c.LevelEndScene = make(scene, "OutroSet");
        engine::Entity& cabin = make(scene, "Cabin");
        for (const char* mode : {"FrontWheelDrive", "RearWheelDrive", "AllWheelDrive"})
            c.WheelTypeToggles.push_back(make(scene, mode, &cabin, c.WheelTypeToggles.size() == 0));
        for (int v = 0; v < kVehicles; ++v) {
            c.RearCameras.push_back(make(scene, "RearCamera" + std::to_string(v), &cabin, false));
            c.RearCameraPlanners.push_back(make(scene, "RearViewPlane" + std::to_string(v), &cabin, false));
        }
        c.sirenAudio = sound(scene, root, "SirenSound")->requireComponent<engine::SoundSource>();
        engine::Entity& fade = make(scene, "Fade");
        engine::Entity& black = make(scene, "BlackoutImage", &fade, false);
        black.addComponent<engine::Image>();
        fade.addComponent<game::FadeInandFadeOut>().BlackoutImage = black;

        engine::Entity& timerEntity = make(scene, "Timer");
        auto& t = timerEntity.addComponent<game::Timer>();
        engine::Entity& label = make(scene, "TimerText", &hud);
        t.TimerText = label.addComponent<engine::Text>();
        t.HurryText = make(scene, "Hurry", &hud);

        auto& buttons = make(scene, "Buttons").addComponent<game::GamePlayButtonHandler>();
        buttons.pauseScreen = c.pauseScreen;
        if (course) course(scene, c);
    }
};
