#include "gameplay/gameplay_scene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "gameplay/course/level_failon_ground.h"
#include "gameplay/hud/game_play_button_handler.h"
#include "gameplay/hud/gameplay_key_disabler.h"
#include "gameplay/hud/guide_arrow.h"
#include "gameplay/hud/hud_builder.h"
#include "gameplay/hud/screens_builder.h"
#include "gameplay/hud/ui_kit.h"
#include "gameplay/intro_tour_skip.h"
#include "gameplay/level/fade_inand_fade_out.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/level/timer.h"
#include "gameplay/models/course_models.h"
#include "gameplay/outro_set_builder.h"
#include "gameplay/rear_view_camera.h"
#include "gameplay/replay/ghost_car.h"
#include "gameplay/world_builder.h"
#include "gameplay/world_courses.h"
#include "menus/kit/level_menu_parts.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_control.h"
#include "platform/vehicle/vehicle_controls_builder.h"
#include "sound/game_clips.h"

namespace game {

namespace {

using engine::Entity;
using engine::Ref;

// Indexed by level set, in the same order as content.sets and the worlds. The names go to the pose
// groups and to the course roots.
constexpr std::array<const char*, LevelContent::kLevelSets> kSetNames{"OpenCountry", "DirtTrack", "Mountain"};
// The length shared by the vehicle templates, the outro's dummy cars, the rear cameras and their
// mirror planes; an index into one list means the same vehicle in the others.
constexpr int kVehicles = 5;

// What every step of the build shares.
struct Build {
    // These references are borrowed and the Build lives only as long as buildGameplayScene runs,
    // so a callback kept for later has to copy what it needs instead of capturing the Build.
    engine::Engine& engine;
    engine::Scene& scene;
    const LevelContent& content;
    const GameplaySceneParts& parts;
    std::array<GameplaySceneParts::World, LevelContent::kLevelSets> worlds;
    // The shared records' poses stand in every world: on the highest of their grounds, a person or a
    // vehicle set there comes down onto whichever world is played rather than starting inside it.
    GroundHeight highestGround;
    // The stored level set, the one world this build of the scene plays (a level change builds it anew).
    long long levelSetInPlay = 0;

    Entity& entity(const std::string& name, Entity* parent = nullptr, bool active = true) {
        Entity& e = scene.createEntity(name, parent ? &parent->transform() : nullptr);
        e.setActive(active);
        return e;
    }

