// The checked content reader: every fault of a content file, whatever the format, is one line written one
// way, "<file>:<line>: <path>: <why>" with what was expected and what was found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_error.h"
#include "platform/content/content_file.h"
#include "platform/content/content_table.h"
#include "platform/content/content_value.h"
#include "support/temp_dir.h"

namespace {

using engine::ContentError;
using engine::ContentFile;
using engine::ContentTable;

// A small format: a root with a name and a [car] table, and a list of [[stops]].
void readAll(ContentTable root) {
    // Reads happen in the order written, and the first one that meets a fault throws, so a bad
    // file yields one message. The 20 is the longest name allowed; the text must also be one line,
    // which is why "Tr\nip" is refused though it is short.
    root.text("name", 20);
    ContentTable car = root.table("car");
    // Runs before the reads below, so an extra key in [car] is reported ahead of any bad value
    // there. The optional keys must be listed as well, or a file using "extras" or "tuned" would
    // be refused. Nested tables count as keys: [car.trailer] is unknown too.
    car.refuseUnknown({"mass", "gears", "colour", "extras", "tuned"});
    // The unit is appended as given, so its leading space matters: 9000 yields "from 300 to 8000
    // kg, got 9000".
    car.number("mass", 300, 8000, " kg");
    car.integer("gears", 2, 10);
    // The last argument stands in when the key is absent, which is how kGood passes without a
    // colour.
    car.choice("colour", {"red", "blue"}, "red");
    // "extras" is read only when present, since it has no fallback here. The list's count is
    // checked before its items: four valid "bed" entries fail with "at most 3 words, got 4".
    if (car.has("extras"))
        for (const engine::ContentValue& extra : car.value("extras").list(0, 3, "words")) extra.choice({"bed", "spoiler"});
    car.flag("tuned", false);
    for (ContentTable stop : root.tables("stops", 2)) {
        stop.whole("minutes", 1, 60);
        // Refuses keys that no read has taken, so it must follow every read of the stop. Called
        // before the read of "minutes", it would report that key as unknown.
        stop.finish();
    }
    // The same check for the root: "name", "car" and "stops" have been taken by now, so only a
    // stray key such as "zone" is left to report.
    root.finish();
}

const std::string kGood =
    "name = \"Trip\"\n"           // 1
    "[car]\n"                     // 2
    "mass = 1200\n"               // 3
    "gears = 5\n"                 // 4
    "[[stops]]\n"                 // 5
    "minutes = 10\n";             // 6

// Changes the first occurrence only. `from` must occur in kGood: otherwise find gives npos and
// std::string::replace throws out_of_range.
std::string replaced(const std::string& from, const std::string& to) {
    std::string text = kGood;
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(ContentReader, AGoodFileIsRead) {
    const toml::table file = ContentFile::parse(kGood, "trip.toml");
    EXPECT_NO_THROW(readAll(ContentTable(file, "trip.toml", "")));
}

TEST(ContentReader, EachFaultIsOneLineNamingTheFileTheLineThePathAndWhatWasExpectedAndFound) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // missing: at the line of the table that should hold it
        {replaced("mass = 1200\n", ""), "trip.toml:2: car.mass: missing"},
        {replaced("name = \"Trip\"\n", ""), "trip.toml:1: name: missing"},
        // wrong kind
        {replaced("mass = 1200", "mass = \"heavy\""), "trip.toml:3: car.mass: expected a number, got a string"},
        {replaced("gears = 5", "gears = 5.5"), "trip.toml:4: car.gears: expected a whole number, got 5.5"},
        {replaced("gears = 5", "gears = 5.0"), "trip.toml:4: car.gears: expected a whole number, got 5"},
        {replaced("gears = 5", "gears = 5\ntuned = 1"), "trip.toml:5: car.tuned: expected true or false, got a number"},
        {replaced("[car]\nmass = 1200\ngears = 5\n", "car = 3\n"), "trip.toml:2: car: expected a table, got a number"},
        {"stops = 1\n" + kGood.substr(0, kGood.find("[[stops]]")),
         "trip.toml:1: stops: expected a list of tables, got a number"},
        // out of range
        {replaced("mass = 1200", "mass = 9000"), "trip.toml:3: car.mass: expected a number from 300 to 8000 kg, got 9000"},
        {replaced("mass = 1200", "mass = nan"), "trip.toml:3: car.mass: expected a number from 300 to 8000 kg, got nan"},
        {replaced("gears = 5", "gears = 11"), "trip.toml:4: car.gears: expected a number from 2 to 10, got 11"},
        {replaced("minutes = 10", "minutes = 0"), "trip.toml:6: stops[0].minutes: expected a number from 1 to 60, got 0"},
        {replaced("minutes = 10", "minutes = 7.5"), "trip.toml:6: stops[0].minutes: expected a whole number, got 7.5"},
        {replaced("name = \"Trip\"", "name = \"Tr\\nip\""),
         R"(trip.toml:1: name: expected one line of 1 to 20 characters, got "Tr\nip")"},
        {replaced("gears = 5", "gears = 5\ncolour = \"green\""),
         R"(trip.toml:5: car.colour: expected one of red, blue, got "green")"},
        // lists: their count, and each item named by its index
        {replaced("gears = 5", "gears = 5\nextras = [\"bed\", \"turbo\"]"),
         R"(trip.toml:5: car.extras[1]: expected one of bed, spoiler, got "turbo")"},
        {replaced("gears = 5", "gears = 5\nextras = [\"bed\", \"bed\", \"bed\", \"bed\"]"),
         "trip.toml:5: car.extras: expected a list of at most 3 words, got 4"},
        {kGood + "[[stops]]\nminutes = 1\n[[stops]]\nminutes = 2\n",
         "trip.toml:5: stops: expected a list of at most 2 tables, got 3"},
        // unknown keys: refused up front from the table's list, or at the end when no read took them
        {replaced("gears = 5", "gears = 5\ngrip = 1"), "trip.toml:5: car.grip: unknown key"},
        {replaced("gears = 5", "gears = 5\n[car.trailer]"), "trip.toml:5: car.trailer: unknown key"},
        {replaced("minutes = 10", "minutes = 10\n\"mi\\nutes\" = 3"), R"(trip.toml:7: stops[0]."mi\nutes": unknown key)"},
        {"zone = 1\n" + kGood, "trip.toml:1: zone: unknown key"},
        // the first unknown key in the file is named, whatever the table's sorted order
        {replaced("gears = 5", "zz = 1\ngears = 5\naa = 2"), "trip.toml:4: car.zz: unknown key"},
        // bad TOML: the parser's own reason, at its line and column
        {replaced("mass = 1200", "mass = = 1200"), "trip.toml:3:8: "},
        {replaced("[car]", "[car"), "trip.toml:2:5: "},
    };
    // Parsing sits inside the try with the reading because malformed TOML already throws from
    // parse, before readAll runs. ADD_FAILURE records an accepted file and lets the remaining
    // cases go on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const toml::table file = ContentFile::parse(c.text, "trip.toml");
            readAll(ContentTable(file, "trip.toml", ""));
            ADD_FAILURE() << "accepted; expected " << c.message;
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // An expected message ending in a space marks a syntax error, where the reason after
            // the position is the TOML parser's own wording. Only the start is compared then, such
            // as "trip.toml:3:8: ".
            if (c.message.back() == ' ') {
                EXPECT_THAT(message, testing::StartsWith(c.message));
            } else {
                EXPECT_EQ(message, c.message);
            }
            // Matters most for the prefix cases, whose endings are not compared: a parser's reason
            // spread over several lines would otherwise pass.
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

TEST(ContentReader, AFileThatCannotBeReadSaysWhy) {
    TempDir dir;
    // None of these gets as far as parsing, so the messages carry a path but no line number.
    // /dev/null opens without trouble, yet is refused for being a device.
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {dir / "absent.toml", (dir / "absent.toml").string() + ": cannot be read: No such file or directory"},
        {dir.path(), dir.path().string() + ": cannot be read: it is a folder, not a file"},
        {"/dev/null", "/dev/null: cannot be read: not a regular file"},
    };
    for (const auto& c : cases) {
        try {
            ContentFile::load(c.file);
            ADD_FAILURE() << "read " << c.file;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
