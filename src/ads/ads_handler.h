#pragma once
// The one place the game asks for ads: top and large banners, the app-open ad with its dialog,
// interstitials (secondary network first, primary as fallback) and rewarded videos. Every request returns
// at once and shows nothing when no network has an ad ready; loading is the clients' business.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_script.h"

namespace game {

class AdsHandler : public engine::SceneScript {
public:
    // The registered facade, for the whole run.
    static inline engine::Ref<AdsHandler> Instance;

    void ShowBannerOnTop();
    void ShowLargeBanner();
    void HideTopBanner();
    void HideLargeBanner();
    void ShowAppOpenAd();
    void VelmoInterstitial();
    void AdmobThenVelmo();
    void InvokedAdmobOnly();
    void admobonly();
    void ShowRewardedVideo();
    void VelmoRewardedAd();
    void OnUserEarnedRewardCalled();

    void describe(engine::Inspector& in) override;

    // Shown for the moment before an app-open ad; it must live as long as the facade (a child of it).
    engine::Ref<engine::Entity> AppopenAdDialog;

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine handOverToAppOpenAd();
    void AppOpenAd();
    void PreloadAdmobInterstitial();
    void showAdmobInterstitial();
};

}  // namespace game
