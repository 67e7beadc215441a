// The shipped levels load and make sense as a game; a bad file is refused with one line naming the file,
// the line and the field.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "gameplay/content/level_content.h"
#include "support/temp_dir.h"

namespace {

using game::LevelContent;
using game::LevelCourse;

// Loads the shipped levels through LevelContent::load and checks them as a playable game, then
// damages copies of the TOML files and checks how the loader refuses them. The content tests share
// a fixture holding the loaded content, and two measures, route and effort, that turn a course
// into numbers to compare. The error tests edit a temporary copy of the levels directory, so the
// shipped files are only read. They compare the text of the thrown LevelContentError with a line
// number counted out of the edited file, not written into the test.
const std::filesystem::path kShipped = MUDTRACK_CONTENT_DIR;

// Height is left out, so a gate standing above the ground adds nothing: (0, 5, 0) and (3, 1, 4)
// are 5 apart.
float flatDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Metres driven from the start through the gates or the collectibles in order.
float route(const LevelCourse& course) {
    std::vector<engine::Vec3> stops;
    for (const LevelCourse::Link& link : course.chain) stops.push_back(link.pose.position);
    // Gates take precedence: a course with both is measured through its chain alone. With neither,
    // as when there is just a goal to walk to, the route is 0.
    if (stops.empty()) stops = course.collectibles.at;
    float metres = 0;
    // Measured from the vehicle course's start even when the level begins on foot; effort adds the
    // walk separately.
    engine::Vec3 from = course.start.position;
    for (engine::Vec3 stop : stops) {
        metres += flatDistance(from, stop);
        from = stop;
    }
    return metres;
}

// A rough measure of how hard a level is: the drive, the walk (slow, so it counts three times), and each
// thing on the way that can fail the level or hold the vehicle up.
float effort(const LevelContent& content, int set, int level) {
    // The course belongs to one set, while the record at the same index is shared by all the sets,
    // so both are needed to judge a level.
    const LevelCourse& course = content.sets[set].levels[level];
    const game::LevelRecord& record = content.levels[level];
    float walk = 0;
    // The walk ends at the goal if the course has one, otherwise at the parked vehicle. It stays 0
    // for a level that starts in the vehicle.
    if (record.onFoot)
        walk = flatDistance(record.character.position, course.goal ? course.goal->position : content.parkedVehicle.position);
    const auto threats = course.hazards.size() + course.animals.size() + course.barriers.size();
    // A 200 m route with a 20 m walk and two threats comes to 200 + 60 + 120 = 380. Time bonuses
    // and stones do not count.
    return route(course) + 3 * walk + 60 * static_cast<float>(threats);
}

// The content is loaded in a member initialiser, and GoogleTest builds a new fixture for each
// test, so the tests share no state. If the loader refuses a shipped file, these tests fail before
// their bodies run.
class LevelContentTest : public ::testing::Test {
protected:
    LevelContent content = LevelContent::load(kShipped);
};

TEST_F(LevelContentTest, EveryLevelOfEverySetCanBeCompletedAndTheOnFootOnesReachTheVehicle) {
    // Asserted, not just expected: the loops below index these lists up to kLevels, and a shorter
    // list would be read past its end.
    ASSERT_EQ(content.levels.size(), 10u);
    for (int s = 0; s < LevelContent::kLevelSets; ++s) {
        ASSERT_EQ(content.sets[s].levels.size(), 10u);
        for (int i = 0; i < LevelContent::kLevels; ++i) {
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << i);
            const LevelCourse& course = content.sets[s].levels[i];
            const bool onFoot = content.levels[i].onFoot;
            // The three ways to finish. A goal counts on foot only, since a vehicle cannot reach
            // one.
            EXPECT_TRUE(!course.chain.empty() || course.collectibles.total > 0 || (course.goal && onFoot));
            // Fewer may be asked for than are laid out, never more: a total of 6 with five places
            // could not be collected.
            EXPECT_LE(course.collectibles.total, static_cast<int>(course.collectibles.at.size()));
            // With no goal to walk to, the player must be able to board, so the get-in volume is
            // required. Asserted because the next line dereferences it.
            if (onFoot && !course.goal) {
                ASSERT_TRUE(course.getIn);
                // Half the x size serves as a radius round the volume's centre: a volume 8 m wide
                // allows the vehicle up to 4 m away.
                EXPECT_LE(flatDistance(course.getIn->position, content.parkedVehicle.position), course.getIn->size.x / 2);
            }
        }
    }
}

