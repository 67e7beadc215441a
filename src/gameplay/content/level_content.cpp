/*
 * Reads one world file for each level set and one file shared by them all into a LevelContent, and
 * gives up at the first error found. The small readers each turn one table into one struct,
 * checking kinds, ranges and map bounds as they go, and load() runs them file by file. A world's
 * size is read before anything placed in it, and the shared file comes after the worlds because
 * its positions must fit the smallest. Rules that span files are checked last, so the readers keep
 * a Place for each spot such a check may have to blame. Lists that belong together are matched by
 * index alone and must grow in step.
 */
#include "gameplay/content/level_content.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <string_view>

#include "gameplay/content/outro_ground.h"
#include "gameplay/content/prop_footprint.h"
#include "platform/content/content_error.h"
#include "platform/content/content_fault.h"
#include "platform/content/content_file.h"
#include "platform/content/content_table.h"
#include "platform/engine/quoted_value.h"

namespace game {

namespace {

using engine::ContentTable;
using Options = ContentTable::Keys;
const Options kSurfaces = {"mud", "dirt", "grass", "rock", "sand", "snow"};
// Each kind here can also reach PropFootprint::radius() through checkClearOfOutros(), so a kind
// added to this list needs a footprint there too.
const Options kPropKinds = {"tree", "pine", "bush", "rock", "boulder", "fence", "barn", "hut", "tyre_stack", "hay_bale",
                            "grandstand", "flag", "sign"};
const Options kMarkerKinds = {"arrow", "sign", "flag", "cone", "light"};
const Options kCollectibleKinds = {"fuel_can", "coin", "star", "crate"};
const Options kHazardKinds = {"water", "mud_pit", "ravine", "off_track", "cliff"};
const Options kAnimalKinds = {"sheep", "cow", "goat"};
const Options kAnimalModes = {"loop", "ping_pong", "once"};
const Options kPickUpKinds = {"key", "parcel", "fuel_can", "toolbox"};

// The default limit of listOf(), used for markers and position lists as well.
constexpr std::size_t kMaxItems = 64;
// Applies to each entry of the props list on its own, to its points or its scatter count, and not
// to the world's total: 64 entries of 2000 would make 128000 props.
constexpr std::size_t kMaxProps = 2000;
constexpr double kLowest = -20, kHighest = 200;  // heights above the ground
// Limits for the full side of a goal, get_in or hazard volume, in metres.
constexpr double kMinSize = 0.5, kMaxSize = 200;

// Stream formatting drops trailing zeros, so a limit reads "0.5" in a message where std::to_string
// would give "0.500000".
std::string shown(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Where a value was read, for the checks that can only be made once every file is in.
struct Place {
    // Held with an empty reason until fail() supplies one.
    engine::ContentFault at;

    // Has to be called while the table is being read: the parsed world files are local to their
    // loop in load() and are gone when the checks across files run.
    static Place of(const ContentTable& table, std::string_view key = {}) { return {table.fault(key, "")}; }
    // Works on a copy of the stored fault, so the Place itself stays unchanged.
    [[noreturn]] void fail(std::string why) const {
        engine::ContentFault fault = at;
        fault.why = std::move(why);
        fault.raise();
    }
};

// The square a world's content must stay in.
struct Bounds {
    float reach;  // metres from the centre, along x and along z
    std::string what;
};

// Limits are inclusive: with a reach of 250, x = 250 passes and x = 250.5 is refused. The height
// is tested separately, against the same range for every world.
void checkInside(const ContentTable& table, std::string_view key, engine::Vec3 at, const Bounds& bounds) {
    if (std::fabs(at.x) > bounds.reach || std::fabs(at.z) > bounds.reach)
        table.fail(key, "[" + shown(at.x) + ", " + shown(at.z) + "] lies outside " + bounds.what + ", which reaches " +
                            shown(bounds.reach) + " m from its centre");
    if (at.y < kLowest || at.y > kHighest)
        table.fail(key, "expected a height above the ground from " + shown(kLowest) + " to " + shown(kHighest) + ", got " +
                            shown(at.y));
}

engine::Vec3 position(ContentTable& table, std::string_view key, const Bounds& bounds) {
    engine::Vec3 at = table.vec3(key);
    checkInside(table, key, at, bounds);
    return at;
}

std::vector<engine::Vec3> positions(ContentTable& table, std::string_view key, std::size_t minCount, const Bounds& bounds) {
    std::vector<engine::Vec3> out = table.vec3s(key, minCount);
    // Only a minimum is passed to vec3s(), so the upper limit is applied here, on the finished
    // list.
    if (out.size() > kMaxItems) table.fail(key, "expected a list of at most " + std::to_string(kMaxItems) + " [x, y, z] positions, got " +
                                                 std::to_string(out.size()));
    for (const engine::Vec3& at : out) checkInside(table, key, at, bounds);
    return out;
}

WorldRecipe::Point mapPoint(ContentTable& table, std::string_view key, const Bounds& bounds) {
    auto [x, z] = table.point(key);
    // The height of 0 lies within kLowest and kHighest, so in effect only x and z are tested.
    checkInside(table, key, {x, 0, z}, bounds);
    return {x, z};
}

// Sets no upper limit on the number of points; a caller that wants one checks the result, as
// prop() does.
std::vector<WorldRecipe::Point> mapPoints(ContentTable& table, std::string_view key, std::size_t minCount,
                                          const Bounds& bounds) {
    std::vector<WorldRecipe::Point> out;
    for (auto [x, z] : table.points(key, minCount)) {
        checkInside(table, key, {x, 0, z}, bounds);
        out.push_back({x, z});
    }
    return out;
}

float yaw(ContentTable& table) { return static_cast<float>(table.number("yaw", -360, 360, 0)); }

// Readers that take their table by value, like this one, read the whole of it and call finish()
// themselves. Those that take it by reference leave finish() to their caller, listOf() or load().
// Keep to this split when adding a reader, or a key is refused before it is read or an unknown key
// goes unnoticed.
ContentPose groundPose(ContentTable table, const Bounds& bounds) {
    // A braced list is evaluated from left to right, so a bad position is reported before a bad
    // yaw.
    ContentPose pose{position(table, "position", bounds), {0, yaw(table), 0}};
    table.finish();
    return pose;
}

// Within listOf() this works on a copy of the entry, and listOf() then calls finish() on its own
// one. That needs a key taken through one copy to count as taken for the other.
ContentPose cameraPose(ContentTable table, const Bounds& bounds) {
    const engine::Vec3 at = position(table, "position", bounds);
    // The limit of 89 stops the camera just short of looking straight up or down.
    ContentPose pose{at, {static_cast<float>(table.number("pitch", -89, 89, 0)), yaw(table), 0}};
    table.finish();
    return pose;
}

// The position is the centre and the size holds full sides, which inside() halves. Only the centre
// is held to the bounds: with a reach of 250, a volume 10 m wide centred at x = 249 is accepted
// though it extends to 254.
LevelCourse::Volume volume(ContentTable table, const Bounds& bounds) {
    LevelCourse::Volume v{position(table, "position", bounds), table.vec3("size")};
    // The lower limit also rules out zero and negative sides, for which the half-size test in
    // inside() would make no sense.
    for (float side : {v.size.x, v.size.y, v.size.z})
        if (side < kMinSize || side > kMaxSize)
            table.fail("size", "expected sides from " + shown(kMinSize) + " to " + shown(kMaxSize) + " m, got " + shown(side));
    table.finish();
    return v;
}

// Gives an empty list when the key is absent. Names must be unique within one list because enable
// and disable refer to markers by name. A course and the shared record are read by separate calls,
// so a name used in both is not refused here.
std::vector<CourseMarker> markers(ContentTable& table, const Bounds& bounds) {
    std::vector<CourseMarker> out;
    if (!table.has("markers")) return out;
    for (ContentTable item : table.tables("markers", kMaxItems)) {
        CourseMarker marker{item.text("name", 40), item.choice("kind", kMarkerKinds), {}};
        for (const CourseMarker& earlier : out)
            if (earlier.name == marker.name)
                item.fail("name", engine::quotedValue(marker.name) + " names another marker of this level");
        marker.pose = {position(item, "position", bounds), {0, yaw(item), 0}};
        item.finish();
        out.push_back(std::move(marker));
    }
    return out;
}

// Reads an optional array of tables, giving an empty vector when the key is absent. `read` must
// take every key an entry may have, since the entry is finished right after it returns.
template <class T, class Read>
std::vector<T> listOf(ContentTable& table, std::string_view key, Read&& read, std::size_t maxCount = kMaxItems) {
    std::vector<T> out;
    if (!table.has(key)) return out;
    for (ContentTable item : table.tables(key, maxCount)) {
        out.push_back(read(item));
        item.finish();
    }
    return out;
}

// ---- the world of a level set ----

WorldRecipe::Noise noise(ContentTable table) {
    WorldRecipe::Noise n;
    n.octaves = table.whole("octaves", 1, 8);
    n.wavelength = static_cast<float>(table.number("wavelength", 4, 2000));
    n.amplitude = static_cast<float>(table.number("amplitude", 0, 200));
    n.persistence = static_cast<float>(table.number("persistence", 0, 1));
    table.finish();
    return n;
}

WorldRecipe::Track track(ContentTable table, const Bounds& bounds) {
    WorldRecipe::Track t;
    t.points = mapPoints(table, "points", 2, bounds);
    t.width = static_cast<float>(table.number("width", 2, 60));
    t.closed = table.flag("closed");
    // Two points make an open track, but closing them would only lead back along the same line.
    if (t.closed && t.points.size() < 3) table.fail("points", "a closed track needs at least 3 points");
    t.surface = table.choice("surface", kSurfaces);
    table.finish();
    return t;
}

WorldRecipe::Prop prop(ContentTable& table, const Bounds& bounds) {
    WorldRecipe::Prop p;
    p.kind = table.choice("kind", kPropKinds);
    if (table.has("name")) p.name = table.text("name", 40);
    // The two tests are equal both when neither key is present and when both are, so this one
    // comparison refuses either mistake.
    if (table.has("at") == table.has("scatter")) table.fail("", "expected either at (points) or scatter (a count and an area)");
    if (table.has("at")) {
        p.at = mapPoints(table, "at", 1, bounds);
        if (p.at.size() > kMaxProps) table.fail("at", "expected a list of at most " + std::to_string(kMaxProps) + " [x, z] points, got " +
                                                           std::to_string(p.at.size()));
        // A name has to mean a single prop, so a named entry with three points is refused. The
        // scatter branch refuses a name outright, even with a count of 1.
        if (!p.name.empty() && p.at.size() != 1) table.fail("name", "a named prop stands at one point");
    } else {
        if (!p.name.empty()) table.fail("name", "a named prop stands at one point");
        ContentTable scatter = table.table("scatter");
        p.scatter = scatter.whole("count", 1, static_cast<int>(kMaxProps));
        p.areaMin = mapPoint(scatter, "from", bounds);
        p.areaMax = mapPoint(scatter, "to", bounds);
        // Equality is refused too, as an area from [0, 0] to [10, 0] would have no depth to
        // scatter in.
        if (p.areaMin.x >= p.areaMax.x || p.areaMin.z >= p.areaMax.z)
            scatter.fail("to", "expected the area's far corner beyond its near one (from) on both axes");
        scatter.finish();
    }
    p.yaw = yaw(table);
    p.scale = static_cast<float>(table.number("scale", 0.1, 10, 1));
    return p;
}

// `propPlaces` gets where each prop was read, by its index in the recipe.
WorldRecipe world(ContentTable table, std::vector<Place>& propPlaces) {
    WorldRecipe w;
    w.name = table.text("name", 40);
    w.size = static_cast<float>(table.number("size", 100, 2000));
    // Everything placed in the world is checked against this, so the size has to be read first. A
    // size of 500 gives a reach of 250 each way from the centre.
    const Bounds bounds{w.size / 2, "the world"};
    w.seed = table.whole("seed", 0, INT_MAX);
    w.noise = noise(table.table("noise"));
    w.hills = listOf<WorldRecipe::Hill>(table, "hills", [&](ContentTable& t) {
        return WorldRecipe::Hill{mapPoint(t, "center", bounds), static_cast<float>(t.number("radius", 1, 1000)),
                                 static_cast<float>(t.number("height", -200, 400))};
    });
    w.ramps = listOf<WorldRecipe::Ramp>(table, "ramps", [&](ContentTable& t) {
        WorldRecipe::Ramp r{mapPoint(t, "from", bounds), mapPoint(t, "to", bounds),
                            static_cast<float>(t.number("width", 2, 60)), static_cast<float>(t.number("height", 0.2, 30))};
        // Measures length over the ground, leaving the ramp's height out: from [0, 0] to [1, 1] is
        // about 1.41 m and is refused. This also rules out equal ends, which would give the ramp
        // no direction.
        if (std::hypot(r.to.x - r.from.x, r.to.z - r.from.z) < 2) t.fail("to", "expected a ramp at least 2 m long");
        return r;
    });
    w.flats = listOf<WorldRecipe::Flat>(table, "flats", [&](ContentTable& t) {
        return WorldRecipe::Flat{mapPoint(t, "center", bounds), static_cast<float>(t.number("radius", 1, 1000))};
    });
    if (table.has("track")) w.track = track(table.table("track"), bounds);
    w.baseSurface = table.choice("base_surface", kSurfaces);
    w.patches = listOf<WorldRecipe::Patch>(table, "patches", [&](ContentTable& t) {
        return WorldRecipe::Patch{t.choice("surface", kSurfaces), mapPoint(t, "center", bounds),
                                  static_cast<float>(t.number("radius", 1, 1000))};
    });
    w.props = listOf<WorldRecipe::Prop>(table, "props", [&](ContentTable& t) {
        // Added once for each entry, scattered ones included, so that propPlaces[p] goes with
        // props[p]. A scattered entry has no "at" to point to, but its place is not used, since
        // checkClearOfOutros() goes through hand-placed points only.
        propPlaces.push_back(Place::of(t, "at"));
        return prop(t, bounds);
    });
    w.freeMode = groundPose(table.table("free_mode"), bounds);
    table.finish();
    return w;
}

// ---- the courses of a level set ----

// What the checks across files need of a course.
struct CoursePlaces {
    // goal and getIn are filled in only when the course has those volumes, so use them only after
    // testing for the volume.
    Place level, goal, getIn;
};

LevelCourse::Link link(ContentTable& table, const Bounds& bounds) {
    LevelCourse::Link l;
    l.pose = {position(table, "position", bounds), {0, yaw(table), 0}};
    // The struct's own default stands in when the key is left out, so the default width is changed
    // in Link and not here.
    l.width = static_cast<float>(table.number("width", 4, 60, l.width));
    if (table.has("stones")) l.stones = positions(table, "stones", 1, bounds);
    return l;
}

LevelCourse::Collectibles collectibles(ContentTable table, const Bounds& bounds) {
    LevelCourse::Collectibles c;
    c.kind = table.choice("kind", kCollectibleKinds);
    // Read ahead of total, whose upper limit is the length of this list: five places allow a total
    // of 1 to 5.
    c.at = positions(table, "at", 1, bounds);
    // The count must reach the total exactly, and a taken one is hidden, so it cannot be more than are placed.
    c.total = table.whole("total", 1, static_cast<int>(c.at.size()));
    table.finish();
    return c;
}

LevelCourse::Animal animal(ContentTable& table, const Bounds& bounds) {
    LevelCourse::Animal a;
    a.kind = table.choice("kind", kAnimalKinds);
    a.path = positions(table, "path", 2, bounds);
    a.speed = static_cast<float>(table.number("speed", 0.1, 10, a.speed));
    a.mode = table.choice("mode", kAnimalModes, a.mode);
    return a;
}

// Checks each part by itself; whether the level can be completed depends on the shared record too,
// so load() decides that. The caller must call finish() on the table.
LevelCourse course(ContentTable& table, const Bounds& bounds, CoursePlaces& places) {
    LevelCourse c;
    places.level = Place::of(table);
    c.start = groundPose(table.table("start"), bounds);
    c.chain = listOf<LevelCourse::Link>(table, "chain", [&](ContentTable& t) { return link(t, bounds); });
    // A course without this table keeps the default Collectibles, which load() tells apart by a
    // total of 0; a total read from a file is at least 1.
    if (table.has("collectibles")) c.collectibles = collectibles(table.table("collectibles"), bounds);
    c.timeBonuses = listOf<LevelCourse::TimeBonus>(table, "time_bonuses", [&](ContentTable& t) {
        return LevelCourse::TimeBonus{position(t, "position", bounds), t.whole("seconds", 1, 600)};
    });
    if (table.has("goal")) {
        places.goal = Place::of(table, "goal");
        c.goal = volume(table.table("goal"), bounds);
    }
    c.hazards = listOf<LevelCourse::Hazard>(table, "hazards", [&](ContentTable& t) {
        std::string kind = t.choice("kind", kHazardKinds);
        LevelCourse::Volume v{position(t, "position", bounds), t.vec3("size")};
        for (float side : {v.size.x, v.size.y, v.size.z})
            if (side < kMinSize || side > kMaxSize)
                t.fail("size", "expected sides from " + shown(kMinSize) + " to " + shown(kMaxSize) + " m, got " + shown(side));
        return LevelCourse::Hazard{std::move(kind), v};
    });
    c.animals = listOf<LevelCourse::Animal>(table, "animals", [&](ContentTable& t) { return animal(t, bounds); });
    c.barriers = listOf<LevelCourse::Barrier>(table, "barriers", [&](ContentTable& t) {
        LevelCourse::Barrier b{{position(t, "position", bounds), {0, yaw(t), 0}}};
        b.width = static_cast<float>(t.number("width", 2, 60, b.width));
        return b;
    });
    c.pickups = listOf<LevelCourse::PickUp>(table, "pickups", [&](ContentTable& t) {
        return LevelCourse::PickUp{t.choice("kind", kPickUpKinds), position(t, "position", bounds)};
    });
    if (table.has("get_in")) {
        // The place is taken here because volume() returns only the numbers, and load() may later
        // have to report that this volume misses the parked vehicle.
        places.getIn = Place::of(table, "get_in");
        c.getIn = volume(table.table("get_in"), bounds);
    }
    c.markers = markers(table, bounds);
    return c;
}

// ---- the records every level set shares ----

struct RecordPlaces {
    Place level, enable, disable;
};

LevelRecord record(ContentTable& table, const Bounds& bounds, RecordPlaces& places) {
    LevelRecord r;
    places.level = Place::of(table);
    r.objective = table.text("objective", 200);
    r.time = table.whole("time", 1, 3600);
    r.onFoot = table.flag("on_foot", false);
    // A character may be given for any level but is required only for one that starts on foot, so
    // on_foot has to be read first.
    if (table.has("character")) r.character = groundPose(table.table("character"), bounds);
    else if (r.onFoot) table.fail("character", "missing: the level starts on foot");
    r.cameraTour = listOf<ContentPose>(table, "camera_tour", [&](ContentTable& t) { return cameraPose(t, bounds); });
    // Without this key the record keeps its default pose, which checkClearOfOutros() tests like
    // any other.
    if (table.has("outro")) r.outro = groundPose(table.table("outro"), bounds);
    r.markers = markers(table, bounds);
    places.enable = Place::of(table, "enable");
    places.disable = Place::of(table, "disable");
    if (table.has("enable")) r.enable = table.names("enable");
    if (table.has("disable")) r.disable = table.names("disable");
    return r;
}

// ---- files ----

std::vector<ContentTable> tenLevels(ContentTable& root) {
    // The limit passed here deals with too many levels, and the comparison below with too few.
    // load() relies on the exact count to use one index for a level's course in every set and for
    // its shared record.
    std::vector<ContentTable> levels = root.tables("levels", LevelContent::kLevels);
    if (levels.size() != LevelContent::kLevels)
        root.fail("levels", "expected " + std::to_string(LevelContent::kLevels) + " levels, got " + std::to_string(levels.size()));
    return levels;
}

// Looks at the map only and ignores height. Edges count as inside: a centre at x = 10 with a size
// of 4 covers 8 to 12, both included.
bool inside(const LevelCourse::Volume& v, engine::Vec3 at) {
    return std::fabs(at.x - v.position.x) <= v.size.x / 2 && std::fabs(at.z - v.position.z) <= v.size.z / 2;
}

bool names(const std::vector<CourseMarker>& markers, const std::string& name) {
    return std::any_of(markers.begin(), markers.end(), [&](const CourseMarker& m) { return m.name == name; });
}

// Scattered props keep off every outro set by themselves; one placed by hand must be placed clear of them.
void checkClearOfOutros(const WorldRecipe& world, const std::vector<Place>& propPlaces,
                        const std::vector<LevelRecord>& records, const std::string& sharedName) {
    for (std::size_t p = 0; p < world.props.size(); ++p) {
        const WorldRecipe::Prop& prop = world.props[p];
        // The footprint grows with the prop's scale, so a prop that stands clear at scale 1 can be
        // refused at scale 3.
        const float radius = PropFootprint::radius(prop.kind) * prop.scale;
        // Scattered entries have an empty list here and so drop out without a test of their own.
        for (const WorldRecipe::Point& at : prop.at)
            for (std::size_t level = 0; level < records.size(); ++level) {
                // The records serve every level set, so each prop of this world is tested against
                // the outro of each level.
                const ContentPose& outro = records[level].outro;
                const auto outroGround = OutroGround::at(outro.position, outro.euler.y);
                if (OutroGround::touches(outroGround, at.x, at.z, radius))
                    propPlaces[p].fail("the " + prop.kind + " at [" + shown(at.x) + ", " + shown(at.z) +
                                       "] stands where level " + std::to_string(level + 1) + " of " + sharedName +
                                       " puts its outro set: place one of them elsewhere");
            }
    }
}

}  // namespace

// The try block spans the whole function, so an engine::ContentError from reading or from the
// later checks leaves as a LevelContentError. Other exceptions pass through unchanged. On failure
// nothing is returned, so a caller never gets half-filled content.
LevelContent LevelContent::load(const std::filesystem::path& contentDir) try {
    const std::filesystem::path folder = contentDir / kFolder;
    LevelContent content;
    // Both arrays run parallel to content.sets: coursePlaces[s][i] belongs to level i of set s,
    // and propPlaces[s][p] to prop p of its world.
    std::array<std::vector<CoursePlaces>, kLevelSets> coursePlaces;
    std::array<std::vector<Place>, kLevelSets> propPlaces;
    // Larger than the reach of any world, which is at most 1000 for a size of 2000, so the first
    // world read replaces it.
    float smallestReach = 1e9f;
    for (int s = 0; s < kLevelSets; ++s) {
        LevelSet& set = content.sets[s];
        set.file = (folder / kWorldFiles[s]).string();
        const toml::table file = engine::ContentFile::load(folder / kWorldFiles[s]);
        ContentTable root(file, set.file, "");
        set.world = world(root.table("world"), propPlaces[s]);
        const Bounds bounds{set.world.size / 2, "the world"};
        smallestReach = std::min(smallestReach, bounds.reach);
        for (ContentTable level : tenLevels(root)) {
            // The slot is added before course() runs so that the reader can fill it in place,
            // which keeps its index equal to that of the level added next.
            coursePlaces[s].emplace_back();
            set.levels.push_back(course(level, bounds, coursePlaces[s].back()));
            level.finish();
        }
        // Comes after the world and the levels have been taken, or finish() would refuse those
        // keys themselves.
        root.finish();
    }

    const std::string sharedName = (folder / kSharedFile).string();
    const toml::table shared = engine::ContentFile::load(folder / kSharedFile);
    ContentTable root(shared, sharedName, "");
    // Shared places are used in every world, so they must fit the smallest.
    const Bounds everywhere{smallestReach, "the smallest world"};
    // With worlds of 400 and 600 the reach here is 200, so a vehicle parked at x = 250 is refused
    // although the larger world has room for it.
    content.parkedVehicle = groundPose(root.table("parked_vehicle"), everywhere);
    std::vector<RecordPlaces> recordPlaces;
    for (ContentTable level : tenLevels(root)) {
        recordPlaces.emplace_back();
        content.levels.push_back(record(level, everywhere, recordPlaces.back()));
        level.finish();
    }
    root.finish();

    // Has to wait until here, as it compares props from the world files with outros from the
    // shared file.
    for (int s = 0; s < kLevelSets; ++s)
        checkClearOfOutros(content.sets[s].world, propPlaces[s], content.levels, sharedName);
    for (int i = 0; i < kLevels; ++i) {
        const LevelRecord& record = content.levels[i];
        // One shared record is paired with the same level of every set, and it must suit them all:
        // a single course that does not fit fails the load.
        for (int s = 0; s < kLevelSets; ++s) {
            const LevelCourse& course = content.sets[s].levels[i];
            const CoursePlaces& places = coursePlaces[s][i];
            if (course.goal && !record.onFoot)
                places.goal.fail("only the character on foot can reach a goal, and this level starts in the vehicle (" +
                                 sharedName + ")");
            // A total of 0 means the course has no collectibles. A goal can count as a way to
            // finish only because the check above has already refused goals in levels that start
            // in the vehicle.
            if (course.chain.empty() && course.collectibles.total == 0 && !course.goal)
                places.level.fail("no way to complete the level: give it a chain, collectibles or (on foot) a goal");
            if (record.onFoot && !course.goal && !course.getIn)
                places.level.fail("the level starts on foot but has no get_in volume to reach the vehicle, nor a goal");
            // Applies to any course with a get_in volume, on foot or not. A volume centred at x =
            // 12 with a size of 4 just reaches a vehicle parked at x = 10, provided z fits as
            // well.
            if (course.getIn && !inside(*course.getIn, content.parkedVehicle.position))
                places.getIn.fail("does not reach the parked vehicle (" + sharedName + ")");
        }
        // A name is accepted if the shared record has such a marker. Otherwise this level must
        // have one in every set, because the record is used with each of them: a name present in
        // one world file and absent from another fails, and the message gives the file that lacks
        // it.
        auto resolve = [&](const std::vector<std::string>& wanted, const Place& place) {
            for (const std::string& name : wanted) {
                if (names(record.markers, name)) continue;
                for (int s = 0; s < kLevelSets; ++s)
                    if (!names(content.sets[s].levels[i].markers, name))
                        place.fail(engine::quotedValue(name) + " names no marker of this level here nor in " +
                                   content.sets[s].file);
            }
        };
        resolve(record.enable, recordPlaces[i].enable);
        resolve(record.disable, recordPlaces[i].disable);
        // A level that starts in the vehicle may list a name in both enable and disable. Any check
        // added below this line would be skipped for such levels.
        if (!record.onFoot) continue;
        for (const std::string& name : record.enable)
            if (std::find(record.disable.begin(), record.disable.end(), name) != record.disable.end())
                recordPlaces[i].enable.fail(engine::quotedValue(name) +
                                            " is also in disable: a level that starts on foot is set up as the "
                                            "player gets in, so it would show only after that");
    }
    return content;
} catch (const engine::ContentError& e) {
    // Only the exception type changes; the message is passed on as it was.
    throw LevelContentError(e.what());
}

}  // namespace game
