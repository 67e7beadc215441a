/*
 * Checks a single TOML node against what the caller expects and converts it to a C++ type. Reads
 * test the node's kind first, because the typed access that follows has a result only for a
 * fitting kind, then the range, length or form. A mismatch goes through fail(), which throws with
 * the value's file, line and path, so code after a check can rely on it. Tables and lists lead
 * further down: table() wraps the node as a ContentTable and list() yields one ContentValue per
 * item, both pointing into the same parsed document.
 */
#include "platform/content/content_value.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/content/content_table.h"
#include "platform/engine/quoted_value.h"

namespace engine {

namespace {

// A number as an error quotes it: whole numbers without a decimal point.
std::string shown(double value) {
    // Default stream formatting drops trailing zeros, so 120.0 reads "120" and 0.5 reads "0.5",
    // where std::to_string would give "0.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

bool oneLineOf(const std::string& text, std::size_t maxLength) {
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 character would be
    // negative there and count as control characters. Line breaks and tabs lie below 0x20 and are
    // refused.
    const bool control =
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return !text.empty() && text.size() <= maxLength && !control;
}

}  // namespace

// Does not own the node; the document it belongs to must stay alive while this value is in use.
ContentValue::ContentValue(const toml::node& node, std::string file, std::string path)
    : node_(&node), file_(std::move(file)), path_(std::move(path)) {}

bool ContentValue::isTable() const { return node_->is_table(); }

int ContentValue::line() const { return static_cast<int>(node_->source().begin.line); }

ContentFault ContentValue::fault(std::string why) const { return {file_, line(), 0, path_, std::move(why)}; }

void ContentValue::fail(std::string why) const { fault(std::move(why)).raise(); }

// Integers and floating-point numbers share one wording, so a read that tells them apart has to
// quote the number instead.
std::string ContentValue::foundKind() const {
    switch (node_->type()) {
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "a list";
        case toml::node_type::string: return "a string";
        case toml::node_type::integer:
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        default: return "a date or time";
    }
}

double ContentValue::number(double min, double max, std::string_view unit) const {
    if (!node_->is_number()) fail("expected a number, got " + foundKind());
    const double value = *node_->value<double>();  // an integer reads as a number too
    // Written as a negated "inside" test so that TOML's nan is refused: its comparisons are false,
    // and testing for value < min or value > max would let it through.
    if (!(value >= min && value <= max))
        fail("expected a number from " + shown(min) + " to " + shown(max) + std::string(unit) + ", got " + shown(value));
    return value;
}

// The range is checked before the fraction: with 1..10, 0.5 is reported as out of range and 2.5 as
// not whole. Having passed both, the value fits an int exactly.
int ContentValue::whole(int min, int max) const {
    const double value = number(min, max);
    if (value != std::floor(value)) fail("expected a whole number, got " + shown(value));
    return static_cast<int>(value);
}

// Stays in long long throughout, so large integers keep digits that a double would lose above
// 2^53.
long long ContentValue::integer(long long min, long long max) const {
    // A number such as 120.0 is quoted by its value, since "got a number" would not explain the
    // refusal.
    if (!node_->is_integer())
        fail("expected a whole number, got " + (node_->is_number() ? shown(*node_->value<double>()) : foundKind()));
    const long long value = *node_->value<long long>();
    if (value < min || value > max)
        fail("expected a number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
             std::to_string(value));
    return value;
}

bool ContentValue::flag() const {
    if (!node_->is_boolean()) fail("expected true or false, got " + foundKind());
    return *node_->value<bool>();
}

std::string ContentValue::text(std::size_t maxLength) const {
    if (!node_->is_string()) fail("expected a string, got " + foundKind());
    std::string value = *node_->value<std::string>();
    if (!oneLineOf(value, maxLength))
        fail("expected one line of 1 to " + std::to_string(maxLength) + " characters, got " + quotedValue(value));
    return value;
}

std::string ContentValue::form(Form form, std::string_view formName) const {
    const std::string expected = "expected " + std::string(formName) + ", got ";
    if (!node_->is_string()) fail(expected + foundKind());
    std::string value = *node_->value<std::string>();
    // The form is asked only once the node is known to be a string, and it sees the whole text, an
    // empty one included.
    if (!form(value)) fail(expected + quotedValue(value));
    return value;
}

std::string ContentValue::choice(const std::vector<std::string_view>& options) const {
    const std::string expected = "expected one of " + listed(options) + ", got ";
    if (!node_->is_string()) fail(expected + foundKind());
    std::string value = *node_->value<std::string>();
    // The match is exact, upper and lower case included.
    if (std::find(options.begin(), options.end(), value) == options.end()) fail(expected + quotedValue(value));
    return value;
}

ContentTable ContentValue::table() const {
    const toml::table* inner = node_->as_table();
    if (!inner) fail("expected a table, got " + foundKind());
    // The inner table carries this value's path on, so its keys are reported from the file's root.
    return ContentTable(*inner, file_, path_);
}

std::vector<ContentValue> ContentValue::list(std::size_t minCount, std::size_t maxCount, std::string_view what) const {
    const toml::array* items = node_->as_array();
    if (!items) fail("expected a list of " + std::string(what) + ", got " + foundKind());
    const std::string count = std::to_string(items->size());
    // A fixed count gets its own wording: three items asked and two found reads "a list of 3 ...,
    // got 2", not "at least 3".
    if (minCount == maxCount && items->size() != minCount)
        fail("expected a list of " + std::to_string(minCount) + " " + std::string(what) + ", got " + count);
    if (items->size() < minCount)
        fail("expected a list of at least " + std::to_string(minCount) + " " + std::string(what) + ", got " + count);
    if (items->size() > maxCount)
        fail("expected a list of at most " + std::to_string(maxCount) + " " + std::string(what) + ", got " + count);
    std::vector<ContentValue> out;
    // Items keep the file's order and count from 0, so the second item of "points" is named
    // points[1]. Their kinds are not checked here; that happens when the caller reads each one.
    for (std::size_t i = 0; i < items->size(); ++i)
        out.emplace_back(*items->get(i), file_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

}  // namespace engine
