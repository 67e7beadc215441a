#include "frame/build_settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/engine/quoted_value.h"

namespace game {

namespace {

// Each form is checked by hand, in one pass: a regular expression engine that recurses per character runs
// out of stack on a value a few tens of thousands of characters long.
using Form = bool (*)(std::string_view);

bool allOf(std::string_view text, bool (*accepts)(char)) { return std::all_of(text.begin(), text.end(), accepts); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAlnum(char c) { return isDigit(c) || isLower(c) || (c >= 'A' && c <= 'Z'); }
bool isHostChar(char c) { return isAlnum(c) || c == '.' || c == '-'; }
bool isPathChar(char c) { return isAlnum(c) || std::string_view("._~/%-").find(c) != std::string_view::npos; }
bool isUpperHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }
bool isWordChar(char c) { return isAlnum(c) || c == '_' || c == ' ' || c == '-'; }
bool isIdChar(char c) { return isLower(c) || isDigit(c) || c == '_'; }
bool isPrintable(char c) { return static_cast<unsigned char>(c) >= 0x20; }

bool hasLength(std::string_view text, std::size_t min, std::size_t max) { return text.size() >= min && text.size() <= max; }

// Splits off what comes before the first `separator`; false when there is none.
bool takeUntil(std::string_view& text, char separator, std::string_view& head) {
    auto at = text.find(separator);
    if (at == std::string_view::npos) return false;
    head = text.substr(0, at);
    text.remove_prefix(at + 1);
    return true;
}

// https://host[:port][/path]
bool isHttpsAddress(std::string_view text) {
    constexpr std::string_view scheme = "https://";
    if (!text.starts_with(scheme)) return false;
    text.remove_prefix(scheme.size());
    std::string_view path = text.substr(std::min(text.find('/'), text.size()));
    text.remove_suffix(path.size());
    std::string_view host = text.substr(0, text.find(':'));
    std::string_view port = text.substr(host.size());
    if (host.empty() || !allOf(host, isHostChar)) return false;
    if (!port.empty() && (port.size() < 2 || !allOf(port.substr(1), isDigit))) return false;
    return allOf(path, isPathChar);
}

bool isName(std::string_view text) { return hasLength(text, 1, 80) && allOf(text, isPrintable); }

// Two or more dot-separated parts, each a lower-case letter followed by lower-case letters, digits or '_'.
bool isApplicationId(std::string_view text) {
    std::size_t parts = 0;
    for (std::size_t start = 0; start <= text.size(); ++parts) {
        std::size_t end = std::min(text.find('.', start), text.size());
        std::string_view part = text.substr(start, end - start);
        if (part.empty() || !isLower(part.front()) || !allOf(part, isIdChar)) return false;
        start = end + 1;
    }
    return parts >= 2;
}

// network-kind-pub-<16 digits>/<10 digits>
bool isAdUnitId(std::string_view text) {
    std::string_view network, kind, pub, account;
    if (!takeUntil(text, '-', network) || !takeUntil(text, '-', kind) || !takeUntil(text, '-', pub) ||
        !takeUntil(text, '/', account))
        return false;
    return !network.empty() && allOf(network, isLower) && !kind.empty() && allOf(kind, isLower) && pub == "pub" &&
           account.size() == 16 && allOf(account, isDigit) && text.size() == 10 && allOf(text, isDigit);
}

bool isHex32(std::string_view text) { return text.size() == 32 && allOf(text, isUpperHex); }
bool isWord(std::string_view text) { return hasLength(text, 1, 64) && allOf(text, isWordChar); }
bool isDigits(std::string_view text) { return hasLength(text, 1, 12) && allOf(text, isDigit); }

// Every table the file holds and the keys each takes, so that a misspelt key or table is refused as unknown
// rather than hiding behind the "missing" error of the one it was meant to be.
struct TableKeys {
    std::string_view table;
    std::vector<std::string_view> keys;
};

const std::vector<TableKeys> kSchema{
    {"store", {"web_address", "developer_account", "privacy_policy"}},
    {"app", {"application_id", "product_name", "other_games"}},
    {"primary_ads",
     {"banner", "large_banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open", "test_banner",
      "test_interstitial", "test_rewarded", "test_rewarded_interstitial", "test_app_open", "test_device_id",
      "request_keyword"}},
    {"secondary_ads", {"game_id", "interstitial_android", "interstitial_ios", "rewarded"}},
    {"simulated_ads", {"interstitial_cap_seconds"}},
};

class Reader {
public:
    Reader(const toml::table& root, std::string source) : root_(root), source_(std::move(source)) { refuseUnknown(); }

    std::string text(const char* table, const char* key, Form form, const char* formName) {
        const toml::node* node = find(table, key);
        auto value = node->value<std::string>();
        if (!value) fail(*node, table, key, "expected a string");
        if (!form(*value))
            fail(*node, table, key, std::string("expected ") + formName + ", got " + engine::quotedValue(*value));
        return *value;
    }

