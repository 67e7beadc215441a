/*
 * Runs one full-screen ad at a time through begin(), any number of click() calls and finish(), and
 * reports the history as JSON. begin() stores the network's callbacks; finish() takes the ending
 * out, clears the screen and then calls it. Handler exceptions derived from std::exception are
 * logged, so click() and finish() still return true.
 */
#include "platform/adsdk/ad_screen.h"

#include <cassert>
#include <exception>

#include "platform/engine/log.h"

namespace engine {

namespace {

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

void AdScreen::begin(Presentation presentation, Ending ending, std::function<void()> click) {
    assert(!busy() && "only one full-screen ad shows at a time: test busy() before begin()");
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
    // Written before the ending runs: if that begins another ad, back() would be the new entry.
    shown_.back().outcome = outcome;
    // Without an explicit reward, Completed earns it and Closed does not; finish(Skipped, true)
    // still grants it.
    runHandler(log_, "ended", [&] { ending(outcome, reward.value_or(outcome == AdOutcome::Completed)); });
    return true;
}

bool AdScreen::click() {
    if (!busy()) return false;
    // A copy, because the handler may call finish(), which clears click_ while it would still be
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
    return {{"showing", showing_ ? toJson(*showing_) : nlohmann::json(nullptr)}, {"shown", std::move(shown)}};
}

}  // namespace engine
