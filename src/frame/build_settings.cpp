/*
 * Turns the text of a TOML settings file into a BuildSettings, or throws a SettingsError. load()
 * reads the file and passes its text to parse(), which hands the parsed table to read(). There
 * unknown names are refused first, then the values are taken table by table, with every string put
 * through one of the form checks. A new setting therefore needs its key in kSchema, a line in
 * read() and a field in the struct.
 */
#include "frame/build_settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <string_view>

#include "platform/content/content_error.h"
#include "platform/content/content_fault.h"
#include "platform/content/content_file.h"
#include "platform/content/content_table.h"
#include "platform/content/content_value.h"

namespace game {

namespace {

// Each form is checked by hand, in one pass: a regular expression engine that recurses per character runs
// out of stack on a value a few tens of thousands of characters long.
bool allOf(std::string_view text, bool (*accepts)(char)) { return std::all_of(text.begin(), text.end(), accepts); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAlnum(char c) { return isDigit(c) || isLower(c) || (c >= 'A' && c <= 'Z'); }
bool isHostChar(char c) { return isAlnum(c) || c == '.' || c == '-'; }
bool isPathChar(char c) { return isAlnum(c) || std::string_view("._~/%-").find(c) != std::string_view::npos; }
bool isUpperHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }
bool isWordChar(char c) { return isAlnum(c) || c == '_' || c == ' ' || c == '-'; }
bool isIdChar(char c) { return isLower(c) || isDigit(c) || c == '_'; }
// The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there and
// fail the comparison.
bool isPrintable(char c) { return static_cast<unsigned char>(c) >= 0x20; }

bool hasLength(std::string_view text, std::size_t min, std::size_t max) { return text.size() >= min && text.size() <= max; }

// Splits off what comes before the first `separator`; false when there is none.
bool takeUntil(std::string_view& text, char separator, std::string_view& head) {
    // The separator itself is dropped: "xx-app" split at '-' gives the head "xx" and leaves "app".
    // When there is none, both arguments stay as they were.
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
    // Without a slash find() gives npos, which substr() would throw on; min() turns it into the
    // text's length, so the path is empty.
    std::string_view path = text.substr(std::min(text.find('/'), text.size()));
    text.remove_suffix(path.size());
    // For "host:8080/a" the path is "/a", the host "host" and the port ":8080", colon included.
    // Without a colon the host takes everything and the port is empty.
    std::string_view host = text.substr(0, text.find(':'));
    std::string_view port = text.substr(host.size());
    if (host.empty() || !allOf(host, isHostChar)) return false;
    // allOf() is true for empty text, so a lone ":" has to be caught by its length.
    if (!port.empty() && (port.size() < 2 || !allOf(port.substr(1), isDigit))) return false;
    // An empty path passes. '?' and '#' are not path characters, so an address with a query or a
    // fragment is refused.
    return allOf(path, isPathChar);
}

// The length counts bytes, not letters: a name written in two-byte UTF-8 letters can hold 40 of
// them.
bool isName(std::string_view text) { return hasLength(text, 1, 80) && allOf(text, isPrintable); }

// Two or more dot-separated parts, each a lower-case letter followed by lower-case letters, digits or '_'.
bool isApplicationId(std::string_view text) {
    std::size_t parts = 0;
    // The test is <= so that an empty last part is seen: in "com.game." the dot at 8 moves start
    // to 9, the size, and the empty part there is refused. Without a trailing dot, start ends one
    // past the size and the loop stops.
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
    // Each call eats from the front of the text, so the order is fixed; after the slash only the
    // last group of digits is left in it.
    if (!takeUntil(text, '-', network) || !takeUntil(text, '-', kind) || !takeUntil(text, '-', pub) ||
        !takeUntil(text, '/', account))
        return false;
    // The network and the kind need their own empty checks because allOf() accepts empty text; the
    // exact sizes do that for the digits.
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
    engine::ContentTable::Keys keys;
};

// These names must match the ones read() asks for: a key missing here is refused as unknown in any
// file that has it.
const TableKeys kSchema[]{
    {"store", {"web_address", "developer_account", "privacy_policy"}},
    {"app", {"application_id", "product_name", "other_games"}},
    {"primary_ads",
     {"banner", "large_banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open", "test_banner",
      "test_interstitial", "test_rewarded", "test_rewarded_interstitial", "test_app_open", "test_device_id",
      "request_keyword"}},
    {"secondary_ads", {"game_id", "interstitial_android", "interstitial_ios", "rewarded"}},
    {"simulated_ads", {"interstitial_cap_seconds"}},
};

constexpr std::string_view kApplicationId = "an application id like com.maker.game";

// Refuses the first name in the whole file that the schema does not know, before any value is read.
void refuseUnknown(engine::ContentTable& root) {
    // The table names are listed again here, so a new table goes into this list as well as into
    // kSchema.
    std::vector<engine::ContentFault> faults =
        root.unknown({"store", "app", "primary_ads", "secondary_ads", "simulated_ads"});
    for (const TableKeys& known : kSchema)
        if (root.has(known.table) && root.value(known.table).isTable()) {  // any other kind is read's to report
            std::vector<engine::ContentFault> inTable = root.table(known.table).unknown(known.keys);
            faults.insert(faults.end(), inTable.begin(), inTable.end());
        }
    // Raised only after all tables are gathered; an empty list raises nothing and reading goes on.
    engine::ContentFault::raiseFirst(faults);
}

std::vector<std::string> applicationIds(engine::ContentTable& app) {
    std::vector<std::string> out;
    // The bounds 2 and 2 ask for exactly two entries, and each must pass the same check as the
    // app's own id.
    for (const engine::ContentValue& game : app.value("other_games").list(2, 2, "application ids"))
        out.push_back(game.form(isApplicationId, kApplicationId));
    return out;
}

BuildSettings read(engine::ContentTable root) {
    refuseUnknown(root);
    BuildSettings s;
    engine::ContentTable store = root.table("store");
    // Filled by position, here and in the groups below: the order must match the members'
    // declaration. Most are strings, so two swapped values would still compile.
    s.store = {store.form("web_address", isHttpsAddress, "an https:// address"),
               store.form("developer_account", isName, "a name"),
               store.form("privacy_policy", isHttpsAddress, "an https:// address")};
    engine::ContentTable app = root.table("app");
    s.app = {app.form("application_id", isApplicationId, kApplicationId), app.form("product_name", isName, "a name"),
             applicationIds(app)};
    engine::ContentTable primary = root.table("primary_ads");
    auto unit = [&](const char* key) {
        return primary.form(key, isAdUnitId, "an ad unit id like xx-app-pub-0000000000000000/0000000000");
    };
    s.primaryAds = {unit("banner"), unit("large_banner"), unit("interstitial"), unit("rewarded"),
                    unit("rewarded_interstitial"), unit("app_open"), unit("test_banner"), unit("test_interstitial"),
                    unit("test_rewarded"), unit("test_rewarded_interstitial"), unit("test_app_open"),
                    primary.form("test_device_id", isHex32, "32 upper-case hexadecimal digits"),
                    primary.form("request_keyword", isWord, "a keyword")};
    engine::ContentTable secondary = root.table("secondary_ads");
    s.secondaryAds = {secondary.form("game_id", isDigits, "a numeric game id"),
                      secondary.form("interstitial_android", isWord, "a placement id"),
                      secondary.form("interstitial_ios", isWord, "a placement id"),
                      secondary.form("rewarded", isWord, "a placement id")};
    // At most an hour; the range starts at 0 because that value means no wait.
    s.simulatedAds = {root.table("simulated_ads").number("interstitial_cap_seconds", 0, 3600)};
    return s;
}

}  // namespace

// The id goes in without escaping, which suits ids that passed isApplicationId: they hold only
// lower-case letters, digits, '_' and dots.
std::string BuildSettings::storePage(const std::string& applicationId) const {
    return store.webAddress + "/store/apps/details?id=" + applicationId;
}

BuildSettings BuildSettings::parse(const std::string& text, const std::string& sourceName) {
    try {
        const toml::table file = engine::ContentFile::parse(text, sourceName);
        return read(engine::ContentTable(file, sourceName, ""));
    } catch (const engine::ContentError& e) {
        // The message is kept and only the type changes, so that callers can catch settings faults
        // apart from those of other content.
        throw SettingsError(e.what());
    }
}

BuildSettings BuildSettings::load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::ContentFile::read(file);
    } catch (const engine::ContentError& e) {
        throw SettingsError(e.what());
    }
    // Outside the try on purpose: parse() already throws SettingsError, which is a ContentError
    // too and would be caught and wrapped a second time.
    return parse(text, file.string());
}

}  // namespace game
