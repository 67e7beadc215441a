#pragma once
// The formats of the secondary ad network. Its placements are set up on the network's side as one or the
// other, and a placement's loads answer by its format's fill setting.
#include "platform/adsdk/name_table.h"

namespace engine {

enum class SecondaryAdFormat { Interstitial, Rewarded };

inline constexpr NameTable<SecondaryAdFormat, 2> kSecondaryAdFormatNames{
    {{{SecondaryAdFormat::Interstitial, "interstitial"}, {SecondaryAdFormat::Rewarded, "rewarded"}}}};

}  // namespace engine
