/*
 * Keeps the ad on show and the history of shown ads. A network asks busy and cappedFor, then calls
 * begin, which stores the ad with its two callbacks. click runs one of them while the ad stays up;
 * finish clears the ad, records the outcome and runs the other. A standard exception from a
 * callback is logged, and finish or click still returns true.
 */
#include "platform/adsdk/ad_screen.h"

#include <cassert>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

constexpr const char* kCappedFormat = "interstitial";
// Sixty steps of 1/60 s add up to a hair under one second; a cap over by then counts as over.
constexpr double kDueTolerance = 1e-9;

nlohmann::json toJson(const AdScreen::Presentation& p) {
    return {{"network", p.network}, {"format", p.format}, {"unit", p.unit}};
}

// The game's handlers run inside these calls; a fault in one must not reach the caller (the driver).
template <class F>
void runHandler(Log& log, const char* what, F&& run) {
    try {
        run();
    } catch (const std::exception& e) {
        log.error(std::string("Simulated ad network: a handler failed when the ad was ") + what + ": " + e.what());
    }
}

}  // namespace

AdScreen::AdScreen(const Clock& clock, Log& log, double interstitialCapSeconds)
    : clock_(clock), log_(log), interstitialCap_(interstitialCapSeconds) {
    if (!std::isfinite(interstitialCapSeconds) || interstitialCapSeconds < 0)
        throw std::invalid_argument("the interstitial cap must be 0 or more seconds, got " + std::to_string(interstitialCapSeconds));
}

// Another format, or no interstitial so far, means no wait. With one shown at 100 s and a cap of
// 60, a call at 118 s gives 42.
double AdScreen::cappedFor(const std::string& format) const {
    if (format != kCappedFormat || !lastInterstitialAt_) return 0;
    const double left = *lastInterstitialAt_ + interstitialCap_ - clock_.realTime();
    return left > kDueTolerance ? left : 0;
}

// Rounded up, so a wait of 41.2 s reads 42 and a fraction of a second does not read 0.
std::string AdScreen::cappedMessage(double wait) {
    return "Frequency cap: the next interstitial may show in " + std::to_string(static_cast<int>(std::ceil(wait))) + " s.";
}

void AdScreen::begin(Presentation presentation, Ending ending, std::function<void()> click) {
    assert(!busy() && "only one full-screen ad shows at a time: test busy() before begin()");
    assert(cappedFor(presentation.format) == 0 && "the cap refuses this ad: test cappedFor() before begin()");
    // The cap runs from the start of the ad, not from its end.
    if (presentation.format == kCappedFormat) lastInterstitialAt_ = clock_.realTime();
    // Copied, because the next line moves the presentation away.
    shown_.push_back({presentation, std::nullopt});
    showing_ = std::move(presentation);
    ending_ = std::move(ending);
    click_ = std::move(click);
}

bool AdScreen::finish(AdOutcome outcome, std::optional<bool> reward) {
    if (!busy()) return false;
    // Cleared first, so that the ending may put the next ad on show.
    Ending ending = std::move(ending_);
    showing_.reset();
    click_ = nullptr;
    // begin appends, so the ad on show is the last entry. The outcome is written before the ending
    // runs, since that may begin another ad and append its entry.
    shown_.back().outcome = outcome;
    runHandler(log_, "ended", [&] { ending(outcome, reward.value_or(outcome == AdOutcome::Completed)); });
    return true;
}

bool AdScreen::click() {
    if (!busy()) return false;
    // A copy, because the handler may end the ad, and finish would then clear click_ while it is
    // running.
    std::function<void()> click = click_;
    runHandler(log_, "clicked", [&] { click(); });
    return true;
}

nlohmann::json AdScreen::state() const {
    nlohmann::json shown = nlohmann::json::array();
    for (const Shown& s : shown_) {
        nlohmann::json entry = toJson(s.presentation);
        entry["outcome"] = s.outcome ? nlohmann::json(std::string(kAdOutcomeNames.name(*s.outcome))) : nlohmann::json(nullptr);
        shown.push_back(std::move(entry));
    }
    return {{"showing", showing_ ? toJson(*showing_) : nlohmann::json(nullptr)},
            {"shown", std::move(shown)},
            {"interstitialCap", {{"seconds", interstitialCap_}, {"remaining", cappedFor(kCappedFormat)}}}};
}

}  // namespace engine
