/*
 * Gives the client's shared load and show code its wording, one constant table per full-screen
 * format. A load is handed a table, and the callbacks of the ad that arrives go on reading from
 * it, so one set of handlers serves all four formats.
 */
#pragma once
// The status lines the primary network client writes for each full-screen format, from request to payment.
#include <string_view>

namespace game {

// The tables fill these by position, so a reordered field needs the same change in each of them.
// loadError and showError end in a colon and a space because the error's message is appended;
// loadFailed stands alone, for a load that brings neither an ad nor an error.
struct AdStatusTexts {
    std::string_view request, loadError, loadFailed, loaded, opened, closed, impression, click, showError, paid;
};

// Callbacks keep a reference to the table, so it has to outlive every ad; an inline
// namespace-scope constant does.
inline constexpr AdStatusTexts kInterstitialTexts{
    "Requesting Interstitial ad.",
    "Interstitial ad failed to load with error: ",
    "Interstitial ad failed to load.",
    "Interstitial ad loaded.",
    "Interstitial ad opening.",
    "Interstitial ad closed.",
    "Interstitial ad recorded an impression.",
    "Interstitial ad recorded a click.",
    "Interstitial ad failed to show with error: ",
    "Interstitial ad received a paid event.",
};

inline constexpr AdStatusTexts kRewardedTexts{
    "Requesting Rewarded ad.",
    "Rewarded ad failed to load with error: ",
    "Rewarded ad failed to load.",
    "Rewarded ad loaded.",
    "Rewarded ad opening.",
    "Rewarded ad closed.",
    "Rewarded ad recorded an impression.",
    "Rewarded ad recorded a click.",
    "Rewarded ad failed to show with error: ",
    "Rewarded ad received a paid event.",
};

inline constexpr AdStatusTexts kRewardedInterstitialTexts{
    "Requesting Rewarded Interstitial ad.",
    "Rewarded intersitial ad failed to load with error: ",
    "Rewarded intersitial ad failed to load.",
    "Rewarded interstitial ad loaded.",
    "Rewarded intersitial ad opening.",
    "Rewarded intersitial ad closed.",
    "Rewarded intersitial ad recorded an impression.",
    "Rewarded intersitial ad recorded a click.",
    "Rewarded intersitial ad failed to show with error: ",
    "Rewarded intersitial ad received a paid event.",
};

// The loaded text asks for a trip to the background because the client shows this format when the
// app returns to the foreground.
inline constexpr AdStatusTexts kAppOpenTexts{
    "Requesting App Open ad.",
    "App open ad failed to load with error: ",
    "App open ad failed to load.",
    "App Open ad loaded. Please background the app and return.",
    "App open ad opened.",
    "App open ad closed.",
    "App open ad recorded an impression.",
    "App open ad recorded a click.",
    "App open ad failed to show with error: ",
    "App open ad received a paid event.",
};

}  // namespace game