// Words are gathered over all the sets together, so an item that appears in a single level of a
// single set is enough.
TEST_F(LevelContentTest, TogetherTheSetsUseEveryCourseItemAndEverySurface) {
    std::set<std::string> used;
    for (const LevelContent::LevelSet& set : content.sets) {
        for (const LevelCourse& c : set.levels) {
            if (!c.chain.empty()) used.insert("chain");
            if (std::any_of(c.chain.begin(), c.chain.end(), [](const auto& l) { return !l.stones.empty(); })) used.insert("stones");
            // Stones on the last link are noted apart from stones anywhere in the chain, so a
            // course can earn both words.
            if (!c.chain.empty() && !c.chain.back().stones.empty()) used.insert("stone trigger");
            if (c.collectibles.total > 0) used.insert("collectibles");
            if (!c.timeBonuses.empty()) used.insert("time bonuses");
            if (c.goal) used.insert("goal");
            if (!c.hazards.empty()) used.insert("hazards");
            if (!c.animals.empty()) used.insert("animals");
            if (!c.barriers.empty()) used.insert("barriers");
            if (!c.pickups.empty()) used.insert("pickups");
            if (c.getIn) used.insert("get-in");
        }
        // Base, track and patch surfaces share one prefix, so a surface counts wherever in a world
        // it lies.
        used.insert("surface " + set.world.baseSurface);
        if (set.world.track) used.insert("surface " + set.world.track->surface);
        for (const auto& patch : set.world.patches) used.insert("surface " + patch.surface);
    }
    // These words must match the inserted ones letter for letter. A new kind of item needs both an
    // insert above and an entry here.
    for (const char* kind : {"chain", "stones", "stone trigger", "collectibles", "time bonuses", "goal", "hazards",
                             "animals", "barriers", "pickups", "get-in", "surface mud", "surface dirt", "surface grass",
                             "surface rock", "surface sand", "surface snow"})
        EXPECT_TRUE(used.contains(kind)) << kind;
}

TEST_F(LevelContentTest, DifficultyRisesThroughEachSetFromAShortFirstLevel) {
    for (int s = 0; s < LevelContent::kLevelSets; ++s) {
        SCOPED_TRACE(s);
        const LevelCourse& first = content.sets[s].levels[0];
        EXPECT_LE(route(first), 150) << "the first level is a short drive";
        EXPECT_LE(first.chain.size(), 3u);
        EXPECT_TRUE(first.hazards.empty() && first.animals.empty() && first.barriers.empty());
        EXPECT_FALSE(content.levels[0].onFoot) << "free drive plays the first record, and must start in the vehicle";
        // Each level is compared with the one before it, hence the start at 1. Equal effort
        // passes; only a drop fails.
        for (int i = 1; i < LevelContent::kLevels; ++i)
            EXPECT_GE(effort(content, s, i), effort(content, s, i - 1)) << "level " << i;
    }
    // Times sit in the records shared by the sets, so one pass outside the loop covers them.
    for (int i = 1; i < LevelContent::kLevels; ++i) EXPECT_GE(content.levels[i].time, content.levels[i - 1].time);
}

