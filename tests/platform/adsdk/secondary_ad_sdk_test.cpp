// The simulated secondary network: initialisation, placements, loads and the outcomes of a show.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ad_networks_fixture.h"

using engine::AdFill;
using engine::AdOutcome;
using engine::SecondaryAdFormat;
using ::testing::ElementsAre;

namespace {

// Writes down every call the network makes, as "event placement [detail]".
class Listener : public engine::SecondaryLoadListener, public engine::SecondaryShowListener {
public:
    void onLoaded(const std::string& id) override { events.push_back("loaded " + id); }
    // The message is dropped and the error kept by name, so the expectations do not depend on
    // wording.
    void onLoadFailed(const std::string& id, engine::SecondaryLoadListener::Error error, const std::string&) override {
        events.push_back("load failed " + id + " " + std::string(engine::SecondaryLoadListener::kErrorNames.name(error)));
    }
    void onShowFailed(const std::string& id, engine::SecondaryShowListener::Error error, const std::string&) override {
        events.push_back("show failed " + id + " " + std::string(engine::SecondaryShowListener::kErrorNames.name(error)));
    }
    void onShowStarted(const std::string& id) override { events.push_back("started " + id); }
    void onShowClicked(const std::string& id) override { events.push_back("clicked " + id); }
    void onShowCompleted(const std::string& id, Completion state) override {
        // Indexed by the enum's number, so the order must match Completion: 0 skipped, 1
        // completed, 2 unknown. A new or moved value would be mislabelled or read past the end of
        // the array.
        const char* names[] = {"skipped", "completed", "unknown"};
        events.push_back("completed " + id + " " + names[static_cast<int>(state)]);
    }
    // The network is given plain references and cannot see a listener die. This weak pointer
    // expires together with the listener's token, which lets the network check before it calls.
    std::weak_ptr<void> listenerLifetime() const override { return alive; }

    std::vector<std::string> events;
    // Only its lifetime matters, not the character in it. Copies of a listener would share the
    // token and keep it alive after the first one had gone, so a listener should not be copied.
    std::shared_ptr<char> alive = std::make_shared<char>();
};

class SecondaryAdSdkTest : public AdNetworksFixture {
protected:
    // Keeps the base fixture's default, with the interstitial cap switched off. Tests of the cap
    // pass their own options through the constructor below.
    SecondaryAdSdkTest() = default;
    explicit SecondaryAdSdkTest(engine::AdNetworks::Options options) : AdNetworksFixture(std::move(options)) {}

    // Initialisation takes effect in a frame, not in the call, so loads and shows belong after the
    // step.
    void initialise() {
        secondary.initialize("5188201", true);
        frames(1);
    }

