/*
 * Reads one TOML table of level content key by key and checks each value before handing it out.
 * The readers fetch their node through take, which insists on the key and records it as known;
 * they then return a plain value or throw a LevelContentError giving file, line, field and reason.
 * Nested tables become readers of their own that carry the path so far, so errors deep in a file
 * still name the full field. The caller ends with finish, which turns a key nobody asked for into
 * an error.
 */
#include "gameplay/content/content_table.h"

#include <cmath>
#include <sstream>

#include "platform/engine/quoted_value.h"

namespace game {

namespace {

// A number as an error line quotes it: whole numbers without a decimal point.
std::string shown(double value) {
    // The stream's default six significant digits apply: 5000 prints as 5000 and 2.5 as 2.5, but
    // 1234567 as 1.23457e+06.
    std::ostringstream out;
    out << value;
    return out.str();
}

const char* kindOf(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "a list";
        case toml::node_type::string: return "a string";
        case toml::node_type::integer:
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        default: return "a date or time";
    }
}

// Refuses control characters, tabs and line breaks among them. Without the unsigned cast, the
// bytes of non-ASCII UTF-8 letters would be negative where char is signed, and would be refused
// too.
bool printable(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

// Only a pointer to the table is kept, so the parsed document must outlive this reader and the
// nested readers made from it.
ContentTable::ContentTable(const toml::table& table, std::string file, std::string field)
    : table_(&table), file_(std::move(file)), field_(std::move(field)) {}

bool ContentTable::has(std::string_view key) const { return table_->contains(key); }

int ContentTable::line() const { return static_cast<int>(table_->source().begin.line); }

// An empty key means the table itself. A key that is absent also gets the table's line, so that a
// "missing" error points to where the key belongs.
int ContentTable::lineOf(std::string_view key) const {
    const toml::node* node = key.empty() ? nullptr : table_->get(key);
    return node ? static_cast<int>(node->source().begin.line) : line();
}

// Key "pos" in the table "gates[2]" gives "gates[2].pos"; at the top level, where field_ is empty,
// it gives just "pos".
std::string ContentTable::fieldOf(std::string_view key) const {
    if (key.empty()) return field_;
    return field_.empty() ? std::string(key) : field_ + "." + std::string(key);
}

void ContentTable::fail(std::string_view key, const std::string& why) const {
    throw LevelContentError(file_ + ":" + std::to_string(lineOf(key)) + ": " + fieldOf(key) + ": " + why);
}

// Takes the line from the node itself, since an item of a long list can stand many lines below its
// key.
void ContentTable::failAt(const toml::node& node, const std::string& field, const std::string& why) const {
    throw LevelContentError(file_ + ":" + std::to_string(node.source().begin.line) + ": " + field + ": " + why);
}

// fail throws, so the node is there from the next step on. Recording the key here is what keeps
// finish from calling it unknown.
const toml::node& ContentTable::take(std::string_view key) {
    const toml::node* node = table_->get(key);
    if (!node) fail(key, "missing");
    taken_->emplace(key);
    return *node;
}

double ContentTable::numberOf(const toml::node& node, const std::string& field, double min, double max) const {
    std::optional<double> value = node.value<double>();
    if (!node.is_number() || !value) failAt(node, field, std::string("expected a number, got ") + kindOf(node));
    // TOML can spell nan and inf. A nan compares false with both bounds and would slip through the
    // range test alone, hence isfinite.
    if (!std::isfinite(*value) || *value < min || *value > max)
        failAt(node, field, "expected a number from " + shown(min) + " to " + shown(max) + ", got " + shown(*value));
    return *value;
}

double ContentTable::number(std::string_view key, double min, double max) {
    return numberOf(take(key), fieldOf(key), min, max);
}

// Only an absent key gives the default, which is not checked against the range. A present but
// wrong value is still an error.
double ContentTable::number(std::string_view key, double min, double max, double otherwise) {
    return has(key) ? number(key, min, max) : otherwise;
}

int ContentTable::whole(std::string_view key, int min, int max) {
    const toml::node& node = take(key);
    // Reading as a double lets 3.0 pass as 3, while 3.5 is refused below. The range is checked
    // first, with int bounds, so the final cast always fits.
    const double value = numberOf(node, fieldOf(key), min, max);
    if (value != std::floor(value)) failAt(node, fieldOf(key), "expected a whole number, got " + shown(value));
    return static_cast<int>(value);
}

bool ContentTable::flag(std::string_view key) {
    const toml::node& node = take(key);
    if (!node.is_boolean()) failAt(node, fieldOf(key), std::string("expected true or false, got ") + kindOf(node));
    return *node.value<bool>();
}

bool ContentTable::flag(std::string_view key, bool otherwise) { return has(key) ? flag(key) : otherwise; }

std::string ContentTable::text(std::string_view key, std::size_t maxLength) {
    const toml::node& node = take(key);
    if (!node.is_string()) failAt(node, fieldOf(key), std::string("expected a string, got ") + kindOf(node));
    std::string value = *node.value<std::string>();
    // The length is counted in bytes, so a non-ASCII letter in UTF-8 uses up two or more of
    // maxLength.
    if (value.empty() || value.size() > maxLength || !printable(value))
        failAt(node, fieldOf(key), "expected one line of 1 to " + std::to_string(maxLength) + " characters, got " +
                                       engine::quotedValue(value));
    return value;
}

std::string ContentTable::choice(std::string_view key, std::initializer_list<std::string_view> options) {
    const toml::node& node = take(key);
    std::string list;
    // Built before any check because both error messages quote it.
    for (std::string_view option : options) list += (list.empty() ? "" : ", ") + std::string(option);
    std::optional<std::string> value = node.value<std::string>();
    if (!node.is_string()) failAt(node, fieldOf(key), "expected one of " + list + ", got " + kindOf(node));
    for (std::string_view option : options)
        if (*value == option) return *value;
    // No return follows, as failAt throws. The match above is exact, upper and lower case
    // included.
    failAt(node, fieldOf(key), "expected one of " + list + ", got " + engine::quotedValue(*value));
}

std::string ContentTable::choice(std::string_view key, std::initializer_list<std::string_view> options,
                                 std::string_view otherwise) {
    // The default is returned as given, without being compared with the options.
    return has(key) ? choice(key, options) : std::string(otherwise);
}

namespace {

// Positions and sizes stay within a few kilometres; the checks against a world's size come later.
constexpr double kFar = 5000;

}  // namespace

engine::Vec3 ContentTable::vec3(std::string_view key) {
    const toml::node& node = take(key);
    const toml::array* items = node.as_array();
    if (!items || items->size() != 3) failAt(node, fieldOf(key), "expected [x, y, z]");
    // Each component is checked on its own node, so an error has that component's line but the
    // name of the whole field.
    auto at = [&](std::size_t i) { return static_cast<float>(numberOf(*items->get(i), fieldOf(key), -kFar, kFar)); };
    return {at(0), at(1), at(2)};
}

// Two numbers on the ground plane, x then z; no height is read.
std::pair<float, float> ContentTable::point(std::string_view key) {
    const toml::node& node = take(key);
    const toml::array* items = node.as_array();
    if (!items || items->size() != 2) failAt(node, fieldOf(key), "expected [x, z]");
    auto at = [&](std::size_t i) { return static_cast<float>(numberOf(*items->get(i), fieldOf(key), -kFar, kFar)); };
    return {at(0), at(1)};
}

std::vector<std::pair<float, float>> ContentTable::points(std::string_view key, std::size_t minCount) {
    const toml::node& node = take(key);
    const toml::array* items = node.as_array();
    if (!items || items->size() < minCount)
        failAt(node, fieldOf(key), "expected a list of at least " + std::to_string(minCount) + " [x, z] points");
    std::vector<std::pair<float, float>> out;
    for (std::size_t i = 0; i < items->size(); ++i) {
        // Items are numbered from 0, so the third point of "path" is reported as "path[2]".
        const std::string field = fieldOf(key) + "[" + std::to_string(i) + "]";
        const toml::array* pair = items->get(i)->as_array();
        if (!pair || pair->size() != 2) failAt(*items->get(i), field, "expected [x, z]");
        out.emplace_back(static_cast<float>(numberOf(*pair->get(0), field, -kFar, kFar)),
                         static_cast<float>(numberOf(*pair->get(1), field, -kFar, kFar)));
    }
    return out;
}

// Works as points does, with a height in the middle: the list is checked for its minimum length
// first, then each item for its three numbers.
std::vector<engine::Vec3> ContentTable::vec3s(std::string_view key, std::size_t minCount) {
    const toml::node& node = take(key);
    const toml::array* items = node.as_array();
    if (!items || items->size() < minCount)
        failAt(node, fieldOf(key), "expected a list of at least " + std::to_string(minCount) + " [x, y, z] positions");
    std::vector<engine::Vec3> out;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const std::string field = fieldOf(key) + "[" + std::to_string(i) + "]";
        const toml::array* xyz = items->get(i)->as_array();
        if (!xyz || xyz->size() != 3) failAt(*items->get(i), field, "expected [x, y, z]");
        auto at = [&](std::size_t j) { return static_cast<float>(numberOf(*xyz->get(j), field, -kFar, kFar)); };
        out.push_back({at(0), at(1), at(2)});
    }
    return out;
}

std::vector<std::string> ContentTable::names(std::string_view key) {
    const toml::node& node = take(key);
    const toml::array* items = node.as_array();
    if (!items) failAt(node, fieldOf(key), "expected a list of names");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::optional<std::string> name = items->get(i)->value<std::string>();
        // For a non-string the optional may be empty, so is_string has to be tested before name is
        // dereferenced.
        if (!items->get(i)->is_string() || name->empty())
            failAt(*items->get(i), fieldOf(key) + "[" + std::to_string(i) + "]", "expected a name");
        out.push_back(*name);
    }
    return out;
}