TEST_F(LevelContentTest, TimesAreGenerousAndNeverReachTheHurryWindow) {
    for (int s = 0; s < LevelContent::kLevelSets; ++s)
        for (int i = 0; i < LevelContent::kLevels; ++i) {
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << i);
            const LevelCourse& course = content.sets[s].levels[i];
            // The longest countdown a player can be given: a bonus restarts it at the level time
            // plus the bonuses so far. A 120 s level with two bonuses of 30 s reaches 180.
            int most = content.levels[i].time;
            for (const auto& bonus : course.timeBonuses) most += bonus.seconds;
            EXPECT_LE(most, 650) << "the hurry warning shows from 700 s down to 650 s left";
            // Bonuses are left out here, so the level time alone must cover the drive: a 480 m
            // route needs at least 120 s.
            EXPECT_GE(content.levels[i].time, route(course) / 4) << "time for the route at a crawl of 4 m/s";
        }
}

TEST_F(LevelContentTest, EachWorldHasAFlatPadUnderTheParkedVehicleAndItsFreeDrivePoseInside) {
    for (const LevelContent::LevelSet& set : content.sets) {
        SCOPED_TRACE(set.world.name);
        const engine::Vec3 parked = content.parkedVehicle.position;
        // The pad must reach 10 m beyond the parking point: a vehicle parked 5 m from a pad's
        // centre needs a radius of at least 15. One such pad is enough.
        EXPECT_TRUE(std::any_of(set.world.flats.begin(), set.world.flats.end(), [&](const auto& flat) {
            return std::hypot(flat.center.x - parked.x, flat.center.z - parked.z) + 10 <= flat.radius;
        }));
        // The world is centred on the origin, so a size of 600 allows x and z from -300 to 300.
        EXPECT_LE(std::fabs(set.world.freeMode.position.x), set.world.size / 2);
        EXPECT_LE(std::fabs(set.world.freeMode.position.z), set.world.size / 2);
    }
}

// ---- bad files ----

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string. Both callers search the text afterwards,
    // so that shows up as a missing passage.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int lineContaining(const std::string& text, const std::string& part) {
    const auto at = text.find(part);
    // Throws instead of returning some number, which would look like the loader naming the wrong
    // line.
    if (at == std::string::npos) throw std::runtime_error("no \"" + part + "\" in the file");
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