    Listener listener;
};

TEST_F(SecondaryAdSdkTest, NothingWorksBeforeInitialisationOrWithoutAGameId) {
    // With an empty game id the network stays uninitialised however long the test runs, so the two
    // calls below are refused for that reason.
    secondary.initialize("", true);
    secondary.load("video", listener);
    secondary.show("video", listener);
    seconds(1);
    EXPECT_FALSE(secondary.initialized());
    // The load was requested first, but its failure comes after the latency like any load's
    // answer. The refused show answers at once and is therefore first in the list.
    EXPECT_THAT(listener.events, ElementsAre("show failed video NotInitialized", "load failed video NotInitialized"));
}

TEST_F(SecondaryAdSdkTest, LoadsAnswerByPlacementAndTheFillOfItsFormat) {
    initialise();
    EXPECT_TRUE(secondary.testMode());
    // Fill belongs to a format, not to a placement: this affects rewardedVideo, whose format is
    // rewarded, and leaves video alone.
    networks.setFill("secondary", "rewarded", "noad");
    secondary.load("video", listener);
    secondary.load("rewardedVideo", listener);
    // Placement names are case sensitive, so this one is unknown. It is still answered after the
    // latency, in the order of the requests, and still counts towards loads, making 3.
    secondary.load("Video", listener);
    frames(59);
    EXPECT_TRUE(listener.events.empty());
    frames(1);
    EXPECT_THAT(listener.events,
                ElementsAre("loaded video", "load failed rewardedVideo NoFill", "load failed Video InvalidArgument"));
    nlohmann::json state = secondary.state();
    EXPECT_EQ(state["isAdLoaded"], true);
    EXPECT_EQ(state["isRewardedAdLoaded"], false);
    EXPECT_EQ(state["loads"], 3);

    listener.events.clear();
    reachability.setReachable(false);
    // The placement still holds the ad loaded above. The failed request removes it, so isAdLoaded
    // turns false instead of keeping the old ad.
    secondary.load("video", listener);
    seconds(1);
    EXPECT_THAT(listener.events, ElementsAre("load failed video NoConnection"));
    EXPECT_EQ(secondary.state()["isAdLoaded"], false) << "a failed load clears the placement's record";
}

TEST_F(SecondaryAdSdkTest, APlacementShowsItsLoadedAdOnceAndReportsHowItEnded) {
    initialise();
    const std::vector<std::pair<AdOutcome, std::string>> cases{{AdOutcome::Completed, "completed video completed"},
                                                                {AdOutcome::Skipped, "completed video skipped"},
                                                                {AdOutcome::Closed, "completed video unknown"},
                                                                {AdOutcome::Failed, "show failed video VideoPlayerError"}};
    // The ad is loaded anew in each round because the show of the round before has used it up.
    for (const auto& [outcome, ending] : cases) {
        SCOPED_TRACE(ending);
        secondary.load("video", listener);
        seconds(1);
        // Removes the loaded event, so the list starts with the show itself.
        listener.events.clear();
        secondary.show("video", listener);
        // Never loaded in this test, so it is refused as NotReady even while the other placement's
        // ad is on show.
        secondary.show("rewardedVideo", listener);
        EXPECT_EQ(networks.state()["showing"]["network"], "secondary");
        networks.click();
        // The first three outcomes end in onShowCompleted with a matching state. Failed ends in
        // onShowFailed instead, even though the show had already started.
        networks.finish(outcome);
        // Whatever the outcome, even a failed one, the ad is spent and the placement needs another
        // load.
        secondary.show("video", listener);
        EXPECT_THAT(listener.events, ElementsAre("started video", "show failed rewardedVideo NotReady", "clicked video", ending,
                                                 "show failed video NotReady"));
    }
}

TEST_F(SecondaryAdSdkTest, AListenerGoneBeforeTheAnswerHearsNothing) {
    initialise();
    auto gone = std::make_unique<Listener>();
    secondary.load("video", *gone);
    // The listener dies while the load is on its way. Without the check of its lifetime the answer
    // would be a call on a destroyed object.
    gone.reset();
    seconds(1);
    EXPECT_EQ(secondary.state()["isAdLoaded"], true) << "the network still loaded its ad";
}

// As the shipped networks are: at most one interstitial on show per minute of real time.
class InterstitialCapTest : public SecondaryAdSdkTest {
protected:
    // Default options bring back the cap that the base fixture sets to 0.
    InterstitialCapTest() : SecondaryAdSdkTest(engine::AdNetworks::Options{}) {}

