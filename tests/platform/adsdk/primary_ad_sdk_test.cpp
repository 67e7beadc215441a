// The simulated primary network: latency on real time, fill per format, thread delivery, the life of a
// full-screen ad and of a banner view.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "ad_networks_fixture.h"

using engine::AdError;
using engine::AdFill;
using engine::AdOutcome;
using engine::BannerView;
using engine::FullScreenAd;
using engine::PrimaryAdFormat;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// What one load's completion received.
struct Answer {
    // Tells an answer without fill, which carries neither ad nor error, from no answer yet.
    // Without it the two would look the same.
    bool came = false;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
};

class PrimaryAdSdkTest : public AdNetworksFixture {
protected:
    // The completion keeps a reference to the answer, so the answer must outlive the load: declare
    // it in the test and step the engine until the load has come back.
    engine::PrimaryAdSdk::LoadCompletion into(Answer& answer) {
        return [&answer](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            answer = {true, std::move(ad), std::move(error)};
        };
    }

    // Moves the clock on by a full second, which covers the latency and lets the completion fire
    // while the local answer still exists. Returns null when the load failed, so callers assert on
    // the result before using it.
    std::shared_ptr<FullScreenAd> loadedRewarded() {
        Answer answer;
        primary.loadRewarded("unit/rewarded", {}, into(answer));
        seconds(1);
        EXPECT_TRUE(answer.ad) << "the rewarded ad should have loaded";
        return answer.ad;
    }

    // Records the ad's events in order.
    void listen(FullScreenAd& ad) {
        // The handlers write to the fixture's one events list, so the events of several ads, and
        // whatever a test adds itself, end up in a single order that can be compared.
        ad.onOpened = [this] { events.push_back("opened"); };
        ad.onImpression = [this] { events.push_back("impression"); };
        ad.onPaid = [this](const engine::AdValue& v) { events.push_back("paid " + v.currencyCode + " " + std::to_string(v.value)); };
        ad.onClicked = [this] { events.push_back("clicked"); };
        ad.onClosed = [this] { events.push_back("closed"); };
        ad.onFailedToShow = [this](const AdError& e) { events.push_back("failed: " + e.message()); };
    }

    std::vector<std::string> events;
};

TEST_F(PrimaryAdSdkTest, ALoadAnswersAfterTheLatencyOfRealTimeEvenWhenGameTimeStands) {
    engine.clock().setTimeScale(0);
    // Half a second passes before the request. If the latency were counted from the start of the
    // engine, the answer would come after 30 more frames and the check at 59 would catch it.
    frames(30);
    Answer answer;
    primary.loadInterstitial("unit/interstitial", {}, into(answer));
    // 59 frames of 1/60 s make about 0.983 s and the next one completes the second, so the pair of
    // checks pins the latency to the frame.
    frames(59);
    EXPECT_FALSE(answer.came) << "59 frames are less than a second";
    frames(1);
    EXPECT_TRUE(answer.came);
    EXPECT_TRUE(answer.ad && answer.ad->canShow());
    EXPECT_EQ(primary.state()["interstitial"]["requests"], 1);
}

TEST_F(PrimaryAdSdkTest, EachFormatAnswersAsItsFillWasWhenTheLoadWasRequested) {
    primary.setFill(PrimaryAdFormat::Interstitial, AdFill::NoAd);
    primary.setFill(PrimaryAdFormat::Rewarded, AdFill::Error);
    Answer interstitial, rewarded, appOpen, later;
    primary.loadInterstitial("unit/interstitial", {}, into(interstitial));
    primary.loadRewarded("unit/rewarded", {}, into(rewarded));
    primary.loadAppOpen("unit/appopen", FullScreenAd::Orientation::LandscapeLeft, {}, into(appOpen));
    primary.setFill(PrimaryAdFormat::Interstitial, AdFill::Ad);  // too late for the load on its way
    // The interstitial fill is Ad again by now, so the empty unit id alone can explain the error
    // this load receives.
    primary.loadInterstitial("", {}, into(later));
    seconds(1);

    EXPECT_TRUE(interstitial.came && !interstitial.ad && !interstitial.error) << "no fill: neither ad nor error";
    ASSERT_TRUE(rewarded.error);
    EXPECT_EQ(rewarded.error->code(), AdError::Code::Internal);
    ASSERT_TRUE(appOpen.ad);
    EXPECT_EQ(appOpen.ad->orientation(), FullScreenAd::Orientation::LandscapeLeft);
    ASSERT_TRUE(later.error) << "an empty unit id is refused whatever the fill";
    EXPECT_EQ(later.error->toString(), "InvalidRequest (code 1): The ad unit id is empty.");
}

