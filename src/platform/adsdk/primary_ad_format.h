/*
 * Lists the ad formats and ties each to its outside name.
 */
#pragma once
// The formats of the primary ad network, each with its own fill setting and record.
#include "platform/adsdk/name_table.h"

namespace engine {

// PrimaryAdSdk uses the value as an index into its six records, Banner 0 to AppOpen 5, so values
// must run from zero without gaps and that array must grow with them.
enum class PrimaryAdFormat { Banner, LargeBanner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// PrimaryAdSdk::state() walks these entries, so a format without one would be absent from its
// output.
inline constexpr NameTable<PrimaryAdFormat, 6> kPrimaryAdFormatNames{{{{PrimaryAdFormat::Banner, "banner"},
                                                                       {PrimaryAdFormat::LargeBanner, "largeBanner"},
                                                                       {PrimaryAdFormat::Interstitial, "interstitial"},
                                                                       {PrimaryAdFormat::Rewarded, "rewarded"},
                                                                       {PrimaryAdFormat::RewardedInterstitial, "rewardedInterstitial"},
                                                                       {PrimaryAdFormat::AppOpen, "appOpen"}}}};

}  // namespace engine
