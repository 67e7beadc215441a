#pragma once
// One table of a content file as it is read: each value is taken by its key and read as a ContentValue,
// checked for its kind and range. A table refuses keys it does not know in one of two ways: up front,
// from the list of every key it may hold (refuseUnknown), or at the end, any key no read took (finish).
// Either way a misspelt key is an error rather than hiding behind a "missing" one or a default.
// A missing key is reported at the table's own line.
#include <toml++/toml.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/content_fault.h"
#include "platform/content/content_value.h"
#include "platform/engine/vec3.h"

namespace engine {

class ContentTable {
public:
    using Keys = std::vector<std::string_view>;

    // `path` is the table's own place ("" for a file's root).
    ContentTable(const toml::table& table, std::string file, std::string path);

    bool has(std::string_view key) const;
    // The value of a required key.
    ContentValue value(std::string_view key);

    // Required values.
    double number(std::string_view key, double min, double max, std::string_view unit = "");
    int whole(std::string_view key, int min, int max);
    long long integer(std::string_view key, long long min, long long max);
    bool flag(std::string_view key);
    std::string text(std::string_view key, std::size_t maxLength);
    std::string form(std::string_view key, ContentValue::Form form, std::string_view formName);
    std::string choice(std::string_view key, const Keys& options);
    // Positions and map points, each coordinate within a few kilometres.
    Vec3 vec3(std::string_view key);
    std::pair<float, float> point(std::string_view key);  // [x, z] on the map
    std::vector<std::pair<float, float>> points(std::string_view key, std::size_t minCount);
    std::vector<Vec3> vec3s(std::string_view key, std::size_t minCount);
    std::vector<std::string> names(std::string_view key);
    ContentTable table(std::string_view key);
    // A list of tables; `maxCount` bounds how many.
    std::vector<ContentTable> tables(std::string_view key, std::size_t maxCount);

    // Optional values, read only when present.
    double number(std::string_view key, double min, double max, double otherwise);
    bool flag(std::string_view key, bool otherwise);
    std::string choice(std::string_view key, const Keys& options, std::string_view otherwise);

    // The faults of the keys not among `keys`, in the table's own (sorted) order.
    std::vector<ContentFault> unknown(const Keys& keys) const;
    // Raises for the first key, in file order, not among `keys`.
    void refuseUnknown(const Keys& keys) const;
    // Raises for the first key, in file order, that no read above took.
    void finish() const;

    // The fault of this table's key (or of the table itself with an empty key), at the key's line when it
    // is there, else at the table's.
    ContentFault fault(std::string_view key, std::string why) const;
    [[noreturn]] void fail(std::string_view key, std::string why) const;
    // Reports a rule between keys, unless it holds, at the key that breaks it.
    void require(bool holds, std::string_view key, std::string why) const;
    std::string pathOf(std::string_view key) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    int lineOf(std::string_view key) const;
    ContentFault unknownKey(const toml::key& key) const;

    const toml::table* table_;
    std::string file_;
    std::string path_;
    // Shared by copies, so that a key taken through any copy of the table counts as taken.
    std::shared_ptr<std::set<std::string, std::less<>>> taken_ = std::make_shared<std::set<std::string, std::less<>>>();
};

}  // namespace engine
