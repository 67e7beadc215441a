// The house ads as the player sees and touches them: banners where their views are visible, a card for the
// full-screen ad on show, and presses that end, tap or open ads as the ads' own views would.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/ad_networks_fixture.h"
#include "platform/present/house_ads.h"

using engine::AdOverlay;
using engine::BannerView;
using engine::FullScreenAd;
using CardKind = engine::AdOverlay::CardKind;

namespace {

// Plays the house ads against the fixture's ad networks in simulated time. A test loads ads
// through `primary`, lets seconds() or frames() bring them, and calls update() to bring the
// overlay in line with what the networks now show. A press or back key is judged by the overlay of
// the last update(), so a test updates between a change and the press that should meet it. What
// became of an ad is read from the networks' state, which also records endings the overlay no
// longer shows.
class HouseAdsTest : public AdNetworksFixture {
protected:
    static constexpr engine::Vec2 kScreen{1280, 720};

    // A primary full-screen ad of `format`, loaded and put on show.
    std::shared_ptr<FullScreenAd> onShow(const std::string& format) {
        // Filled by the callback while seconds(1) runs, so the load has to answer before this
        // function returns. An unknown format asks for nothing, which leaves this null and fails
        // the expectation below.
        std::shared_ptr<FullScreenAd> loaded;
        auto keep = [&loaded](std::shared_ptr<FullScreenAd> ad, std::optional<engine::AdError>) { loaded = std::move(ad); };
        if (format == "interstitial") primary.loadInterstitial("unit/" + format, {}, keep);
        if (format == "rewarded") primary.loadRewarded("unit/" + format, {}, keep);
        if (format == "appOpen") primary.loadAppOpen("unit/" + format, FullScreenAd::Orientation::LandscapeLeft, {}, keep);
        seconds(1);
        EXPECT_TRUE(loaded) << format << " did not load";
        // An EXPECT with a null check stands here because ASSERT macros can only be used in
        // functions returning void. The amounts add up over all the ads a test shows, not per ad.
        if (loaded) loaded->show([this](const engine::AdReward& r) { rewards += static_cast<int>(r.amount); });
        return loaded;
    }