// The inner reader is given no record of the keys taken here, and finish looks at one table's own
// keys only. The caller must therefore finish the inner reader as well.
ContentTable ContentTable::table(std::string_view key) {
    const toml::node& node = take(key);
    const toml::table* inner = node.as_table();
    if (!inner) failAt(node, fieldOf(key), std::string("expected a table, got ") + kindOf(node));
    return ContentTable(*inner, file_, fieldOf(key));
}

std::vector<ContentTable> ContentTable::tables(std::string_view key, std::size_t maxCount) {
    const toml::node& node = take(key);
    const toml::array* items = node.as_array();
    if (!items) failAt(node, fieldOf(key), std::string("expected a list of tables, got ") + kindOf(node));
    // There is a cap but no minimum: an empty list gives an empty vector.
    if (items->size() > maxCount)
        failAt(node, fieldOf(key), "expected at most " + std::to_string(maxCount) + ", got " + std::to_string(items->size()));
    std::vector<ContentTable> out;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const std::string field = fieldOf(key) + "[" + std::to_string(i) + "]";
        const toml::table* inner = items->get(i)->as_table();
        if (!inner) failAt(*items->get(i), field, std::string("expected a table, got ") + kindOf(*items->get(i)));
        out.emplace_back(*inner, file_, field);
    }
    return out;
}

// Call this after the last read. An optional key counts as known only once its reader has been
// called, because has by itself records nothing.
void ContentTable::finish() const {
    const toml::key* first = nullptr;
    for (auto&& [key, value] : *table_)
        if (!taken_->contains(key.str()) && (!first || key.source().begin.line < first->source().begin.line)) first = &key;
    if (first)
        throw LevelContentError(file_ + ":" + std::to_string(first->source().begin.line) + ": " +
                                fieldOf(engine::shownKey(first->str())) + ": unknown key");
}

}  // namespace game
