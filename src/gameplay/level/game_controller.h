#pragma once
// The one controller of the gameplay scene. On its first frame it reads what the menus chose (mode, level
// set, level, vehicle, control scheme), builds that level set's world, makes the vehicle, places it or the
// on-foot character at the start, activates the level and starts the countdown; then it ends the level:
// completion (coins, the next level unlocked, the best time kept; then the level's outro) or failure, each
// behind its screen.
//
// Its operations are split by concern: start-up (game_controller.cpp), outcome
// (game_controller_outcome.cpp), driving controls (game_controller_controls.cpp), cinematics
// (game_controller_cinematics.cpp).
#include <cstddef>
#include <cstdint>
#include <string>

#include "gameplay/level/fade_inand_fade_out.h"
#include "gameplay/level/level_info.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

namespace engine {
class CarController;
class PrefsWrites;
}

namespace game {

class GameController : public engine::SceneScript {
public:
    static inline engine::Ref<GameController> Instance;

    engine::SceneList<LevelInfo> levelInfo;
    engine::SceneList<engine::Ref<engine::Transform>> NewLevelsTransform;
    engine::SceneList<engine::Ref<engine::Entity>> NewLevelsParent;
    engine::SceneList<engine::Ref<engine::Transform>> TerrainLevelsTransform;
    engine::SceneList<engine::Ref<engine::Entity>> TerrainLevelsParent;
    engine::SceneList<engine::EntityTemplate> vehicleArray;
    engine::SceneList<int> vehiclePrices;  // what each vehicle of vehicleArray costs in the garage
    engine::Ref<engine::Entity> gameCompleteScreen;
    engine::Ref<engine::Entity> gameFailedScreen;
    engine::Ref<engine::Entity> objectiveScreen;
    engine::Ref<engine::Entity> ObjectiveText;
    engine::Ref<engine::Entity> pauseScreen;
    engine::Ref<engine::Entity> SteeringBtn;
    engine::Ref<engine::Entity> ArrowBtn;
    engine::Ref<engine::Text> CollectibleText;
    engine::Ref<engine::Entity> TimeAudiosound;
    engine::Ref<engine::Entity> CheckpointSoud;
    engine::Ref<engine::Entity> PlayerCharacter;
    engine::Ref<engine::Entity> PlayerControllerCanvas;
    engine::Ref<engine::Entity> PlayerCamera;
    engine::Ref<engine::Entity> CharacterController;
    engine::Ref<engine::Entity> TorvexCanvas;
    engine::Ref<engine::Entity> TorvexCamera;
    engine::Ref<engine::Entity> GoinsideTheCarBtn;
    engine::Ref<engine::Entity> AnimationCamera;
    engine::Ref<engine::Entity> LevelEndScene;
    engine::SceneList<engine::Ref<engine::Entity>> EndingSceneDummyCars;
    engine::SceneList<engine::Ref<engine::Entity>> RearCameras;
    engine::SceneList<engine::Ref<engine::Entity>> RearCameraPlanners;
    engine::SceneList<engine::Ref<engine::Entity>> WheelTypeToggles;
    engine::Ref<engine::Transform> freeModePos;
    engine::Ref<engine::Transform> NewFreeModePos;
    engine::Ref<engine::Transform> thirdNewFreeModePos;
    int currentLevelNo = 0;
    engine::Ref<engine::SoundSource> Audiotoplay;
    engine::Ref<engine::Entity> currentVehicle;
    int WheeltypetoggleVal = 2;
    engine::EntityTemplate BiggerEnvironment;
    engine::EntityTemplate SmallRacingTrackEnvironment;
    engine::EntityTemplate TerrainEnviroment;
    bool StoptheCarBool = false;
    bool isFreeMode = false;
    bool isSirenLight = false;
    engine::Ref<engine::SoundSource> sirenAudio;
    bool rearcameratoggle = false;
    engine::Ref<FadeInandFadeOut> FadeinFadeOutScript;  // the scene's one fade, found on creation

