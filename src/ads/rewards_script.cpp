#include "ads/rewards_script.h"

#include <limits>

#include "ads/admob_ads.h"
#include "frame/coin_balance.h"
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
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    const int coins = CoinBalance(prefs, log()).coins();
    // A balance already at the top of the int range stays there rather than wrapping round to a debt.
    constexpr int kMax = std::numeric_limits<int>::max();
    prefs.setInt(CoinBalance::kKey, coins > kMax - kRewardCoins ? kMax : coins + kRewardCoins);
}

void RewardsScript::describe(engine::Inspector& in) {
    in.readOnly("Instance", _instance);
    in.op("GiveReward", &RewardsScript::GiveReward);
    in.op("GiveReward_Velmo", &RewardsScript::GiveReward_Velmo);
    in.op("PreLoadRewardedAd", &RewardsScript::PreLoadRewardedAd);
}

}  // namespace game
