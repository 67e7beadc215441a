/*
 * Takes the scene name left in the preferences and runs one routine that fills the bar, loads the
 * scene and lets it open. LoadScene restarts that routine, target() settles which scene and for
 * how long, and a tween moves the bar beside it. The bar shows elapsed time, not how far the load
 * has got.
 */
#include "boot/loading_manager.h"

#include <memory>

#include "ads/ads_handler.h"
#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/tween/tweener.h"
#include "platform/ui/image.h"

namespace game {

namespace {

constexpr const char* kFallbackScene = "MainMenu";

// Doubles as the list of scenes this screen brings in: 0 means the name is not one of them, and
// target() then falls back.
double barSeconds(const std::string& scene) {
    if (scene == "GamePlay") return 12;
    if (scene == "MainMenu" || scene == "LevelSelection" || scene == "VehicleSelection") return 8;
    return 0;
}

}  // namespace

void LoadingManager::onStart() {
    LoadScene(PrefKeys::SceneToLoad.get(engine().services().get<engine::PrefsStore>()));
}

void LoadingManager::describe(engine::Inspector& in) {
    in.field("loadingScreen", loadingScreen);
    in.field("slider", slider);
    in.field("loadingText", loadingText);
    in.field("LoadingLine", LoadingLine);
    in.op("LoadScene", &LoadingManager::LoadScene);
    in.op("HideLoading", &LoadingManager::HideLoading);
}

void LoadingManager::LoadScene(std::string sceneName) {
    // A second request replaces the first, so that only one load opens its gate.
    stopRoutine(routine_);
    // The tween runs beside the routine, so stopping the routine alone would leave the old fill
    // moving the bar.
    fill_.kill();
    routine_ = startRoutine("LoadScene", loadRoutine(std::move(sceneName)));
}

void LoadingManager::HideLoading() { AdsHandler::Instance->ShowBannerOnTop(); }

std::pair<std::string, double> LoadingManager::target(const std::string& requested) const {
    if (barSeconds(requested) > 0 && engine().scenes().has(requested)) return {requested, barSeconds(requested)};
    // Loading nothing would leave the player on this screen for good.
    log().error("Loading: there is no scene \"" + requested + "\" to load; going to \"" + kFallbackScene + "\" instead");
    return {kFallbackScene, barSeconds(kFallbackScene)};
}

engine::Routine LoadingManager::loadRoutine(std::string sceneName) {
    engine::Image& bar = LoadingLine->entity().requireComponent<engine::Image>();
    bar.setFillAmount(0);
    log().info("wHAT IS scene name " + sceneName);
    auto [scene, seconds] = target(sceneName);
    fill_ = engine::Tweener::start(bar.entity(), 0, 1, {seconds, engine::Easing::Linear, engine::TweenTime::Real},
                                   [bar = engine::Ref<engine::Image>(bar)](float fill) { bar->setFillAmount(fill); });
    std::shared_ptr<engine::AsyncSceneLoad> load = engine().loadSceneAsync(scene);
    // target() does not check that the fallback itself is registered, so a missing MainMenu ends
    // here.
    if (!load) throw engine::EngineError("the scene \"" + scene + "\" is not registered");
    AdsHandler::Instance->ShowLargeBanner();
    // Real seconds, like the tween, so that the bar and the wait end together.
    co_await engine::waitRealSeconds(seconds);
    load->setAllowSceneActivation(true);
    HideLoading();
}

}  // namespace game
