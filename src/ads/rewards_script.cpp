/*
 * Pays the fixed coin reward for a finished rewarded video and, for the primary network alone,
 * schedules the load of the next one.
 */
#include "ads/rewards_script.h"

#include "ads/admob_ads.h"
#include "frame/wallet.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {
constexpr double kRewardedReloadSeconds = 1.2;
}  // namespace

void RewardsScript::GiveReward() {
    addRewardCoins();
    invoke(&RewardsScript::PreLoadRewardedAd, kRewardedReloadSeconds);
}

void RewardsScript::GiveReward_Velmo() { addRewardCoins(); }

void RewardsScript::PreLoadRewardedAd() { AdmobAds::Instance().RequestAndLoadRewardedAd(); }

void RewardsScript::addRewardCoins() {
    // The wallet is built for this one call on the shared preferences store, so this script keeps
    // no balance of its own to go stale.
    Wallet(engine().services().get<engine::PrefsStore>(), log()).earn(kRewardCoins);
}

void RewardsScript::describe(engine::Inspector& in) {
    in.readOnly("Instance", _instance);
    in.op("GiveReward", &RewardsScript::GiveReward);
    in.op("GiveReward_Velmo", &RewardsScript::GiveReward_Velmo);
    in.op("PreLoadRewardedAd", &RewardsScript::PreLoadRewardedAd);
}

}  // namespace game