    static std::string lowerCase(std::string text) {
        // tolower is undefined for negative values, which a plain char can hold, hence the step
        // through unsigned char.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // dump() writes the value as JSON, so a string keeps its quotes and the tests compare with
    // "\"closed\"", not "closed". At least one ad must have been shown, as back() on an empty list
    // has no answer.
    std::string lastOutcome() const { return networks.state()["shown"].back()["outcome"].dump(); }
    bool pressClose() { return ads.press(AdOverlay::closeButtonRect(kScreen).center(), kScreen); }

    // Shares the engine's clock with the networks' simulation, so a countdown moves only as the
    // test steps time.
    engine::HouseAds ads{networks, engine.clock()};
    int rewards = 0;
};

TEST_F(HouseAdsTest, BannersShowWhileTheirViewsAreVisibleAndATapOpensTheLandingPage) {
    auto top = primary.createBannerView("unit/banner", BannerView::Size::Banner, BannerView::Position::Top);
    auto large = primary.createBannerView("unit/large", BannerView::Size::MediumRectangle, BannerView::Position::BottomRight);
    top->load({});
    large->load({});
    // The left side runs first, so overlay() on the right already reads the updated overlay.
    EXPECT_FALSE(ads.update().banner || ads.overlay().mediumRect) << "nothing shows before the ads come";
    seconds(1);
    ads.update();
    EXPECT_TRUE(ads.overlay().banner && ads.overlay().mediumRect);
    // (640, 360) lies outside both the top banner and the bottom-right rectangle. The false result
    // is what leaves the press to the game.
    EXPECT_FALSE(ads.press(kScreen * 0.5f, kScreen)) << "the middle of the screen is the game's";

    large->hide();
    EXPECT_FALSE(ads.update().mediumRect);
    EXPECT_FALSE(ads.press(AdOverlay::mediumRectRect(kScreen).center(), kScreen)) << "a hidden banner takes no press";
    // The press opens the landing page, but its card appears only with the update() on the next
    // line.
    EXPECT_TRUE(ads.press(AdOverlay::bannerRect(kScreen).center(), kScreen));
    ASSERT_TRUE(ads.update().card);
    EXPECT_EQ(ads.overlay().card->kind, CardKind::LandingPage);
    EXPECT_TRUE(pressClose());
    // A landing page is recorded among the shown ads like a full-screen ad, and closing it counts
    // as "closed", not "completed".
    EXPECT_EQ(lastOutcome(), "\"closed\"");
    EXPECT_FALSE(ads.update().card);
}

// No update() is called here: the band follows the state of the banner views themselves, so a
// layout can ask for it before the overlay has caught up.
TEST_F(HouseAdsTest, TheTopBannerKeepsItsBandFromItsRequestWhileItHoldsItsPlace) {
    const float band = AdOverlay::bannerRect(kScreen).height;
    auto top = primary.createBannerView("unit/banner", BannerView::Size::Banner, BannerView::Position::Top);
    EXPECT_EQ(ads.bannerBand(kScreen), 0) << "a view not yet asked to load";
    top->load({});
    EXPECT_EQ(ads.bannerBand(kScreen), band) << "kept while the ad is on its way, so that nothing jumps when it comes";
    seconds(1);
    EXPECT_EQ(ads.bannerBand(kScreen), band);
    top->hide();
    EXPECT_EQ(ads.bannerBand(kScreen), 0);

    auto large = primary.createBannerView("unit/large", BannerView::Size::MediumRectangle, BannerView::Position::BottomRight);
    large->load({});
    EXPECT_EQ(ads.bannerBand(kScreen), 0) << "the medium rectangle keeps no band";
    // The first banner is hidden by now and the rectangle keeps no band, so only the unfilled
    // banner could still hold one.
    networks.setFill("primary", "banner", "noad");
    auto unfilled = primary.createBannerView("unit/banner", BannerView::Size::Banner, BannerView::Position::Top);
    unfilled->load({});
    seconds(1);
    EXPECT_EQ(ads.bannerBand(kScreen), 0) << "a banner that did not come gives its band back";
}

// The house creatives stand for ads that every player may see, on the first start as after many.
TEST_F(HouseAdsTest, NoCreativeSpeaksOfAnEarlierVisit) {
    auto top = primary.createBannerView("unit/banner", BannerView::Size::Banner, BannerView::Position::Top);
    auto large = primary.createBannerView("unit/large", BannerView::Size::MediumRectangle, BannerView::Position::BottomRight);
    top->load({});
    large->load({});
    seconds(1);
    ads.update();
    std::vector<std::string> texts{ads.overlay().banner->headline, ads.overlay().mediumRect->headline};
    for (const char* format : {"interstitial", "rewarded", "appOpen"}) {
        onShow(format);
        ads.update();
        texts.push_back(ads.overlay().card->headline + " " + ads.overlay().card->body);
        // Ends the ad on show so that the next format can take its place; the texts were copied
        // before this.
        networks.finish(engine::AdOutcome::Closed);
    }
    // Two banner headlines and three card texts, each searched for four phrases. The phrases are
    // in lower case, so the text is lowered first.
    for (const std::string& text : texts)
        for (const char* earlier : {"welcome back", "again", "left it", "returning"})
            EXPECT_EQ(lowerCase(text).find(earlier), std::string::npos) << text;
}

// Rewarded ads are left out because their ending depends on the countdown, which has its own test
// below.
TEST_F(HouseAdsTest, TheCloseButtonEndsEachKindOfAdAsThePlayerWould) {
    struct Case {
        std::string format;
        CardKind kind;
    };
    for (const Case& c : {Case{"interstitial", CardKind::Interstitial}, Case{"appOpen", CardKind::AppOpen}}) {
        SCOPED_TRACE(c.format);
        auto ad = onShow(c.format);
        int clicks = 0;
        ad->onClicked = [&clicks] { ++clicks; };
        ads.update();
        ASSERT_TRUE(ads.overlay().card);
        EXPECT_EQ(ads.overlay().card->kind, c.kind);
        EXPECT_FALSE(ads.overlay().card->secondsLeft) << "only rewarded ads count down";
        // A point away from the close button, so the ad is tapped but stays up for pressClose() to
        // end.
        EXPECT_TRUE(ads.press({100, 600}, kScreen)) << "the card covers the game";
        EXPECT_EQ(clicks, 1) << "a press on the card is a tap on the ad";
        EXPECT_TRUE(pressClose());
        // With no countdown to sit through, closing at once already counts as "completed"; a
        // rewarded ad closed early ends as "closed".
        EXPECT_EQ(lastOutcome(), "\"completed\"");
    }
}

TEST_F(HouseAdsTest, ARewardedAdPaysOnlyWhenClosedAfterItsCountdown) {
    onShow("rewarded");
    EXPECT_EQ(ads.update().card->secondsLeft, 5);
    // 270 frames at 60 a second are 4.5 s, leaving 0.5 s of the 5. The count rounds up, so it
    // reads 1 and the reward is not yet earned.
    frames(270);
    EXPECT_EQ(ads.update().card->secondsLeft, 1) << "4.5 s in";
    EXPECT_TRUE(pressClose());
    EXPECT_EQ(lastOutcome(), "\"closed\"");
    EXPECT_EQ(rewards, 0);

    onShow("rewarded");
    EXPECT_EQ(ads.update().card->secondsLeft, 5) << "the next ad counts from its own start";
    // The whole 5 s pass, so the count reaches 0 and the same press now pays. The total of 10 is
    // all from this ad, as the first paid nothing.
    seconds(5);
    EXPECT_EQ(ads.update().card->secondsLeft, 0);
    EXPECT_TRUE(pressClose());
    EXPECT_EQ(lastOutcome(), "\"completed\"");
    EXPECT_EQ(rewards, 10);
}

TEST_F(HouseAdsTest, TheBackKeyClosesACardAndOnlyACard) {
    EXPECT_FALSE(ads.back()) << "with no card up the key is the game's";
    onShow("rewarded");
    ads.update();
    EXPECT_TRUE(ads.back());
    EXPECT_EQ(lastOutcome(), "\"closed\"") << "before the countdown ends, as the close button would";
    EXPECT_EQ(rewards, 0);
    // The update() drops the closed card, so the back() after it finds none and leaves the key to
    // the game.
    EXPECT_FALSE(ads.update().card);
    EXPECT_FALSE(ads.back());
}

TEST_F(HouseAdsTest, APressOnACardWhoseAdHasEndedEndsNothingElse) {
    onShow("interstitial");
    auto second = onShow("interstitial");
    // Takes up the first ad's card. No update() follows until after the press, so the press meets
    // a card whose ad is already over.
    ads.update();
    // Ended elsewhere (by the driver, say), and the next ad up before the player's press is handled.
    networks.finish(engine::AdOutcome::Skipped);
    second->show();
    EXPECT_TRUE(pressClose()) << "the card the player saw still takes the press";
    EXPECT_EQ(networks.state()["showing"]["unit"], "unit/interstitial") << "the new ad is still on show";
    // Only this update() gives the second ad its card, and from then on the close button ends that
    // ad.
    EXPECT_EQ(ads.update().card->kind, CardKind::Interstitial);
    EXPECT_TRUE(pressClose());
    EXPECT_EQ(lastOutcome(), "\"completed\"");
}

}  // namespace