    // Best completion times, kept per level set and level as whole milliseconds of game time from the
    // level's set-up (the countdown's start) to its completion.
    static std::string bestTimeKey(int levelSet, int level);
    int levelRunTimeMs = -1;   // this run's time once the level is completed; -1 before
    int bestLevelTimeMs = -1;  // the best time of this level, this run included; -1 when none is kept
    bool isNewBestTime = false;

    // Game seconds on the level's clock: from the countdown's start, 0 before it. The countdown starts when
    // the player can first act (the tour over or skipped and the objective put away), or when they get in
    // on a level that starts on foot by a vehicle; the walk to it is not timed.
    double levelSeconds() const;
    bool levelClockStarted() const { return clockStarted_; }
    // Whether the player's input moves them: the tour and the objective are behind them (or free driving).
    bool playerCanAct() const { return playerCanAct_; }
    // Whether the run has been completed or failed.
    bool runDecided() const { return outcome_ != Outcome::Open; }
    // Whom the player moves: the person on foot while they walk, else the vehicle; null when neither is up.
    engine::Entity* player() const;
    bool playerWalks() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    void InitCharacterPosition(engine::Ref<engine::Entity> character);
    void initLevel(engine::Ref<engine::Entity> vehicle);

    void LevelCompleted();
    void levelFailed();
    void LevelCompletedScreen();
    void DeactivateControls();
    void resetCar();
    void increasetimeoncheck(float increasetime);
    void CheckpointSound();

    // Cinematics (game_controller_cinematics.cpp): the intro tour and the two outros.
    engine::Routine CameraAnimations();
    // Puts the tour camera up and starts the tour.
    void PlayIntroTour();
    // Ends a running tour at once, as its last step would: the screen clears and the objective comes up.
    void SkipIntroTour();
    void ShowObjectiveDialgoue();
    // On a level that starts on foot, once its objective is put away; on other levels it shows nothing.
    void ShowCharacterControllerScreen();
    void LevelEndCinematics();
    void RunCinematics();
    void FadeInFunction();
    void FadeoutFunction();

    void ActivatetheSteering();
    void ActivatetheArrowControls();
    void SelectCarControls(int SetPref);
    void WheelDriveWrapper();
    void WHeelDrive(int wheeltypestate);
    void ToggleRearCamera();
    void sirenLightbuttonPressed();
    void SitInCarButtonPressed();
    void ChangeControlstoCar();
    void Crossadpromotionlinkgp();
    void CrosspromotionOstrande();

private:
    std::uint64_t tourRoutine_ = 0;

    // A level's first completion ends in its outro: the screen goes black, the outro set comes up out of
    // it, and the completion screen follows when the outro has played rather than soon after the goal.
    void playOutro();
    void outroFromBlack();

    void initVehicles();
    // The stored vehicle when the player owns it, else the last one they own, stored in its place.
    int ownedVehicle();
    // The start-up steps that depend on the mode, after the world is built.
    void startLevelMode(int levelSet);
    void startFreeMode(int vehicle, int levelSet);
    void startOnFoot();
    void startDriving();
    void applyControlScheme();
    // The player takes over: the clock starts and their input moves the person or the vehicle.
    void letThePlayerAct();
    void handControls();
    // The level's countdown at `seconds`; until the player can act it shows that time and stands.
    void startCountdown(float seconds);
    void startClock();
    bool vehicleToGetInto() const;

    static engine::CarController& carController(engine::Entity& vehicle);
    void openOtherGame(std::size_t index);
    void unlockNextLevel(engine::PrefsWrites& writes);
    void keepCompletionTime(engine::PrefsWrites& writes);

    // How the run ended. The first completion or failure to reach the controller decides it; what comes
    // later (a second goal, a delayed failure of a trigger, the countdown running out behind a result
    // screen) changes nothing.
    enum class Outcome { Open, Completed, Failed };
    bool decided(const char* late) const;

    double levelStartTime_ = 0;  // game time of the countdown's start (of the scene's, until then)
    Outcome outcome_ = Outcome::Open;
    bool clockStarted_ = false;
    bool countdownHeld_ = false;  // set up, standing at its full time for the player to act
    bool playerCanAct_ = false;
    bool objectiveShown_ = false;
    bool onFoot_ = false;
};

}  // namespace game
