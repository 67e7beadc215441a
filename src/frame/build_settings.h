#pragma once
// The settings a build is made with: the store and web addresses, the app's identity, the other games'
// ids, every ad network identifier and how the simulated networks answer. They are read from content/settings.toml at start and checked
// there, so that no script carries an address or an id of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/content_error.h"

namespace game {

// A settings file that cannot be used; the message names the file, the line and the key.
class SettingsError : public engine::ContentError {
public:
    using engine::ContentError::ContentError;
};

struct BuildSettings {
    struct Store {
        std::string webAddress;  // the store's site; an app's page is <webAddress>/store/apps/details?id=<app id>
        std::string developerAccount;
        std::string privacyPolicy;
    } store;

    struct App {
        std::string applicationId;
        std::string productName;
        std::vector<std::string> otherGames;  // application ids of the maker's two other games
    } app;

    struct PrimaryAds {
        std::string banner, largeBanner, interstitial, rewarded, rewardedInterstitial, appOpen;
        std::string testBanner, testInterstitial, testRewarded, testRewardedInterstitial, testAppOpen;
        std::string testDeviceId;
        std::string requestKeyword;
    } primaryAds;

    struct SecondaryAds {
        std::string gameId;
        std::string interstitialAndroid, interstitialIos, rewarded;
    } secondaryAds;

    // How the simulated ad networks answer the game's requests.
    struct SimulatedAds {
        double interstitialCapSeconds = 60;  // real seconds from one interstitial on show to the next; 0: none
    } simulatedAds;

    // The store page of an app by its id, built from the store's web address.
    std::string storePage(const std::string& applicationId) const;

    static BuildSettings load(const std::filesystem::path& file);
    static BuildSettings parse(const std::string& text, const std::string& sourceName);
};

}  // namespace game
