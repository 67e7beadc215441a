/*
 * Reads the keys of one TOML table and keeps track of which were asked for. The typed reads go
 * through value(), which finds the node, notes the key as taken and hands back a ContentValue that
 * checks kind and range. Faults are built from the file name, the key's line and its path, and the
 * first one raised ends the reading by an exception. Calling finish() makes sense only after the
 * last read, since it refuses whatever was not taken by then.
 */
#include "platform/content/content_table.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/quoted_value.h"

namespace engine {

namespace {

// Positions and sizes stay within a few kilometres; a format checks them against its own bounds later.
constexpr double kFar = 5000;

// Checked as a double against -5000..5000 first, and only then narrowed to float.
float coordinate(const ContentValue& value) { return static_cast<float>(value.number(-kFar, kFar)); }

Vec3 vec3Of(const ContentValue& value) {
    // Equal bounds demand exactly three items, which is what makes the fixed indexes below valid.
    // A bad second coordinate of "spawn" is reported at spawn[1].
    const std::vector<ContentValue> xyz = value.list(3, 3, "numbers [x, y, z]");
    return {coordinate(xyz[0]), coordinate(xyz[1]), coordinate(xyz[2])};
}

std::pair<float, float> pointOf(const ContentValue& value) {
    const std::vector<ContentValue> xz = value.list(2, 2, "numbers [x, z]");
    return {coordinate(xz[0]), coordinate(xz[1])};
}

}  // namespace

// Only a pointer to the table is kept: the parsed document must outlive this object, its copies
// and the values read from it.
ContentTable::ContentTable(const toml::table& table, std::string file, std::string path)
    : table_(&table), file_(std::move(file)), path_(std::move(path)) {}

bool ContentTable::has(std::string_view key) const { return table_->contains(key); }

// An empty key stands for the table itself. A key that is absent has no node to ask, so it falls
// back to the table's line too.
int ContentTable::lineOf(std::string_view key) const {
    const toml::node* node = key.empty() ? nullptr : table_->get(key);
    return static_cast<int>((node ? node->source() : table_->source()).begin.line);
}

// Key "yaw" in the table at "levels[2]" gives "levels[2].yaw"; in the root, whose path is empty,
// it gives plain "yaw" with no leading dot.
std::string ContentTable::pathOf(std::string_view key) const {
    if (key.empty()) return path_;
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

ContentFault ContentTable::fault(std::string_view key, std::string why) const {
    return {file_, lineOf(key), 0, pathOf(key), std::move(why)};
}

void ContentTable::fail(std::string_view key, std::string why) const { fault(key, std::move(why)).raise(); }

void ContentTable::require(bool holds, std::string_view key, std::string why) const {
    if (!holds) fail(key, std::move(why));
}

ContentValue ContentTable::value(std::string_view key) {
    const toml::node* node = table_->get(key);
    if (!node) fail(key, "missing");
    // Noted before the value's kind or range is checked. has() does not do this, so testing for a
    // key without reading it leaves it unknown to finish().
    taken_->emplace(key);
    return {*node, file_, pathOf(key)};
}

double ContentTable::number(std::string_view key, double min, double max, std::string_view unit) {
    return value(key).number(min, max, unit);
}

int ContentTable::whole(std::string_view key, int min, int max) { return value(key).whole(min, max); }

long long ContentTable::integer(std::string_view key, long long min, long long max) {
    return value(key).integer(min, max);
}

bool ContentTable::flag(std::string_view key) { return value(key).flag(); }

std::string ContentTable::text(std::string_view key, std::size_t maxLength) { return value(key).text(maxLength); }

std::string ContentTable::form(std::string_view key, ContentValue::Form form, std::string_view formName) {
    return value(key).form(form, formName);
}

std::string ContentTable::choice(std::string_view key, const Keys& options) { return value(key).choice(options); }

Vec3 ContentTable::vec3(std::string_view key) { return vec3Of(value(key)); }

std::pair<float, float> ContentTable::point(std::string_view key) { return pointOf(value(key)); }

std::vector<std::pair<float, float>> ContentTable::points(std::string_view key, std::size_t minCount) {
    std::vector<std::pair<float, float>> out;
    // SIZE_MAX leaves the list without an upper bound; minCount alone can refuse it.
    for (const ContentValue& item : value(key).list(minCount, SIZE_MAX, "[x, z] points")) out.push_back(pointOf(item));
    return out;
}

std::vector<Vec3> ContentTable::vec3s(std::string_view key, std::size_t minCount) {
    std::vector<Vec3> out;
    for (const ContentValue& item : value(key).list(minCount, SIZE_MAX, "[x, y, z] positions"))
        out.push_back(vec3Of(item));
    return out;
}

// The list itself may be empty, but an empty string in it is an error.
std::vector<std::string> ContentTable::names(std::string_view key) {
    std::vector<std::string> out;
    for (const ContentValue& item : value(key).list(0, SIZE_MAX, "names"))
        out.push_back(item.form([](std::string_view name) { return !name.empty(); }, "a name"));
    return out;
}

// The inner table starts its own record of taken keys, so finish() on this table does not look
// inside it; the inner one needs its own call.
ContentTable ContentTable::table(std::string_view key) { return value(key).table(); }

std::vector<ContentTable> ContentTable::tables(std::string_view key, std::size_t maxCount) {
    std::vector<ContentTable> out;
    for (const ContentValue& item : value(key).list(0, maxCount, "tables")) out.push_back(item.table());
    return out;
}

double ContentTable::number(std::string_view key, double min, double max, double otherwise) {
    // The default stands in only for an absent key: one that is present with a wrong kind or range
    // still raises. The three-argument call picks the overload with a unit, as this one has no
    // default for its last argument.
    return has(key) ? number(key, min, max) : otherwise;
}

bool ContentTable::flag(std::string_view key, bool otherwise) { return has(key) ? flag(key) : otherwise; }

std::string ContentTable::choice(std::string_view key, const Keys& options, std::string_view otherwise) {
    return has(key) ? choice(key, options) : std::string(otherwise);
}

ContentFault ContentTable::unknownKey(const toml::key& key) const {
    // Takes the line of the key itself, not of its value.
    return {file_, static_cast<int>(key.source().begin.line), 0, pathOf(shownKey(key.str())), "unknown key"};
}

std::vector<ContentFault> ContentTable::unknown(const Keys& keys) const {
    std::vector<ContentFault> out;
    for (auto&& [key, value] : *table_)
        if (std::find(keys.begin(), keys.end(), key.str()) == keys.end()) out.push_back(unknownKey(key));
    return out;
}

// The faults come in key order, so raiseFirst picks the one with the lowest line.
void ContentTable::refuseUnknown(const Keys& keys) const { ContentFault::raiseFirst(unknown(keys)); }

// If a table holds "a" and "b" and only "a" was read, "b" is raised as an unknown key.
void ContentTable::finish() const {
    std::vector<ContentFault> faults;
    for (auto&& [key, value] : *table_)
        if (!taken_->contains(key.str())) faults.push_back(unknownKey(key));
    ContentFault::raiseFirst(faults);
}

}  // namespace engine
