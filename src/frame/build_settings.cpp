#include "frame/build_settings.h"

#include <toml++/toml.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace game {

namespace {

class Reader {
public:
    Reader(const toml::table& root, std::string source) : root_(root), source_(std::move(source)) {}

    std::string text(const char* table, const char* key, const std::regex& form, const char* formName) {
        const toml::node* node = find(table, key);
        auto value = node->value<std::string>();
        if (!value) fail(*node, table, key, "expected a string");
        if (!std::regex_match(*value, form)) fail(*node, table, key, std::string("expected ") + formName + ", got \"" + *value + "\"");
        return *value;
    }

    std::vector<std::string> texts(const char* table, const char* key, std::size_t count, const std::regex& form,
                                   const char* formName) {
        const toml::node* node = find(table, key);
        const toml::array* items = node->as_array();
        if (!items || items->size() != count)
            fail(*node, table, key, "expected a list of " + std::to_string(count) + " " + formName);
        std::vector<std::string> out;
        for (const toml::node& item : *items) {
            auto value = item.value<std::string>();
            if (!value || !std::regex_match(*value, form)) fail(item, table, key, std::string("expected ") + formName);
            out.push_back(*value);
        }
        return out;
    }

private:
    const toml::node* find(const char* table, const char* key) {
        const toml::table* section = root_[table].as_table();
        if (!section) throw SettingsError(source_ + ": missing table [" + table + "]");
        const toml::node* node = section->get(key);
        if (!node) throw SettingsError(source_ + ": [" + table + "] has no key '" + key + "'");
        return node;
    }

    [[noreturn]] void fail(const toml::node& node, const char* table, const char* key, const std::string& why) {
        throw SettingsError(source_ + ":" + std::to_string(node.source().begin.line) + ": [" + table + "] " + key + ": " + why);
    }

    const toml::table& root_;
    std::string source_;
};

const std::regex kHttpsAddress(R"(https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/%-]*)?)");
const std::regex kName(R"([^\x00-\x1f]{1,80})");
const std::regex kApplicationId(R"([a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+)");
const std::regex kAdUnitId(R"([a-z]+-[a-z]+-pub-[0-9]{16}/[0-9]{10})");
const std::regex kHex32(R"([0-9A-F]{32})");
const std::regex kWord(R"([A-Za-z0-9_ -]{1,64})");
const std::regex kDigits(R"([0-9]{1,12})");

}  // namespace

std::string BuildSettings::storePage(const std::string& applicationId) const {
    return store.webAddress + "/store/apps/details?id=" + applicationId;
}

BuildSettings BuildSettings::parse(const std::string& text, const std::string& sourceName) {
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        throw SettingsError(sourceName + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
    }
    Reader r(root, sourceName);
    BuildSettings s;
    s.store = {r.text("store", "web_address", kHttpsAddress, "an https:// address"),
               r.text("store", "developer_account", kName, "a name"),
               r.text("store", "privacy_policy", kHttpsAddress, "an https:// address")};
    s.app = {r.text("app", "application_id", kApplicationId, "an application id like com.maker.game"),
             r.text("app", "product_name", kName, "a name"),
             r.texts("app", "other_games", 2, kApplicationId, "application ids")};
    auto unit = [&](const char* key) { return r.text("primary_ads", key, kAdUnitId, "an ad unit id like xx-app-pub-0000000000000000/0000000000"); };
    s.primaryAds = {unit("banner"), unit("large_banner"), unit("interstitial"), unit("rewarded"),
                    unit("rewarded_interstitial"), unit("app_open"), unit("test_banner"), unit("test_interstitial"),
                    unit("test_rewarded"), unit("test_rewarded_interstitial"), unit("test_app_open"),
                    r.text("primary_ads", "test_device_id", kHex32, "32 upper-case hexadecimal digits"),
                    r.text("primary_ads", "request_keyword", kWord, "a keyword")};
    s.secondaryAds = {r.text("secondary_ads", "game_id", kDigits, "a numeric game id"),
                      r.text("secondary_ads", "interstitial_android", kWord, "a placement id"),
                      r.text("secondary_ads", "interstitial_ios", kWord, "a placement id"),
                      r.text("secondary_ads", "rewarded", kWord, "a placement id")};
    return s;
}

BuildSettings BuildSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

}  // namespace game
