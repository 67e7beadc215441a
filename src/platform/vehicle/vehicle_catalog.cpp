#include "platform/vehicle/vehicle_catalog.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/engine/quoted_value.h"

namespace engine {

namespace {

std::string shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string listed(std::initializer_list<std::string_view> names) {
    std::string out;
    for (std::string_view name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// One table of the file, read key by key. Every key it may hold is named up front, so that a misspelt
// key is reported as unknown rather than hiding behind a "missing" error for the key it was meant to be.
class Section {
public:
    Section(const toml::table& table, std::string path, const std::string& source,
            std::initializer_list<std::string_view> keys)
        : table_(table), path_(std::move(path)), source_(source) {
        for (auto&& [key, node] : table)
            if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
                fail(node, shownKey(key.str()), "unknown key; this table takes " + listed(keys));
    }

    const std::string& path() const { return path_; }

    float number(std::string_view key, double min, double max, std::string_view unit) {
        const toml::node& node = find(key);
        if (!node.is_number()) fail(node, key, "expected a number, got " + typeName(node));
        const double value = *node.value<double>();
        if (!(value >= min && value <= max))
            fail(node, key,
                 "must be within " + shown(min) + ".." + shown(max) + std::string(unit) + ", got " + shown(value));
        return static_cast<float>(value);
    }

    int whole(std::string_view key, std::int64_t min, std::int64_t max) {
        const toml::node& node = find(key);
        if (!node.is_integer()) fail(node, key, "expected a whole number, got " + typeName(node));
        const std::int64_t value = *node.value<std::int64_t>();
        if (value < min || value > max)
            fail(node, key,
                 "must be within " + std::to_string(min) + ".." + std::to_string(max) + ", got " +
                     std::to_string(value));
        return static_cast<int>(value);
    }

    std::string text(std::string_view key, std::size_t longest) {
        const toml::node& node = find(key);
        if (!node.is_string()) fail(node, key, "expected a string, got " + typeName(node));
        std::string value = *node.value<std::string>();
        const bool control =
            std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (value.empty() || value.size() > longest || control)
            fail(node, key,
                 "expected 1 to " + std::to_string(longest) + " printable characters, got " + quotedValue(value));
        return value;
    }

    Color color(std::string_view key) {
        const toml::node& node = find(key);
        auto value = node.value<std::string>();
        const bool form = value && value->size() == 7 && (*value)[0] == '#' &&
                          std::all_of(value->begin() + 1, value->end(),
                                      [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!form)
            fail(node, key, "expected a colour like \"#C0392B\", got " + (value ? quotedValue(*value) : typeName(node)));
        auto channel = [&](int at) {
            return static_cast<float>(std::stoi(value->substr(static_cast<std::size_t>(at), 2), nullptr, 16)) / 255;
        };
        return {channel(1), channel(3), channel(5), 1};
    }

    // An optional list of words, each one of `allowed` and none twice.
    std::vector<std::string> words(std::string_view key, std::initializer_list<std::string_view> allowed) {
        const toml::node* node = table_.get(key);
        if (!node) return {};
        const toml::array* items = node->as_array();
        if (!items) fail(*node, key, "expected a list of words, got " + typeName(*node));
        std::vector<std::string> out;
        for (const toml::node& item : *items) {
            auto word = item.value<std::string>();
            if (!word || std::find(allowed.begin(), allowed.end(), *word) == allowed.end())
                fail(item, key,
                     "expected words among " + listed(allowed) + ", got " +
                         (word ? quotedValue(*word) : typeName(item)));
            if (std::find(out.begin(), out.end(), *word) != out.end())
                fail(item, key, quotedValue(*word) + " is listed twice");
            out.push_back(*word);
        }
        return out;
    }

    Section section(std::string_view key, std::initializer_list<std::string_view> keys) {
        const toml::node& node = find(key);
        const toml::table* table = node.as_table();
        if (!table) fail(node, key, "expected a table, got " + typeName(node));
        return {*table, path_ + "." + std::string(key), source_, keys};
    }

    // Reports a rule between keys at the key that breaks it.
    void require(bool ok, std::string_view key, const std::string& why) const {
        if (ok) return;
        const toml::node* node = table_.get(key);
        fail(node ? *node : table_, key, why);
    }

    [[noreturn]] void fail(const toml::node& node, std::string_view key, const std::string& why) const {
        throw VehicleCatalogError(source_ + ":" + std::to_string(node.source().begin.line) + ": [" + path_ + "] " +
                                  std::string(key) + ": " + why);
    }

private:
    const toml::node& find(std::string_view key) const {
        if (const toml::node* node = table_.get(key)) return *node;
        throw VehicleCatalogError(source_ + ":" + std::to_string(table_.source().begin.line) + ": [" + path_ + "] " +
                                  std::string(key) + ": missing");
    }

    static std::string typeName(const toml::node& node) {
        std::ostringstream text;
        text << node.type();
        return text.str();
    }

    const toml::table& table_;
    std::string path_;
    const std::string& source_;
};

bool has(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

VehicleShape readShape(Section s) {
    VehicleShape v;
    v.bodyLength = s.number("body_length", 2, 7, " m");
    v.bodyWidth = s.number("body_width", 1.2, 2.6, " m");
    v.bodyHeight = s.number("body_height", 0.2, 1.8, " m");
    v.noseDrop = s.number("nose_drop", 0, 1, " m");
    v.tailDrop = s.number("tail_drop", 0, 1, " m");
    v.cabinLength = s.number("cabin_length", 0.5, 5, " m");
    v.cabinWidth = s.number("cabin_width", 0.8, 2.6, " m");
    v.cabinHeight = s.number("cabin_height", 0.2, 1.5, " m");
    v.cabinOffset = s.number("cabin_offset", -3, 3, " m");
    v.windshieldRun = s.number("windshield_run", 0, 2, " m");
    v.rearRun = s.number("rear_run", 0, 2, " m");
    v.wheelRadius = s.number("wheel_radius", 0.2, 0.8, " m");
    v.wheelWidth = s.number("wheel_width", 0.12, 0.6, " m");
    v.wheelbase = s.number("wheelbase", 1.5, 5, " m");
    v.track = s.number("track", 1, 2.6, " m");
    v.rideHeight = s.number("ride_height", 0.05, 1.2, " m");
    const std::vector<std::string> extras =
        s.words("extras", {"bed", "roll_bar", "roll_cage", "spare_wheel", "spoiler", "roof_rack", "bull_bar"});
    v.bed = has(extras, "bed");
    v.rollBar = has(extras, "roll_bar");
    v.rollCage = has(extras, "roll_cage");
    v.spareWheel = has(extras, "spare_wheel");
    v.spoiler = has(extras, "spoiler");
    v.roofRack = has(extras, "roof_rack");
    v.bullBar = has(extras, "bull_bar");

    // The rules that keep the parts of the model on the body and out of each other.
    s.require(v.noseDrop <= 0.6f * v.bodyHeight, "nose_drop",
              "must be at most 0.6 of body_height (" + shown(v.bodyHeight) + "), got " + shown(v.noseDrop));
    s.require(v.tailDrop <= 0.6f * v.bodyHeight, "tail_drop",
              "must be at most 0.6 of body_height (" + shown(v.bodyHeight) + "), got " + shown(v.tailDrop));
    s.require(std::fabs(v.cabinOffset) + v.cabinLength / 2 <= v.bodyLength / 2, "cabin_offset",
              "the cabin must stay on the body: |cabin_offset| + cabin_length / 2 must be at most body_length / 2 (" +
                  shown(v.bodyLength / 2) + ")");
    s.require(
        v.windshieldRun + v.rearRun <= v.cabinLength - 0.2f, "windshield_run",
        "windshield_run + rear_run must leave at least 0.2 m of roof on cabin_length (" + shown(v.cabinLength) + ")");
    s.require(v.cabinWidth <= v.bodyWidth, "cabin_width",
              "must be at most body_width (" + shown(v.bodyWidth) + "), got " + shown(v.cabinWidth));
    s.require(v.wheelbase + 2 * v.wheelRadius <= v.bodyLength + 0.6f, "wheelbase",
              "the wheels must stay under the body: wheelbase + 2 x wheel_radius must be at most body_length + 0.6 (" +
                  shown(v.bodyLength + 0.6f) + ")");
    s.require(v.wheelbase >= 2 * v.wheelRadius + 0.3f, "wheelbase",
              "must leave 0.3 m between the front and rear wheels");
    s.require(v.track >= v.wheelWidth + 0.5f, "track", "must leave 0.5 m between the left and right wheels");
    s.require(v.track + v.wheelWidth >= v.bodyWidth, "track",
              "the wheels must not sink into the body: track + wheel_width must be at least body_width (" +
                  shown(v.bodyWidth) + ")");
    s.require(v.track <= v.bodyWidth + 2 * v.wheelWidth, "track",
              "the wheels must stay by the body: track must be at most body_width + 2 x wheel_width (" +
                  shown(v.bodyWidth + 2 * v.wheelWidth) + ")");
    s.require(!v.rollBar || v.bed, "extras", "a roll_bar stands over the bed: add \"bed\" or drop \"roll_bar\"");
    s.require(!(v.rollCage && (v.roofRack || v.bed)), "extras",
              "a roll_cage has no roof for a roof_rack and no room for a bed");
    if (v.bed) {
        const float behindCabin = v.cabinOffset - v.cabinLength / 2 + v.bodyLength / 2;
        s.require(behindCabin >= 0.8f, "extras",
                  "a bed needs 0.8 m of body behind the cabin, got " + shown(behindCabin));
    }
    return v;
}

VehicleHandling readHandling(Section s) {
    VehicleHandling h;
    h.mass = s.number("mass", 300, 8000, " kg");
    h.enginePower = s.number("engine_power", 10, 1000, " kW");
    h.engineTorque = s.number("engine_torque", 50, 3000, " N m");
    h.idleRpm = s.number("idle_rpm", 500, 1500, " rpm");
    h.redlineRpm = s.number("redline_rpm", 3000, 9000, " rpm");
    h.maxSpeed = s.number("max_speed", 40, 300, " km/h");
    h.suspensionStiffness = s.number("suspension_stiffness", 5000, 300000, " N/m");
    h.suspensionDamping = s.number("suspension_damping", 500, 50000, " N s/m");
    h.suspensionTravel = s.number("suspension_travel", 0.05, 0.8, " m");
    h.grip = s.number("grip", 0.3, 2.5, "");
    h.maxSteer = s.number("max_steer", 10, 60, " degrees");
    h.antiRoll = s.number("anti_roll", 0, 300000, " N/m");
    h.centerOfMassHeight = s.number("center_of_mass_height", 0.1, 2, " m");
    h.dragArea = s.number("drag_area", 0.1, 5, " m^2");
    h.brakeTorque = s.number("brake_torque", 100, 30000, " N m");
    h.gears = s.whole("gears", 2, 10);
    return h;
}

VehicleDesign readDesign(Section s) {
    VehicleDesign d;
    d.key = s.path();
    d.name = s.text("name", 40);
    d.price = s.whole("price", 0, 1000000);
    d.color = s.color("color");
    d.shape = readShape(
        s.section("shape", {"body_length", "body_width", "body_height", "nose_drop", "tail_drop", "cabin_length",
                            "cabin_width", "cabin_height", "cabin_offset", "windshield_run", "rear_run", "wheel_radius",
                            "wheel_width", "wheelbase", "track", "ride_height", "extras"}));
    d.handling = readHandling(
        s.section("handling", {"mass", "engine_power", "engine_torque", "idle_rpm", "redline_rpm", "max_speed",
                               "suspension_stiffness", "suspension_damping", "suspension_travel", "grip", "max_steer",
                               "anti_roll", "center_of_mass_height", "drag_area", "brake_torque", "gears"}));
    return d;
}

}  // namespace

VehicleCatalog VehicleCatalog::parse(std::string_view text, const std::string& sourceName) {
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        throw VehicleCatalogError(sourceName + ":" + std::to_string(e.source().begin.line) + ": " +
                                  oneLine(e.description()));
    }
    for (auto&& [key, node] : root) {
        if (std::find(kKeys.begin(), kKeys.end(), key.str()) == kKeys.end())
            throw VehicleCatalogError(sourceName + ":" + std::to_string(node.source().begin.line) + ": " +
                                      shownKey(key.str()) +
                                      ": unknown vehicle; the vehicles are TRUCK, CAR1, CAR2, CAR3 and CAR4");
        if (!node.is_table())
            throw VehicleCatalogError(sourceName + ":" + std::to_string(node.source().begin.line) + ": " +
                                      std::string(key.str()) + ": expected a table [" + std::string(key.str()) + "]");
    }
    VehicleCatalog catalog;
    for (std::string_view key : kKeys) {
        const toml::table* table = root[key].as_table();
        if (!table)
            throw VehicleCatalogError(sourceName + ":1: " + std::string(key) +
                                      ": missing; every vehicle TRUCK, CAR1, CAR2, CAR3 and CAR4 needs a table");
        catalog.designs_.push_back(
            readDesign({*table, std::string(key), sourceName, {"name", "price", "color", "shape", "handling"}}));
    }
    return catalog;
}

VehicleCatalog VehicleCatalog::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw VehicleCatalogError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

const VehicleDesign& VehicleCatalog::design(int index) const {
    if (index < 0 || index >= static_cast<int>(designs_.size()))
        throw std::out_of_range("there is no vehicle " + std::to_string(index) +
                                "; the vehicles are 0 (TRUCK) to 4 (CAR4)");
    return designs_[static_cast<std::size_t>(index)];
}

}  // namespace engine
