// The vehicles file: the shipped one loads as five different vehicles, and every mistake a designer can
// make in it stops the load with the file, the line and the key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/vehicle/vehicle_catalog.h"

namespace {

using engine::VehicleCatalog;
using engine::VehicleCatalogError;
using testing::HasSubstr;
using testing::StartsWith;

// Checks the vehicle catalogue by loading the shipped file and by parsing damaged copies of its
// text. The mistake tests read the file as a string, replace one piece, work out which line the
// error should name, and compare the start of the exception's message with it. Each case begins
// from a fresh copy, so one mistake cannot hide another. The pieces to replace are literal text
// from the shipped file, so an edit to those lines there must be matched in the tables here.
const std::string kShipped = std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml";

// A file that cannot be opened gives an empty string, and the table tests then stop at their check
// that the text to replace was found.
std::string shippedText() {
    std::ifstream in(kShipped);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int lineOf(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(VehicleCatalog, TheShippedVehiclesLoadInTheGamesOrderEachOfItsOwnSize) {
    VehicleCatalog catalog = VehicleCatalog::load(kShipped);
    ASSERT_EQ(catalog.designs().size(), 5u);
    // Position matters as well as presence: design(i) must be the vehicle whose key stands at i in
    // kKeys.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(catalog.design(i).key, VehicleCatalog::kKeys[static_cast<std::size_t>(i)]);
    EXPECT_EQ(catalog.design(0).price, 0) << "the truck is free";
    EXPECT_TRUE(catalog.design(0).shape.bed);
    // Sets drop duplicates, so a size of 5 means that all five entries differ.
    std::set<std::string> names;
    std::set<std::pair<float, float>> footprints;
    for (const auto& design : catalog.designs()) {
        names.insert(design.name);
        footprints.insert({design.shape.bodyLength, design.shape.bodyHeight + design.shape.cabinHeight});
        EXPECT_GT(design.handling.redlineRpm, design.handling.idleRpm) << design.key;
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(footprints.size(), 5u) << "no two share a length and height";
    // Index 5 is one past the last vehicle and must throw.
    EXPECT_THROW(catalog.design(5), std::out_of_range);
}

TEST(VehicleCatalog, EveryMistakeNamesTheFileTheLineAndTheKey) {
    struct Case {
        std::string find;     // a text of the shipped file
        std::string replace;  // what it becomes
        std::string message;  // after "<file>:<line>: "
        std::string lineAt;   // the text whose line the error names; the replacement when empty
    };
    // Only the first match in the file is replaced, so each text must occur first in the vehicle
    // its message names. The last field is needed when the error is not on the first line of the
    // replacement: an added line sits one lower, a missing key is reported at its table's header,
    // and a bed left too short is reported at the extras, not at the cabin_offset that was
    // changed.
    const std::vector<Case> cases{
        {"wheel_radius = 0.42\n", "wheel_radius = 0.42\nwheel_radiuss = 0.4\n",
         "TRUCK.shape.wheel_radiuss: unknown key", "wheel_radiuss"},
        {"grip = 1.04\n", "gripp = 1.04\n", "TRUCK.handling.gripp: unknown key", ""},
        {"price = 2000\n", "", "CAR1.price: missing", "[CAR1]"},
        {"mass = 2100\n", "mass = 0\n", "TRUCK.handling.mass: expected a number from 300 to 8000 kg, got 0", ""},
        {"grip = 1.1\n", "grip = nan\n", "CAR2.handling.grip: expected a number from 0.3 to 2.5, got nan", ""},
        {"gears = 6\n", "gears = 1\n", "CAR2.handling.gears: expected a number from 2 to 10, got 1", ""},
        {"name = \"Pipit Hatch\"\n", "name = 5\n", "CAR1.name: expected a string, got a number", ""},
        {"name = \"Pipit Hatch\"\n", "name = \"\"\n", "CAR1.name: expected one line of 1 to 40 characters", ""},
        {"price = 5000\n", "price = 50.5\n", "CAR2.price: expected a whole number, got 50.5", ""},
        {"price = 5000\n", "price = -1\n", "CAR2.price: expected a number from 0 to 1000000, got -1", ""},
        {"color = \"#2F6B3A\"\n", "color = \"green\"\n", "CAR3.color: expected a colour like \"#C0392B\"", ""},
        {"extras = [\"spoiler\"]\n", "extras = [\"spoiler\", \"turbo\"]\n",
         "CAR2.shape.extras[1]: expected one of bed, roll_bar, roll_cage, spare_wheel, spoiler, roof_rack, "
         "bull_bar, got \"turbo\"",
         ""},
        {"extras = [\"spoiler\"]\n", "extras = [\"spoiler\", \"spoiler\"]\n",
         "CAR2.shape.extras[1]: \"spoiler\" is listed twice", ""},
        {"extras = [\"spoiler\"]\n", "extras = \"spoiler\"\n",
         "CAR2.shape.extras: expected a list of words, got a string", ""},
        {"extras = [\"spoiler\"]\n", "extras = [\"roll_bar\"]\n", "CAR2.shape.extras: a roll_bar stands over the bed",
         ""},
        {"extras = [\"roll_cage\"]\n", "extras = [\"roll_cage\", \"roof_rack\"]\n",
         "CAR4.shape.extras: a roll_cage has no roof", ""},
        {"wheelbase = 2.45\n", "wheelbase = 3.9\n", "CAR1.shape.wheelbase: the wheels must stay under the body", ""},
        {"track = 1.6\n", "track = 1.45\n", "CAR1.shape.track: the wheels must not sink into the body", ""},
        {"cabin_offset = -0.55\nwindshield_run = 0.5\n", "cabin_offset = -1.2\nwindshield_run = 0.5\n",
         "CAR3.shape.cabin_offset: the cabin must stay on the body", ""},
        {"windshield_run = 0.75\n", "windshield_run = 1.2\n",
         "CAR2.shape.windshield_run: windshield_run + rear_run must leave", ""},
        {"cabin_offset = 0.6\n", "cabin_offset = 1.7\n", "TRUCK.shape.cabin_offset: the cabin must stay on the body",
         ""},
        {"cabin_offset = 0.6\n", "cabin_offset = -0.9\n",
         "TRUCK.shape.extras: a bed needs 0.8 m of body behind the cabin, got 0.7", "extras = [\"bed\""},
        {"suspension_travel = 0.4\n", "suspension_travel = [0.4]\n",
         "CAR3.handling.suspension_travel: expected a number, got a list", ""},
        {"[CAR4.handling]\n", "[CAR4.handling]\n[CAR4.handling.extra]\n", "CAR4.handling.extra: unknown key",
         "[CAR4.handling.extra]"},
        {"[CAR4]\n", "[CAR5]\nname = \"Spare\"\n\n[CAR4]\n",
         "CAR5: unknown vehicle; the vehicles are TRUCK, CAR1, CAR2, CAR3 and CAR4", "[CAR5]"},
    };
    const std::string shipped = shippedText();
    for (const Case& c : cases) {
        std::string text = shipped;
        const std::size_t at = text.find(c.find);
        // Stops the whole test, since without a match there is nothing to replace and the offsets
        // below would be meaningless.
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, c.find.size(), c.replace);
        const std::string& lineText = c.lineAt.empty() ? c.replace : c.lineAt;
        // Searched in the changed text, because a string such as "wheel_radiuss" exists only after
        // the replacement. When the replacement itself is the place, `at` still holds, as nothing
        // before it has moved.
        const std::size_t lineAt = c.lineAt.empty() ? at : text.find(lineText);
        const std::string where = "vehicles.toml:" + std::to_string(lineOf(text, lineAt)) + ": ";
        try {
            VehicleCatalog::parse(text, "vehicles.toml");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.replace;
        } catch (const VehicleCatalogError& e) {
            // Only the start is compared, so a table entry may leave out the tail of a message.
            EXPECT_THAT(e.what(), StartsWith(where + c.message)) << c.replace;
        }
    }
}

// A value or key written with escapes in the file comes back escaped, so that the error stays one line
// and shows where the odd character is.
TEST(VehicleCatalog, ABadValueIsQuotedEscapedOnOneLine) {
    struct Case {
        std::string find;     // a line of the shipped file
        std::string replace;  // as written in the file
        std::string message;  // the whole error after "vehicles.toml:<line of find>: "
    };
    const std::string printable = "CAR1.name: expected one line of 1 to 40 characters, got ";
    const std::vector<Case> cases{
        {"name = \"Pipit Hatch\"", R"(name = "Pipit\nHatch")", printable + R"("Pipit\nHatch")"},
        {"name = \"Pipit Hatch\"", R"(name = "Pipit\tHatch")", printable + R"("Pipit\tHatch")"},
        {"name = \"Pipit Hatch\"", R"(name = "\u001B[31mPipit")", printable + R"("\x1b[31mPipit")"},
        {"color = \"#E8B923\"", R"(color = "#E8\"B923")",
         R"(CAR1.color: expected a colour like "#C0392B", got "#E8\"B923")"},
        {"extras = [\"spoiler\"]", R"(extras = ["spoiler", "bed\r\n"])",
         R"(CAR2.shape.extras[1]: expected one of bed, roll_bar, roll_cage, spare_wheel, spoiler, roof_rack, )"
         R"(bull_bar, got "bed\r\n")"},
        {"extras = [\"spoiler\"]", R"(extras = ["sp\\oiler"])",
         R"(CAR2.shape.extras[0]: expected one of bed, roll_bar, roll_cage, spare_wheel, spoiler, roof_rack, )"
         R"(bull_bar, got "sp\\oiler")"},
        {"[CAR4.handling]", "[CAR4.handling]\n\"mass\\n\" = 1",
         R"(CAR4.handling."mass\n": unknown key)"},
    };
    const std::string shipped = shippedText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        std::string text = shipped;
        // The added newline makes the match run to the end of the line. It is not part of what is
        // replaced, so the line break stays.
        const std::size_t at = text.find(c.find + "\n");
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, c.find.size(), c.replace);
        const std::size_t lastLine = c.replace.rfind('\n');  // the error names the replacement's last line
        // With no line break in the replacement the error is at `at`. For the last case the break
        // follows the 15 characters of "[CAR4.handling]", so the bad key starts at at + 16, one
        // line lower.
        const std::size_t errorAt = at + (lastLine == std::string::npos ? 0 : lastLine + 1);
        const std::string where = "vehicles.toml:" + std::to_string(lineOf(text, errorAt)) + ": ";
        try {
            VehicleCatalog::parse(text, "vehicles.toml");
            ADD_FAILURE() << "accepted";
        } catch (const VehicleCatalogError& e) {
            const std::string message = e.what();
            EXPECT_THAT(message, StartsWith(where + c.message));
            // A raw newline from the file would split the message, which the prefix check alone
            // could miss if it came later.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST(VehicleCatalog, AMissingVehicleOrFileOrATomlMistakeIsNamed) {
    std::string text = shippedText();
    std::string broken = text;
    const std::size_t mass = broken.find("mass = 800\n");
    // Replaces just the word, so the line becomes "mass = = 800". The second equals sign is its
    // eighth character, which is the column expected below.
    broken.replace(mass, 4, "mass =");
    try {
        VehicleCatalog::parse(broken, "vehicles.toml");
        ADD_FAILURE() << "no error";
    } catch (const VehicleCatalogError& e) {
        EXPECT_THAT(e.what(), StartsWith("vehicles.toml:" + std::to_string(lineOf(broken, mass)) + ":8: "));
    }
    // With one argument erase removes everything from there to the end, so CAR4's header and all
    // that follows it go.
    text.erase(text.find("[CAR4]\n"));
    try {
        VehicleCatalog::parse(text, "vehicles.toml");
        ADD_FAILURE() << "no error";
    } catch (const VehicleCatalogError& e) {
        EXPECT_THAT(e.what(), StartsWith("vehicles.toml:1: CAR4: missing"));
    }
    try {
        // Goes through load, as parse is given text and never opens a file. The error carries the
        // path without a line number.
        VehicleCatalog::load("/nonexistent/vehicles.toml");
        ADD_FAILURE() << "no error";
    } catch (const VehicleCatalogError& e) {
        EXPECT_THAT(e.what(), HasSubstr("/nonexistent/vehicles.toml: cannot be read"));
    }
}

}  // namespace