    // The content's y is a height above the ground, not an absolute one: a y of 0.5 where the
    // ground is 12 puts the pose at 12.5. The caller picks the ground, either that of one world or
    // the highest of them.
    Ref<engine::Transform> pose(Entity& parent, const std::string& name, const ContentPose& at,
                                const GroundHeight& ground) {
        Entity& e = entity(name, &parent);
        e.transform().setPosition({at.position.x, ground(at.position.x, at.position.z) + at.position.y, at.position.z});
        e.transform().setEulerAngles(at.euler);
        return e.transform();
    }
};

// The returned function owns copies of the height functions, so it does not depend on the array
// passed in. At a point where the grounds stand at 2, 5 and 3 it gives 5. It starts from the first
// ground rather than from zero, so heights below zero come out right; this needs at least one
// world.
GroundHeight highestOf(const std::array<GameplaySceneParts::World, LevelContent::kLevelSets>& worlds) {
    std::vector<GroundHeight> grounds;
    for (const auto& world : worlds) grounds.push_back(world.groundHeight);
    return [grounds](float x, float z) {
        float highest = grounds.front()(x, z);
        for (const GroundHeight& ground : grounds) highest = std::max(highest, ground(x, z));
        return highest;
    };
}

// The sky, haze and light of the world about to be played; each world brings its own sun.
void dressScene(Build& b) {
    WorldBuilder::atmosphere(b.scene.settings<engine::RenderSettings>(), static_cast<int>(b.levelSetInPlay));
}

// Every entity named `name` under `root`, inactive ones included.
void collectNamed(Entity& root, const std::string& name, engine::SceneList<Ref<Entity>>& out) {
    // The root itself is not tested, only what lies below it. The search goes on beneath a match
    // too, so nested entities of the same name are found as well.
    for (engine::Transform* child : root.transform().children()) {
        if (child->entity().name() == name) out.push_back(child->entity());
        collectNamed(child->entity(), name, out);
    }
}

// The objects a record switches by name: its markers, or those of the level in any set's course.
engine::SceneList<Ref<Entity>> named(Build& b, int level, const std::vector<std::string>& names,
                                     const std::vector<Entity*>& roots) {
    engine::SceneList<Ref<Entity>> out;
    for (const std::string& name : names) {
        // The size before each name's search shows whether that name added anything. One without a
        // match is logged and the build goes on, leaving the list shorter than the names.
        const int before = out.size();
        for (Entity* root : roots) collectNamed(*root, name, out);
        if (out.size() == before)
            b.engine.log().error("GamePlay: level " + std::to_string(level) + " switches \"" + name +
                                 "\", which none of its markers or courses is named");
    }
    return out;
}

struct LevelRoots {
    // Each set's courses by level, under the shared level roots; its world brings them out.
    std::array<std::vector<Ref<Entity>>, LevelContent::kLevelSets> courses;
    engine::SceneList<Ref<Entity>> all;  // every level root, for the map's search of targets
};

LevelRoots buildLevels(Build& b, GameController& c, const Ref<Entity>& getInButton) {
    LevelRoots roots;
    Entity& levels = b.entity("Levels");
    Entity& poses = b.entity("Poses");
    std::array<Entity*, LevelContent::kLevelSets> setPoses{};
    std::array<GameplaySceneParts::CourseContext, LevelContent::kLevelSets> contexts;
    for (int s = 0; s < LevelContent::kLevelSets; ++s) {
        setPoses[s] = &b.entity(kSetNames[s], &poses);
        contexts[s] = {s, 0, b.worlds[s].groundHeight, getInButton};
    }
    for (int i = 0; i < LevelContent::kLevels; ++i) {
        const std::string n = std::to_string(i);
        const LevelRecord& record = b.content.levels[i];
        for (auto& context : contexts) context.level = i;
        Entity& shared = b.entity("Level" + n, &levels, false);
        b.parts.markers(b.entity("Markers", &shared), i, b.highestGround);
        // Under the shared root, so that a level which starts on foot shows its goal or its get-in volume
        // before the level is set up (which is when a set's own root would otherwise come on).
        Entity& openCountry = b.entity(kSetNames[0], &shared, false);
        Entity& track = b.entity(kSetNames[1] + n, &shared, false);
        Entity& mountain = b.entity(kSetNames[2] + n, &shared, false);
        const std::array<Entity*, LevelContent::kLevelSets> setRoots{&openCountry, &track, &mountain};
        for (int s = 0; s < LevelContent::kLevelSets; ++s) {
            // Only the world in play brings its courses out; building the other two would add some 15 ms
            // to the frame the scene comes up in.
            if (s == b.levelSetInPlay) b.parts.course(*setRoots[s], b.content.sets[s].levels[i], contexts[s]);
            roots.courses[s].push_back(*setRoots[s]);
        }
        for (Entity* root : {&shared, &track, &mountain}) roots.all.push_back(*root);

        LevelInfo info;
        info.vehiclePosition =
            b.pose(*setPoses[0], "Start" + n, b.content.sets[0].levels[i].start, b.worlds[0].groundHeight);
        c.NewLevelsTransform.push_back(
            b.pose(*setPoses[1], "Start" + n, b.content.sets[1].levels[i].start, b.worlds[1].groundHeight));
        c.NewLevelsParent.push_back(track);
        c.TerrainLevelsTransform.push_back(
            b.pose(*setPoses[2], "Start" + n, b.content.sets[2].levels[i].start, b.worlds[2].groundHeight));
        c.TerrainLevelsParent.push_back(mountain);

        Entity& recordPoses = b.entity("Level" + n, &poses);
        info.CharacterPositon = b.pose(recordPoses, "Character", record.character, b.highestGround);
        info.ObjectiveText = record.objective;
        info.levelTime = static_cast<float>(record.time);
        info.parentLevelObject = shared;
        info.IsCharStartheGame = record.onFoot;
        for (std::size_t k = 0; k < record.cameraTour.size(); ++k)
            info.CameraPositions.push_back(
                b.pose(recordPoses, "Tour" + std::to_string(k), record.cameraTour[k], b.highestGround));
        info.LevelEndCinematicPosition = b.pose(recordPoses, "Outro", record.outro, b.highestGround);
        info.objectsToEnable = named(b, i, record.enable, {&shared, &track, &mountain});
        info.objectsToDisable = named(b, i, record.disable, {&shared, &track, &mountain});
        // The trail to the vehicle has done its work once the player is in.
        for (Entity* root : setRoots) collectNamed(*root, "WalkPath", info.objectsToDisable);
        c.levelInfo.push_back(std::move(info));
    }
    c.freeModePos = b.pose(*setPoses[0], "FreeDrive", b.content.sets[0].world.freeMode, b.worlds[0].groundHeight);
    c.NewFreeModePos = b.pose(*setPoses[1], "FreeDrive", b.content.sets[1].world.freeMode, b.worlds[1].groundHeight);
    c.thirdNewFreeModePos =
        b.pose(*setPoses[2], "FreeDrive", b.content.sets[2].world.freeMode, b.worlds[2].groundHeight);
    return roots;
}

void buildTemplates(Build& b, GameController& c, const LevelRoots& roots) {
    const ContentPose parked = b.content.parkedVehicle;
    const float parkedGround = b.highestGround(parked.position.x, parked.position.z);
    for (int v = 0; v < kVehicles; ++v)
        c.vehicleArray.push_back(
            {"Vehicle" + std::to_string(v), [fill = b.parts.vehicle, v, parked, parkedGround](Entity& car) {
                 car.setTag("PlayerCar");
                 car.transform().setPosition(parked.position + engine::Vec3{0, parkedGround, 0});
                 car.transform().setEulerAngles(parked.euler);
                 car.addComponent<engine::CarControl>();  // ahead of the car controller that fill adds
                 fill(car, v);
                 car.addComponent<LevelFailonGround>();  // a danger zone fails the level for the player alone
             }});
    for (int price : b.parts.vehiclePrices) c.vehiclePrices.push_back(price);
    // Every set's courses hang under the shared level roots; its world brings them out.
    std::array<engine::EntityTemplate, LevelContent::kLevelSets> worlds;
    for (int s = 0; s < LevelContent::kLevelSets; ++s) {
        worlds[s] = b.worlds[s].world;
        worlds[s].build = [inner = worlds[s].build, courses = roots.courses[s]](Entity& root) {
            if (inner) inner(root);
            auto& switcher = root.addComponent<WorldCourses>();
            for (const Ref<Entity>& course : courses) switcher.courses.push_back(course);
        };
    }
    // The driving scene's worlds wear the stored season and weather.
    c.BiggerEnvironment = GameplaySceneParts::World::dressed(worlds[0], b.worlds[0].dress);
    c.SmallRacingTrackEnvironment = GameplaySceneParts::World::dressed(worlds[1], b.worlds[1].dress);
    c.TerrainEnviroment = GameplaySceneParts::World::dressed(worlds[2], b.worlds[2].dress);
}

// A null clip still yields an entity with a SoundSource, which code that requires the component
// relies on; it merely has no clip set.
Ref<Entity> sound(Build& b, Entity& parent, const char* name, std::shared_ptr<engine::AudioClip> clip) {
    Entity& e = b.entity(name, &parent);
    auto& source = e.addComponent<engine::SoundSource>();
    if (clip) source.setClip(std::move(clip));
    return e;
}

// Returns a getter that reads the controller's field at each call instead of a fixed entity. The
// current vehicle is not there yet when the cameras are built and is destroyed at the end of a
// level, so a stored pointer would go stale. Without a controller the getter gives null.
std::function<Entity*()> follow(Ref<Entity> GameController::*field) {
    return [field]() -> Entity* {
        GameController* controller = GameController::Instance.get();
        return controller ? (controller->*field).get() : nullptr;
    };
}

void buildPlayers(Build& b, GameController& c) {
    Entity& character = b.entity("Character", nullptr, false);
    character.setTag("PlayerCollider");
    b.parts.onFootCharacter(character);
    character.addComponent<LevelFailonGround>();  // and for the player on foot
    c.PlayerCharacter = character;

    Entity& followCamera = b.entity("FollowCamera", nullptr, false);
    b.parts.followCamera(followCamera, GameplaySceneParts::Framing::Car, follow(&GameController::currentVehicle));
    c.TorvexCamera = followCamera;
    Entity& onFootCamera = b.entity("OnFootCamera", nullptr, false);
    b.parts.followCamera(onFootCamera, GameplaySceneParts::Framing::OnFoot, follow(&GameController::PlayerCharacter));
    c.PlayerCamera = onFootCamera;

    auto& controls = engine::VehicleControlsBuilder::build(b.engine);
    controls.entity().setActive(false);
    c.TorvexCanvas = controls.entity();
    c.ArrowBtn = controls.arrowSet;
    c.SteeringBtn = controls.wheelSet;
}

// What the cinematics dress later: here so that every list is as long as the vehicles and every reference
// is set. And the cabin: its buttons on the driving controls, a rear camera per vehicle that its mirror
// plane shows.
void buildLaterParts(Build& b, GameController& c) {
    Entity& tour = b.entity("TourCamera", nullptr, false);
    tour.addComponent<engine::Camera>().setFarClip(900);
    tour.addComponent<IntroTourSkip>();
    Entity& hint = b.entity("SkipHint", &tour);
    hint.addComponent<engine::Canvas>(6);
    ui::label(hint, "Label", {{0.5f, 0}, {0.5f, 0}, {0, 230}, {420, 50}, {0.5f, 0}}, "Space  skip the tour", 30);
    c.AnimationCamera = tour;
    const OutroSetBuilder::Set outro = OutroSetBuilder::build(b.scene, b.parts.vehicleModel, kVehicles);
    c.LevelEndScene = outro.root;
    for (const Ref<Entity>& dummy : outro.dummyCars) c.EndingSceneDummyCars.push_back(dummy);
    HudBuilder::Cabin cabin = HudBuilder::buildCabin(*c.TorvexCanvas, c, kVehicles);
    Entity& views = b.entity("CabinViews");
    for (int v = 0; v < kVehicles; ++v) {
        const std::string n = std::to_string(v);
        Entity& rear = b.entity("RearCamera" + n, &views, false);
        auto& camera = rear.addComponent<engine::Camera>();
        camera.setRenderTarget("RearView" + n);
        camera.setFarClip(300);
        rear.addComponent<RearViewCamera>().vehicle = follow(&GameController::currentVehicle);
        c.RearCameras.push_back(rear);
        c.RearCameraPlanners.push_back(cabin.rearViewPlanes[v]);
    }
    for (const Ref<Entity>& indicator : cabin.driveModeIndicators) c.WheelTypeToggles.push_back(indicator);
    b.entity("GhostCar").addComponent<GhostCar>();
    auto& horn = cabin.horn->addComponent<engine::SoundSource>();
    horn.setClip(GameClips::horn());
    horn.setLoop(true);  // it sounds for as long as it is held
    horn.setPausesWithGame(true);
}

// Over the player, pointing the way; made last, so that it follows the player after they have moved.
void buildGuideArrow(Build& b, const LevelRoots& roots) {
    Entity& guide = b.entity("GuideArrow");
    auto& arrow = guide.addComponent<GuideArrow>();
    arrow.levelRoots = roots.all;
    ModelKit kit;
    Entity& model = kit.group(guide, "Model");
    model.transform().setLocalScale(engine::Vec3::one() * 0.8f);  // big enough to read, small enough to see past
    const engine::Color glow{0.75f, 0.42f, 0.04f};
    CourseModels::arrow(kit, model, kit.paint({1, 0.72f, 0.12f}, glow));
    ModelKit::bake(model, glow);
    model.requireComponent<engine::MeshRenderer>().setCastShadows(false);  // it is no thing in the world
    model.setActive(false);
    arrow.arrow = model;
}

// The black overlay that hides camera cuts: over every other canvas and the whole screen, letting clicks
// through so that a tour can be skipped while the screen is dark.
void buildFade(Build& b) {
    constexpr int kOverEverything = 20;
    Entity& canvas = b.entity("Fade");
    canvas.addComponent<engine::Canvas>(kOverEverything).fullScreen = true;
    engine::Image& black = ui::image(canvas, "BlackoutImage", engine::RectPlacement::stretched(), {0, 0, 0, 0});
    black.raycastTarget = false;
    black.entity().setActive(false);
    canvas.addComponent<FadeInandFadeOut>().BlackoutImage = black.entity();
}

}  // namespace

engine::EntityTemplate GameplaySceneParts::World::dressed(engine::EntityTemplate copy,
                                                          const std::function<void(engine::Entity& root)>& how) {
    if (!how) return copy;
    copy.build = [inner = std::move(copy.build), how](Entity& root) {
        if (inner) inner(root);
        how(root);
    };
    return copy;
}

void buildGameplayScene(engine::Engine& engine, engine::Scene& scene, const LevelContent& content,
                        const GameplaySceneParts& parts) {
    Build b{engine, scene, content, parts, {}, {}, PrefKeys::EnvironmentType.get(engine.services().get<engine::PrefsStore>())};
    for (int s = 0; s < LevelContent::kLevelSets; ++s) b.worlds[s] = parts.world(s, content.sets[s].world);
    b.highestGround = highestOf(b.worlds);
    dressScene(b);

    buildFade(b);
    Entity& root = b.entity("GameController");
    auto& c = root.addComponent<GameController>();
    auto& buttons = b.entity("GamePlayButtons").addComponent<GamePlayButtonHandler>();
    HudBuilder::OnFoot onFoot = HudBuilder::buildOnFoot(scene);
    c.PlayerControllerCanvas = onFoot.canvas;
    c.GoinsideTheCarBtn = onFoot.getInButton;
    onFoot.getInButton->addComponent<engine::Button>("GetIn").onClick.add(&c, "SitInCarButtonPressed");

    const LevelRoots roots = buildLevels(b, c, onFoot.getInButton);
    buildTemplates(b, c, roots);
    // The controls card belongs to each set's first level, which teaches them.
    auto& keyHints =
        b.entity("ControlsHint", c.levelInfo[0].parentLevelObject.get()).addComponent<GameplayKeyDisabler>();

    HudBuilder::Hud hud = HudBuilder::build(scene, content, buttons, keyHints);
    keyHints.KeyScreen = hud.keyScreen;
    c.CollectibleText = hud.collectibleText;
    hud.speedometer->read = parts.telemetry;
    hud.miniMap->levelRoots = roots.all;

    auto& timer = b.entity("Timer").addComponent<Timer>();
    timer.TimerText = hud.timerText;
    timer.HurryText = hud.hurryText;
    hud.hud->timer = timer;

    ScreensBuilder::Screens screens = ScreensBuilder::build(scene, buttons);
    c.objectiveScreen = screens.objectiveScreen;
    c.ObjectiveText = screens.objectiveText;
    c.pauseScreen = screens.pauseScreen;
    c.gameCompleteScreen = screens.gameCompleteScreen;
    c.gameFailedScreen = screens.gameFailedScreen;
    c.CharacterController = screens.characterControllerScreen;
    buttons.pauseScreen = screens.pauseScreen;
    hud.hud->resultScreens = {screens.gameCompleteScreen, screens.gameFailedScreen};
    placeLevelMenuParts(scene, *screens.pauseScreen);

    c.TimeAudiosound = sound(b, root, "TimeBonusSound", GameClips::buttonClick());
    c.CheckpointSoud = sound(b, root, "PickupSound", GameClips::keyHit());
    c.sirenAudio = sound(b, root, "SirenSound", GameClips::siren())->requireComponent<engine::SoundSource>();
    c.sirenAudio->setLoop(true);
    c.sirenAudio->setPausesWithGame(true);
    buildPlayers(b, c);
    buildLaterParts(b, c);
    buildGuideArrow(b, roots);
}

void registerGameplayScene(engine::Engine& engine, GameplaySceneParts parts) {
    // Copied out before parts is moved into the scene's build function; reading it afterwards
    // would find a moved-from object.
    engine::ScenePreparer prepare = parts.prepare;
    engine.scenes().add(
        kGameplayScene,
        [&engine, parts = std::move(parts)](engine::Scene& scene) {
            // Checked when the scene is built rather than on registration, so LevelContent may be
            // added to the services in between.
            if (!engine.services().has<LevelContent>())
                throw engine::EngineError("GamePlay: the engine has no LevelContent to set the levels up from");
            buildGameplayScene(engine, scene, engine.services().get<LevelContent>(), parts);
        },
        std::move(prepare));
}

}  // namespace game
