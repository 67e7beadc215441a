#pragma once
// How the player ends a full-screen ad: watched to the end, skipped, closed early, or the ad failed to play.
#include "platform/adsdk/name_table.h"

namespace engine {

enum class AdOutcome { Completed, Skipped, Closed, Failed };

inline constexpr NameTable<AdOutcome, 4> kAdOutcomeNames{{{{AdOutcome::Completed, "completed"},
                                                           {AdOutcome::Skipped, "skipped"},
                                                           {AdOutcome::Closed, "closed"},
                                                           {AdOutcome::Failed, "failed"}}}};

}  // namespace engine