    // Costs a second of the clock per call, which the sums of the cap test have to include. A
    // format other than the two handled requests nothing, so the result is null and the check
    // fails.
    std::shared_ptr<engine::FullScreenAd> loaded(engine::PrimaryAdFormat format) {
        std::shared_ptr<engine::FullScreenAd> ad;
        // Writes to a local by reference, so the answer must arrive within the second stepped
        // below, before this function returns.
        auto keep = [&ad](std::shared_ptr<engine::FullScreenAd> a, std::optional<engine::AdError>) { ad = std::move(a); };
        if (format == engine::PrimaryAdFormat::Interstitial) primary.loadInterstitial("unit/interstitial", {}, keep);
        if (format == engine::PrimaryAdFormat::Rewarded) primary.loadRewarded("unit/rewarded", {}, keep);
        seconds(1);
        EXPECT_TRUE(ad);
        return ad;
    }
    double capLeft() const { return networks.state()["interstitialCap"]["remaining"]; }
};

TEST_F(InterstitialCapTest, OneInterstitialAMinuteWhicheverNetworkServesItAndRewardedVideosAreNeverCapped) {
    initialise();
    EXPECT_EQ(networks.state()["interstitialCap"], (nlohmann::json{{"seconds", 60.0}, {"remaining", 0.0}}));
    // These two loads and the primary's are answered in the one second that loaded() steps, so
    // three ads are ready before the first show.
    secondary.load("video", listener);
    secondary.load("rewardedVideo", listener);
    auto primaryInterstitial = loaded(engine::PrimaryAdFormat::Interstitial);
    std::vector<std::string> primaryFailures;
    primaryInterstitial->onFailedToShow = [&](const engine::AdError& e) { primaryFailures.push_back(e.toString()); };
    listener.events.clear();

    secondary.show("video", listener);
    networks.finish(AdOutcome::Completed);
    // No frame has run since the show, so the full minute is left.
    EXPECT_DOUBLE_EQ(capLeft(), 60);
    seconds(10);
    // Ten seconds are 600 steps of 1/60 s, whose rounding errors add up, hence the tolerance.
    EXPECT_NEAR(capLeft(), 50, 1e-6);
    // The last interstitial came from the secondary network, yet the primary is refused: the two
    // share one cap.
    primaryInterstitial->show();
    EXPECT_THAT(primaryFailures, ElementsAre("FrequencyCapped (code 8): Frequency cap: the next interstitial may show in 50 s."));
    EXPECT_TRUE(primaryInterstitial->canShow()) << "a capped ad is refused, not spent";
    // The earlier show used up this placement's ad. Without a fresh one the refusal would be
    // NotReady and would say nothing about the cap.
    secondary.load("video", listener);
    seconds(1);
    secondary.show("video", listener);
    EXPECT_EQ(networks.state()["showing"], nullptr);

    auto rewarded = loaded(engine::PrimaryAdFormat::Rewarded);
    rewarded->show();
    EXPECT_EQ(networks.state()["showing"]["format"], "rewarded");
    networks.finish(AdOutcome::Completed);
    // Uses the ad loaded at the start of the test. Neither rewarded show is refused, and neither
    // restarts the minute, as the sums below depend on.
    secondary.show("rewardedVideo", listener);
    networks.finish(AdOutcome::Completed);
    EXPECT_THAT(listener.events, ElementsAre("started video", "completed video completed", "loaded video",
                                             "show failed video FrequencyCapped", "started rewardedVideo",
                                             "completed rewardedVideo completed"));

    // 12 seconds have passed since the interstitial: 10 waited, 1 for the reload and 1 inside
    // loaded(). Another 47 make 59, so the cap still holds, and the next second ends it.
    seconds(60 - 13);
    EXPECT_GT(capLeft(), 0);
    seconds(1);
    EXPECT_EQ(capLeft(), 0);
    // The same ad that was refused after ten seconds, shown without loading it again.
    primaryInterstitial->show();
    EXPECT_EQ(networks.state()["showing"]["unit"], "unit/interstitial") << "a minute after the last one";
}

TEST(InterstitialCapOptions, ACapThatIsNotATimeIsRefused) {
    engine::Engine engine;
    engine::Reachability reachability;
    // Infinity is not negative, so a check of the sign alone would accept it, and the cap would
    // then never run out.
    for (double cap : {-1.0, std::numeric_limits<double>::infinity()})
        EXPECT_THROW(engine::AdNetworks(engine, reachability, {.interstitialCapSeconds = cap}), std::invalid_argument);
}

}  // namespace
