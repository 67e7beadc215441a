#pragma once
// One value of a content file, at its path from the file's root, read as the kind the file must hold
// there: each read checks the value's kind and range and raises a ContentError otherwise, naming what was
// expected and what was found ("expected a number from 0 to 3600, got 4000").
#include <toml++/toml.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_fault.h"

namespace engine {

class ContentTable;

class ContentValue {
public:
    // Tells whether a text has the form a key needs (an address, an id).
    using Form = bool (*)(std::string_view);

    ContentValue(const toml::node& node, std::string file, std::string path);

    // A number within min..max; `unit` follows the range in the error (" m" reads "from 2 to 7 m").
    double number(double min, double max, std::string_view unit = "") const;
    // A number within min..max with no fraction (120 and 120.0 alike).
    int whole(int min, int max) const;
    // A TOML integer within min..max (120 but not 120.0).
    long long integer(long long min, long long max) const;
    bool flag() const;
    // One line of 1 to maxLength bytes.
    std::string text(std::size_t maxLength) const;
    // A string that `form` accepts; `formName` says what it must be ("an https:// address").
    std::string form(Form form, std::string_view formName) const;
    std::string choice(const std::vector<std::string_view>& options) const;
    ContentTable table() const;
    // A list of minCount..maxCount items, each named <path>[<index>]; `what` names them ("tables").
    std::vector<ContentValue> list(std::size_t minCount, std::size_t maxCount, std::string_view what) const;

    // The place of this value, for a fault found with it or later: a rule between keys, a clash of files.
    ContentFault fault(std::string why) const;
    [[noreturn]] void fail(std::string why) const;
    bool isTable() const;
    const std::string& path() const { return path_; }
    int line() const;

private:
    std::string foundKind() const;

    const toml::node* node_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
