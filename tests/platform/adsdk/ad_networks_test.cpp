// The driver's view of the simulated networks: the state report, and names it may get wrong.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "ad_networks_fixture.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace {

using AdNetworksTest = AdNetworksFixture;

TEST_F(AdNetworksTest, TheStateReportsBothNetworksAndTheScreen) {
    nlohmann::json state = networks.state();
    // Nothing has been shown yet, so the driver reads a JSON null rather than a missing key or an
    // empty object.
    EXPECT_EQ(state["showing"], nullptr);
    EXPECT_EQ(state["shown"], nlohmann::json::array());
    EXPECT_EQ(state["primary"]["initialized"], false);
    // The four full-screen formats report canShow, while the two banner formats below report
    // visible. Whole objects are compared, so an extra or renamed key fails the test too.
    for (const char* format : {"interstitial", "rewarded", "rewardedInterstitial", "appOpen"})
        EXPECT_EQ(state["primary"][format], (nlohmann::json{{"held", false}, {"canShow", false}, {"requests", 0}})) << format;
    for (const char* format : {"banner", "largeBanner"})
        EXPECT_EQ(state["primary"][format], (nlohmann::json{{"held", false}, {"visible", false}, {"requests", 0}})) << format;
    EXPECT_EQ(state["secondary"]["initialized"], false);
    EXPECT_EQ(state["secondary"]["isAdLoaded"], false);
    EXPECT_EQ(state["secondary"]["isRewardedAdLoaded"], false);
    EXPECT_EQ(state["secondary"]["loads"], 0);
    EXPECT_EQ(state["secondary"]["placements"]["video"]["format"], "interstitial");
    EXPECT_EQ(state["secondary"]["placements"]["rewardedVideo"]["format"], "rewarded");
}

TEST_F(AdNetworksTest, UnknownNamesAreRefusedWithTheAcceptedOnesAndChangeNothing) {
    // Taken before the bad calls and compared after them, so a refusal that had already altered
    // part of the state would show up.
    const nlohmann::json before = networks.state();
    EXPECT_THAT([&] { networks.setFill("tertiary", "banner", "ad"); },
                ThrowsMessage<std::invalid_argument>(AllOf(HasSubstr("'tertiary'"), HasSubstr("primary or secondary"))));
    // The primary network has a banner format, so this shows that format names are checked against
    // the network named first.
    EXPECT_THAT([&] { networks.setFill("secondary", "banner", "ad"); },
                ThrowsMessage<std::invalid_argument>(AllOf(HasSubstr("'banner'"), HasSubstr("interstitial or rewarded"))));
    EXPECT_THAT([&] { networks.setFill("primary", "banner", "maybe"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("ad, noad or error")));
    // Nothing is on show here, yet the name is still refused. A valid outcome at this point would
    // only return false.
    EXPECT_THAT([&] { networks.finish("won"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("completed, skipped, closed or failed")));
    EXPECT_EQ(networks.state(), before);
}

TEST_F(AdNetworksTest, TheFillOfOneFormatIsSetByName) {
    // The fill is set before load() because a request keeps the fill it was made under. The name
    // largeBanner covers views of size MediumRectangle, so the plain banner beside it must still
    // load.
    networks.setFill("primary", "largeBanner", "error");
    auto large = primary.createBannerView("unit/large", engine::BannerView::Size::MediumRectangle,
                                          engine::BannerView::Position::BottomRight);
    auto top = primary.createBannerView("unit/top", engine::BannerView::Size::Banner, engine::BannerView::Position::Top);
    large->load({});
    top->load({});
    seconds(1);
    EXPECT_FALSE(large->loaded());
    EXPECT_TRUE(top->loaded());
}

TEST(AdNetworksOptions, ALatencyThatIsNotATimeIsRefused) {
    engine::Engine engine;
    engine::Reachability reachability;
    // NaN is tried as well as a negative number because any ordered comparison with it is false,
    // so a plain test for less than zero would let it through.
    for (double latency : {-1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THAT([&] { engine::AdNetworks networks(engine, reachability, {engine::AdFill::Ad, latency}); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr("0 or more seconds")));
}

}  // namespace
