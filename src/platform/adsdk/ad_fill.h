#pragma once
// What a simulated ad network answers to the loads of one format: an ad, no ad (no fill), or an error.
#include "platform/adsdk/name_table.h"

namespace engine {

enum class AdFill { Ad, NoAd, Error };

inline constexpr NameTable<AdFill, 3> kAdFillNames{{{{AdFill::Ad, "ad"}, {AdFill::NoAd, "noad"}, {AdFill::Error, "error"}}}};

}  // namespace engine
