#pragma once
// Grants the reward for a rewarded video watched to the end: 500 coins on the persistent balance, whatever
// the network says the video is worth.
#include "frame/persistent_singleton.h"

namespace game {

class RewardsScript : public PersistentSingleton<RewardsScript> {
public:
    static constexpr int kRewardCoins = 500;

    // The primary network's reward; asks for the next rewarded ad 1.2 s later.
    void GiveReward();
    // The secondary network's reward; that client reloads its own placement.
    void GiveReward_Velmo();

    void describe(engine::Inspector& in) override;

private:
    void PreLoadRewardedAd();
    void addRewardCoins();
};

}  // namespace game