TEST(LevelContentErrorsTest, EachBadFileIsRefusedWithOneLineNamingTheFileTheLineAndTheField) {
    struct Case {
        const char* file;
        const char* from;  // replaced, first occurrence
        const char* to;
        const char* lineOf;  // the error's line is the first holding this, in the changed file
        const char* message;  // after "<file>:<line>: "; <shared> and <world> stand for those files' paths
        int linesAfter = 0;   // the error's line is this many after that
    };
    // Each row makes one edit to one file. Searches stop at the first match, so a row's text must
    // first occur in the level its message names. An absent key has no line of its own, and text
    // such as [[levels]] repeats, so some rows find a nearby distinctive line and step from it
    // with linesAfter.
    const Case cases[] = {
        {"shared.toml", "yaw = 0 }", "yaw = 0, colour = \"red\" }", "parked_vehicle", "parked_vehicle.colour: unknown key"},
        {"shared.toml", "time = 120\n", "", "[[levels]]", "levels[0].time: missing"},
        {"shared.toml", "time = 120", "time = \"soon\"", "\"soon\"", "levels[0].time: expected a number, got a string"},
        {"shared.toml", "time = 120", "time = 90.5", "90.5", "levels[0].time: expected a whole number, got 90.5"},
        {"shared.toml", "time = 120", "time = 0", "time = 0", "levels[0].time: expected a number from 1 to 3600, got 0"},
        {"shared.toml", "on_foot = true\ncharacter = { position = [0, 0, -12], yaw = 0 }\n", "on_foot = true\n",
         "Stretch your legs", "levels[1].character: missing: the level starts on foot", -1},
        {"shared.toml", "enable = [\"ControlsSign\"]", "enable = [\"ControlsSign\", \"Bonfire\"]", "Bonfire",
         "levels[0].enable: \"Bonfire\" names no marker of this level here nor in <world>"},
        {"shared.toml", "[0, 3.5, 0] }]\ndisable", "[0, 3.5, 0] }]\nenable = [\"GetInArrow\"]\ndisable",
         "enable = [\"GetInArrow\"]",
         "levels[3].enable: \"GetInArrow\" is also in disable: a level that starts on foot is set up as the player "
         "gets in, so it would show only after that"},
        {"shared.toml", "pitch = 15", "pitch = 95", "pitch = 95",
         "levels[0].camera_tour[0].pitch: expected a number from -89 to 89, got 95"},
        {"shared.toml", "[0, 12, -40]", "[0, 12, -400]", "-400",
         "levels[0].camera_tour[0].position: [0, -400] lies outside the smallest world, which reaches 160 m from its centre"},
        {"open_country.toml", "size = 600", "size = 50", "size = 50", "world.size: expected a number from 100 to 2000, got 50"},
        {"open_country.toml", "base_surface = \"grass\"", "base_surface = \"lava\"", "lava",
         "world.base_surface: expected one of mud, dirt, grass, rock, sand, snow, got \"lava\""},
        {"open_country.toml", "total = 5,", "total = 6,", "total = 6", "levels[2].collectibles.total: expected a number from 1 to 5, got 6"},
        {"open_country.toml", "goal = { position = [30, 1, 45], size = [4, 3, 4] }\n", "", "# 1.",
         "levels[1]: no way to complete the level: give it a chain, collectibles or (on foot) a goal", 1},
        {"open_country.toml", "[[levels]]\nstart = { position = [0, 0.5, -15], yaw = 253 }\nchain", "[[levels]]\nstart = { position = [0, 0.5, -15], yaw = 253 }\nchains", "chains",
         "levels[3].chains: unknown key"},
        {"open_country.toml", "get_in = { position = [0, 1, 0], size = [8, 3, 8] }\n", "", "# 3.",
         "levels[3]: the level starts on foot but has no get_in volume to reach the vehicle, nor a goal", 1},
        {"open_country.toml", "get_in = { position = [0, 1, 0]", "get_in = { position = [30, 1, 0]", "[30, 1, 0]",
         "levels[3].get_in: does not reach the parked vehicle (<shared>)"},
        {"open_country.toml", "[[levels]]\nstart", "[[levels]]\nstart_pose = { position = [0, 0, 0] }\nstart", "start_pose",
         "levels[0].start_pose: unknown key"},
        {"dirt_track.toml", "[0, 0.5, -108]", "[0, 0.5, -400]", "-400",
         "world.free_mode.position: [0, -400] lies outside the world, which reaches 160 m from its centre"},
        {"dirt_track.toml", "[[levels]]\nstart", "[[levels]]\ngoal = { position = [0, 1, 0], size = [4, 3, 4] }\nstart", "goal =",
         "levels[0].goal: only the character on foot can reach a goal, and this level starts in the vehicle (<shared>)"},
        {"dirt_track.toml", "at = [[-20, 16]]", "at = [[18, 14]]", "[[18, 14]]",
         "world.props[6].at: the hut at [18, 14] stands where level 1 of <shared> puts its outro set: place one of "
         "them elsewhere"},
        {"mountain.toml", "mode = \"ping_pong\"", "mode = \"wander\"", "wander",
         "levels[6].animals[0].mode: expected one of loop, ping_pong, once, got \"wander\""},
        {"mountain.toml", "closed = false", "closed = 0", "closed = 0", "world.track.closed: expected true or false, got a number"},
        {"mountain.toml", "seconds = 30 }", "seconds = 30, size = 2 }", "size = 2 }", "levels[4].time_bonuses[0].size: unknown key"},
        // A bad value or key is quoted with its control characters and quotes escaped: one line, whatever it holds.
        {"shared.toml", R"(name = "ControlsSign")", R"(name = "Controls\nSign")", R"(Controls\n)",
         R"(levels[0].markers[0].name: expected one line of 1 to 40 characters, got "Controls\nSign")"},
        {"shared.toml", R"(kind = "sign")", R"(kind = "sign\t")", R"(sign\t)",
         R"(levels[0].markers[0].kind: expected one of arrow, sign, flag, cone, light, got "sign\t")"},
        {"shared.toml", R"(enable = ["ControlsSign"])", R"(enable = ["\u001B[2JControlsSign"])", "[2J",
         R"(levels[0].enable: "\x1b[2JControlsSign" names no marker of this level here nor in <world>)"},
        {"open_country.toml", R"(base_surface = "grass")", R"(base_surface = "gr\"ass")", R"(gr\")",
         R"(world.base_surface: expected one of mud, dirt, grass, rock, sand, snow, got "gr\"ass")"},
        {"shared.toml", "time = 120", "\"ti\\nme\" = 120\ntime = 120", R"(ti\nme)", R"(levels[0]."ti\nme": unknown key)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // A fresh copy for each row, so that one row's damage cannot cause the next row's error.
        TempDir dir;
        std::filesystem::copy(kShipped / "levels", dir / "levels");
        const std::filesystem::path changed = dir / "levels" / c.file;
        std::string text = readFile(changed);
        const auto at = text.find(c.from);
        // Fails when the shipped file no longer holds the passage to replace, before an unchanged
        // file is loaded and blamed on the loader. It ends the whole test, so later rows do not
        // run.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the loader opens it.
        std::ofstream(changed) << text;
        // Counted in the changed text, because an edit can add or remove lines above the one
        // reported.
        std::string expected = changed.string() + ":" + std::to_string(lineContaining(text, c.lineOf) + c.linesAfter) + ": " +
                               c.message;
        // The temporary directory's path is known only at run time, so messages that mention a
        // second file carry a placeholder, filled in here.
        for (auto [name, file] : {std::pair{"<shared>", "shared.toml"}, std::pair{"<world>", "open_country.toml"}})
            if (auto hole = expected.find(name); hole != std::string::npos)
                expected.replace(hole, std::string(name).size(), (dir / "levels" / file).string());
        try {
            LevelContent::load(dir.path());
            ADD_FAILURE() << "loaded";
        } catch (const game::LevelContentError& e) {
            // The whole message must match. An exception of another type is not caught here and
            // fails the test.
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST(LevelContentErrorsTest, AMissingFileOrATomlMistakeIsNamedToo) {
    TempDir dir;
    std::filesystem::copy(kShipped / "levels", dir / "levels");
    // The header lacks its closing bracket. The newline in front puts it on a line of its own even
    // if the file does not end with one.
    std::ofstream(dir / "levels" / "dirt_track.toml", std::ios::app) << "\n[world\n";
    try {
        LevelContent::load(dir.path());
        ADD_FAILURE() << "loaded";
    } catch (const game::LevelContentError& e) {
        const std::string text = readFile(dir / "levels" / "dirt_track.toml");
        // "[world" is six characters long, so the mistake is met at column 7, where the line ends.
        // Only the beginning is compared, which leaves the wording of the TOML mistake open. A
        // proper "[world]" header does not match the search, as its bracket comes before the
        // newline.
        EXPECT_THAT(e.what(), ::testing::StartsWith((dir / "levels" / "dirt_track.toml").string() + ":" +
                                                    std::to_string(lineContaining(text, "[world\n")) + ":7: "));
    }
    std::filesystem::remove(dir / "levels" / "mountain.toml");
    // Puts the intact file back over the damaged one, so that the absent mountain.toml is the only
    // thing wrong. Without the overwrite option the copy would fail on the existing file.
    std::filesystem::copy(kShipped / "levels" / "dirt_track.toml", dir / "levels" / "dirt_track.toml",
                          std::filesystem::copy_options::overwrite_existing);
    try {
        LevelContent::load(dir.path());
        ADD_FAILURE() << "loaded";
    } catch (const game::LevelContentError& e) {
        // No line number here: there is no text to point into, so the reason follows the path
        // directly.
        EXPECT_EQ(e.what(), (dir / "levels" / "mountain.toml").string() + ": cannot be read: No such file or directory");
    }
}

}  // namespace