TEST_F(PrimaryAdSdkTest, OfflineLoadsAndBannersWithoutFillFail) {
    primary.setFill(PrimaryAdFormat::Banner, AdFill::NoAd);
    auto banner = primary.createBannerView("unit/banner", BannerView::Size::Banner, BannerView::Position::Top);
    std::vector<std::string> bannerErrors;
    banner->onFailedToLoad = [&](const AdError& e) { bannerErrors.push_back(e.message()); };
    // The banner is requested while still online, and going offline afterwards does not change its
    // answer: the error stays the one for missing fill. Unlike a full-screen load, a banner
    // reports missing fill as an error.
    banner->load({});
    reachability.setReachable(false);
    Answer offline;
    primary.loadInterstitial("unit/interstitial", {}, into(offline));
    seconds(1);
    EXPECT_THAT(bannerErrors, ElementsAre("No ad to show."));
    EXPECT_FALSE(banner->visible());
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->code(), AdError::Code::Network);
}

TEST_F(PrimaryAdSdkTest, InitialisationAndAppStatesArriveOnTheNetworksThreadAndPostBackToTheMainThread) {
    std::optional<std::thread::id> initThread, postedThread;
    std::vector<std::pair<std::string, std::thread::id>> states;
    primary.initialize([&](const engine::PrimaryAdSdk::InitializationStatus&) {
        initThread = std::this_thread::get_id();
        // Called from the network's thread, this hands the work back to the main thread. It runs
        // within the same frame, as the checks after a single step require.
        primary.runOnMainThread([&] { postedThread = std::this_thread::get_id(); });
    });
    primary.onAppStateChanged([&](engine::PrimaryAdSdk::AppState state) {
        states.emplace_back(engine::PrimaryAdSdk::kAppStateNames.name(state), std::this_thread::get_id());
    });
    EXPECT_FALSE(primary.initialized());
    frames(1);
    // Both ids are read straight after the step without any waiting, so the test relies on
    // frames(1) returning only once the callback and the work it posted have run.
    ASSERT_TRUE(initThread && postedThread);
    EXPECT_NE(*initThread, mainThread);
    EXPECT_EQ(*postedThread, mainThread);
    EXPECT_TRUE(primary.initialized());

    // Pausing and resuming between two ticks must give two notices in that order. They may not
    // cancel out, although the app ends in the state it began in.
    engine.setAppPaused(true);
    engine.setAppPaused(false);
    EXPECT_TRUE(states.empty()) << "notices wait for the network's next tick";
    frames(1);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].first, "Background");
    EXPECT_EQ(states[1].first, "Foreground");
    EXPECT_NE(states[0].second, mainThread);
}

TEST_F(PrimaryAdSdkTest, AHandlerFailingOnTheNetworksThreadIsLoggedAndTheRunGoesOn) {
    std::vector<std::string> errors;
    // The sink takes lines of whatever level, and ElementsAre below wants exactly one, so any
    // other line logged during the frame would fail the test as well.
    engine.log().addSink([&](const engine::LogLine& line) { errors.push_back(line.text); });
    primary.initialize([](const engine::PrimaryAdSdk::InitializationStatus&) { throw std::runtime_error("label missing"); });
    frames(1);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("label missing")));
    // The network counts as initialised although the callback that was told so threw.
    EXPECT_TRUE(primary.initialized());
}

TEST_F(PrimaryAdSdkTest, AFullScreenAdShowsOnceUntilThePlayerEndsIt) {
    auto ad = loadedRewarded();
    ASSERT_TRUE(ad);
    listen(*ad);
    std::vector<double> rewards;
    // The reward goes into the same list as the ad's events, which lets the test prove that it
    // arrives before closed.
    ad->show([&](const engine::AdReward& r) {
        rewards.push_back(r.amount);
        events.push_back("reward");
    });
    // The ad is spent as soon as it goes on show, not when it closes.
    EXPECT_FALSE(ad->canShow());
    EXPECT_EQ(networks.state()["showing"], (nlohmann::json{{"network", "primary"}, {"format", "rewarded"}, {"unit", "unit/rewarded"}}));

    // Loading is allowed while another ad is on show; only showing is refused. This ad gets a
    // failure handler and nothing else, so its refusal is its one entry in the list.
    auto other = loadedRewarded();
    other->onFailedToShow = [&](const AdError& e) { events.push_back("other failed: " + e.message()); };
    other->show();
    EXPECT_TRUE(other->canShow()) << "a refused show leaves the ad showable";
    EXPECT_TRUE(networks.click());
    EXPECT_TRUE(networks.finish(AdOutcome::Completed));
    EXPECT_FALSE(networks.finish(AdOutcome::Completed)) << "nothing is on show any more";

    // This refusal has another reason than the one above: the screen is free again, but this ad
    // has been used up.
    ad->show();
    EXPECT_THAT(events, ElementsAre("opened", "impression", "paid USD 1250", "other failed: Another full-screen ad is on show.",
                                    "clicked", "reward", "closed", "failed: The ad has already been shown."));
    EXPECT_THAT(rewards, ElementsAre(10));
    // Just the ad that ran to an end is recorded. The two refused shows leave no trace here.
    EXPECT_EQ(networks.state()["shown"], (nlohmann::json::array({{{"network", "primary"},
                                                                   {"format", "rewarded"},
                                                                   {"unit", "unit/rewarded"},
                                                                   {"outcome", "completed"}}})));
}