    std::vector<std::string> texts(const char* table, const char* key, std::size_t count, Form form,
                                   const char* formName) {
        const toml::node* node = find(table, key);
        const toml::array* items = node->as_array();
        if (!items || items->size() != count)
            fail(*node, table, key, "expected a list of " + std::to_string(count) + " " + formName);
        std::vector<std::string> out;
        for (const toml::node& item : *items) {
            auto value = item.value<std::string>();
            if (!value || !form(*value))
                fail(item, table, key,
                     std::string("expected ") + formName + (value ? ", got " + engine::quotedValue(*value) : ""));
            out.push_back(*value);
        }
        return out;
    }

    double number(const char* table, const char* key, double min, double max) {
        const toml::node* node = find(table, key);
        auto value = node->value<double>();  // an integer reads as a number too
        if (!value || !(*value >= min && *value <= max))
            fail(*node, table, key, "expected a number from " + shortNumber(min) + " to " + shortNumber(max));
        return *value;
    }

private:
    static std::string shortNumber(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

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

    // Refuses the first name, in file order, that the schema does not know (a table keeps its keys in
    // sorted order, not the file's).
    void refuseUnknown() {
        const toml::key* first = nullptr;
        std::string place, why;
        auto unknown = [&](const toml::key& key, std::string where, const char* what) {
            if (first && first->source().begin.line <= key.source().begin.line) return;
            first = &key;
            place = std::move(where);
            why = what;
        };
        for (auto&& [name, node] : root_) {
            const std::string_view table = name.str();
            const std::string shown = engine::shownKey(table);
            auto known = std::find_if(kSchema.begin(), kSchema.end(), [&](const TableKeys& t) { return t.table == table; });
            if (known == kSchema.end()) {
                if (node.is_table()) unknown(name, "[" + shown + "]", "unknown table");
                else unknown(name, shown, "unknown key");
                continue;
            }
            if (const toml::table* section = node.as_table())  // any other kind is find()'s to report
                for (auto&& [key, value] : *section)
                    if (std::find(known->keys.begin(), known->keys.end(), key.str()) == known->keys.end())
                        unknown(key, "[" + shown + "] " + engine::shownKey(key.str()), "unknown key");
        }
        if (first)
            throw SettingsError(source_ + ":" + std::to_string(first->source().begin.line) + ": " + place + ": " + why);
    }

    const toml::table& root_;
    std::string source_;
};

}  // namespace

std::string BuildSettings::storePage(const std::string& applicationId) const {
    return store.webAddress + "/store/apps/details?id=" + applicationId;
}

BuildSettings BuildSettings::parse(const std::string& text, const std::string& sourceName) {
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        throw SettingsError(sourceName + ":" + std::to_string(e.source().begin.line) + ": " +
                            engine::oneLine(e.description()));
    }
    Reader r(root, sourceName);
    BuildSettings s;
    s.store = {r.text("store", "web_address", isHttpsAddress, "an https:// address"),
               r.text("store", "developer_account", isName, "a name"),
               r.text("store", "privacy_policy", isHttpsAddress, "an https:// address")};
    s.app = {r.text("app", "application_id", isApplicationId, "an application id like com.maker.game"),
             r.text("app", "product_name", isName, "a name"),
             r.texts("app", "other_games", 2, isApplicationId, "application ids")};
    auto unit = [&](const char* key) { return r.text("primary_ads", key, isAdUnitId, "an ad unit id like xx-app-pub-0000000000000000/0000000000"); };
    s.primaryAds = {unit("banner"), unit("large_banner"), unit("interstitial"), unit("rewarded"),
                    unit("rewarded_interstitial"), unit("app_open"), unit("test_banner"), unit("test_interstitial"),
                    unit("test_rewarded"), unit("test_rewarded_interstitial"), unit("test_app_open"),
                    r.text("primary_ads", "test_device_id", isHex32, "32 upper-case hexadecimal digits"),
                    r.text("primary_ads", "request_keyword", isWord, "a keyword")};
    s.secondaryAds = {r.text("secondary_ads", "game_id", isDigits, "a numeric game id"),
                      r.text("secondary_ads", "interstitial_android", isWord, "a placement id"),
                      r.text("secondary_ads", "interstitial_ios", isWord, "a placement id"),
                      r.text("secondary_ads", "rewarded", isWord, "a placement id")};
    s.simulatedAds = {r.number("simulated_ads", "interstitial_cap_seconds", 0, 3600)};
    return s;
}

BuildSettings BuildSettings::load(const std::filesystem::path& file) {
    auto unreadable = [&](const std::string& why) { return SettingsError(file.string() + ": cannot be read: " + why); };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) throw unreadable(error.message());
    // Opened, a folder reads as an empty file and a pipe may never end: neither is a settings file.
    if (std::filesystem::is_directory(status)) throw unreadable("it is a folder, not a settings file");
    if (!std::filesystem::is_regular_file(status)) throw unreadable("not a regular file");
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw unreadable(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw unreadable("reading it failed");
    return parse(text, file.string());
}

}  // namespace game
