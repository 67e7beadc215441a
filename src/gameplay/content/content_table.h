#pragma once
// One table of a level content file as it is read: each value is taken by its key and checked for its
// kind and range, and finish() refuses any key that was never taken, so a misspelt key is an error rather
// than a value silently left at its default. Every error is a LevelContentError whose message reads
// "<file>:<line>: <field>: <why>", the field written out from the file's root (levels[2].chain[0].yaw).
// Only the level content reader includes it.
#include <toml++/toml.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/content/level_content_error.h"
#include "platform/engine/vec3.h"

namespace game {

class ContentTable {
public:
    // `field` is the table's own place ("" for a file's root).
    ContentTable(const toml::table& table, std::string file, std::string field);

    bool has(std::string_view key) const;

    // Required values.
    double number(std::string_view key, double min, double max);
    int whole(std::string_view key, int min, int max);
    bool flag(std::string_view key);
    std::string text(std::string_view key, std::size_t maxLength);
    std::string choice(std::string_view key, std::initializer_list<std::string_view> options);
    engine::Vec3 vec3(std::string_view key);
    // [x, z] on the map.
    std::pair<float, float> point(std::string_view key);
    std::vector<std::pair<float, float>> points(std::string_view key, std::size_t minCount);
    std::vector<engine::Vec3> vec3s(std::string_view key, std::size_t minCount);
    std::vector<std::string> names(std::string_view key);
    ContentTable table(std::string_view key);
    // An array of tables; `maxCount` bounds how many.
    std::vector<ContentTable> tables(std::string_view key, std::size_t maxCount);

    // Optional values, read only when present.
    double number(std::string_view key, double min, double max, double otherwise);
    bool flag(std::string_view key, bool otherwise);
    std::string choice(std::string_view key, std::initializer_list<std::string_view> options, std::string_view otherwise);

    // Throws for the first key, in file order, that no read above took.
    void finish() const;

    // The error of this table's field `key` (or of the table itself with an empty key), at the key's line
    // when it is there, else at the table's.
    [[noreturn]] void fail(std::string_view key, const std::string& why) const;
    std::string fieldOf(std::string_view key) const;
    // The line of the key's value, or the table's own when the key is empty or absent.
    int lineOf(std::string_view key) const;
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    int line() const;

private:
    const toml::node& take(std::string_view key);
    [[noreturn]] void failAt(const toml::node& node, const std::string& field, const std::string& why) const;
    double numberOf(const toml::node& node, const std::string& field, double min, double max) const;

    const toml::table* table_;
    std::string file_;
    std::string field_;
    // Shared by copies, so that a key taken through any copy of the table counts as taken.
    std::shared_ptr<std::set<std::string, std::less<>>> taken_ = std::make_shared<std::set<std::string, std::less<>>>();
};

}  // namespace game