// Without an explicit reward the outcome decides: completed pays, while skipped and closed do not.
// An explicit value wins over that, so closed with true gives reward then closed, and completed
// with false gives closed alone. A failed ad reports the failure and never closed.
TEST_F(PrimaryAdSdkTest, TheOutcomeDecidesRewardAndClose) {
    struct Case {
        std::string outcome;
        std::optional<bool> reward;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {"completed", std::nullopt, {"reward", "closed"}},
        {"skipped", std::nullopt, {"closed"}},
        {"closed", std::nullopt, {"closed"}},
        {"closed", true, {"reward", "closed"}},
        {"completed", false, {"closed"}},
        {"failed", std::nullopt, {"failed: The ad could not be played."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        auto ad = loadedRewarded();
        ASSERT_TRUE(ad);
        events.clear();
        listen(*ad);
        ad->show([this](const engine::AdReward&) { events.push_back("reward"); });
        // Drops opened, impression and paid, which the show has just added, so that the comparison
        // sees only what the ending caused.
        events.clear();
        EXPECT_TRUE(networks.finish(c.outcome, c.reward));
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(PrimaryAdSdkTest, ABannerShowsOnceLoadedUnlessHiddenOrDestroyed) {
    auto top = primary.createBannerView("unit/banner", BannerView::Size::Banner, BannerView::Position::Top);
    auto large = primary.createBannerView("unit/large", BannerView::Size::MediumRectangle, BannerView::Position::BottomRight);
    // Same unit and size as the view before it, but created later, so it is the one the
    // largeBanner record describes at the end.
    auto gone = primary.createBannerView("unit/large", BannerView::Size::MediumRectangle, BannerView::Position::BottomRight);
    int loaded = 0;
    for (auto* view : {top.get(), large.get(), gone.get()}) {
        // Counts across the three views. The hidden view still loads and is counted, so with the
        // destroyed one silent the total is 2.
        view->onLoaded = [&] { ++loaded; };
        view->load({});
    }
    large->hide();
    gone->destroy();
    // Destroying a second time must do nothing further.
    gone->destroy();
    seconds(1);
    EXPECT_EQ(loaded, 2) << "the destroyed view hears nothing";
    EXPECT_TRUE(top->visible());
    EXPECT_FALSE(large->visible()) << "hidden before its ad came, it stays hidden";
    nlohmann::json state = primary.state();
    EXPECT_EQ(state["banner"], (nlohmann::json{{"held", true}, {"visible", true}, {"requests", 1}}));
    // The last view created was destroyed, hence neither held nor visible, although the hidden
    // view did receive its ad. The request count belongs to the format and not to the view: two
    // loads were made, so it is 2.
    EXPECT_EQ(state["largeBanner"], (nlohmann::json{{"held", false}, {"visible", false}, {"requests", 2}}))
        << "the record follows the last view created";

    // A banner never takes the screen by loading; the tap is what puts it under showing.
    top->click();
    EXPECT_EQ(networks.state()["showing"]["format"], "banner") << "a tap opens the landing page";
}

TEST_F(PrimaryAdSdkTest, TheAdInspectorNeedsAnInitialisedNetwork) {
    std::vector<std::string> closes;
    auto record = [&](const std::optional<AdError>& e) { closes.push_back(e ? e->toString() : "ok"); };
    // Opened too early, the inspector answers with an error instead of waiting for initialisation.
    // A delayed opening would put ok in the first place too.
    primary.openAdInspector(record);
    // Lets the first answer arrive before initialize() is called, so the later state of the
    // network cannot influence it.
    frames(1);
    primary.initialize([](const engine::PrimaryAdSdk::InitializationStatus&) {});
    frames(1);
    primary.openAdInspector(record);
    frames(1);
    EXPECT_THAT(closes, ElementsAre("NotInitialized (code 7): The ad inspector needs an initialised network.", "ok"));
}

}  // namespace
