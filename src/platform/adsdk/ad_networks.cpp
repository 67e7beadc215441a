/*
 * Ties both networks to one screen and one answer queue, so that the limit of one ad at a time and
 * the interstitial cap hold across the two. Queued answers are delivered from tick, at the start
 * of a frame. The driver's calls arrive as names, which are checked here and passed on as enum
 * values to a network or the screen.
 */
#include "platform/adsdk/ad_networks.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/engine.h"

namespace engine {

namespace {

// The exception lists the accepted names, so a mistyped command explains itself.
template <class Table>
auto parseOrThrow(const Table& table, std::string_view text, const std::string& what) {
    auto value = table.parse(text);
    if (!value) throw std::invalid_argument("unknown " + what + " '" + std::string(text) + "' (expected " + table.choices() + ")");
    return *value;
}

}  // namespace

// screen_ and answers_ are declared before the networks, which are handed both, so they are built
// first and destroyed last.
AdNetworks::AdNetworks(Engine& engine, const Reachability& reachability, Options options)
    : screen_(engine.clock(), engine.log(), options.interstitialCapSeconds),
      answers_(engine.clock(), engine.log(), options.latencySeconds),
      primary_(engine, reachability, screen_, answers_, options.fill),
      secondary_(engine.log(), reachability, screen_, answers_, options.fill) {
    for (const auto& [id, format] : options.secondaryPlacements) secondary_.definePlacement(id, format);
    // Both callbacks capture this, so the object must stay at one address.
    engine.onFrameStart([this] { tick(); });
    engine.onAppPauseChanged([this](bool paused) { primary_.appPauseChanged(paused); });
}

void AdNetworks::tick() {
    primary_.tick();
    answers_.deliverDue();
}

nlohmann::json AdNetworks::state() const {
    // Starts from the screen's object, whose keys end up beside "primary" and "secondary".
    nlohmann::json out = screen_.state();
    out["primary"] = primary_.state();
    out["secondary"] = secondary_.state();
    return out;
}

void AdNetworks::setFill(std::string_view network, std::string_view format, std::string_view result) {
    if (network == "primary") {
        // Both names are parsed before the fill is touched, so a bad one leaves it as it was.
        auto f = parseOrThrow(kPrimaryAdFormatNames, format, "format of the primary ad network");
        primary_.setFill(f, parseOrThrow(kAdFillNames, result, "ad fill result"));
    } else if (network == "secondary") {
        auto f = parseOrThrow(kSecondaryAdFormatNames, format, "format of the secondary ad network");
        secondary_.setFill(f, parseOrThrow(kAdFillNames, result, "ad fill result"));
    } else {
        throw std::invalid_argument("unknown ad network '" + std::string(network) + "' (expected primary or secondary)");
    }
}

bool AdNetworks::finish(AdOutcome outcome, std::optional<bool> reward) { return screen_.finish(outcome, reward); }

bool AdNetworks::finish(std::string_view outcome, std::optional<bool> reward) {
    return finish(parseOrThrow(kAdOutcomeNames, outcome, "ad outcome"), reward);
}

}  // namespace engine
