/*
 * Turns a TOML text into the list of vehicle designs, refusing unknown keys, numbers out of range
 * and parts that do not fit together. load reads a file and hands its text to parse, which reads
 * one design for each key in kKeys, with its shape and handling tables. The designs are kept in
 * the order of kKeys, and design() indexes them by it. A ContentError met on the way leaves load
 * or parse as a VehicleCatalogError with the same text.
 */
#include "platform/vehicle/vehicle_catalog.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/content/content_fault.h"
#include "platform/content/content_file.h"
#include "platform/content/content_table.h"
#include "platform/content/content_value.h"
#include "platform/engine/quoted_value.h"

namespace engine {

namespace {

// Used in messages only. The keys really accepted are VehicleCatalog::kKeys, so a change there
// must be repeated here and in the message of design().
const std::string kVehicles = "TRUCK, CAR1, CAR2, CAR3 and CAR4";

// A stream writes up to six significant digits without trailing zeros, so a float 0.6 shows as
// 0.6, where std::to_string would give 0.600000.
std::string shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The cast matters: isxdigit is undefined for a negative char, which a byte outside ASCII can be.
bool isColour(std::string_view text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

Color color(ContentTable& table, std::string_view key) {
    const std::string value = table.form(key, isColour, "a colour like \"#C0392B\"");
    // Reads two hex digits at a time, past the '#'. "#C0392B" gives 192, 57 and 43, or about 0.75,
    // 0.22 and 0.17. The form check on the line before is what lets stoi go without handling of
    // bad digits.
    auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(value.substr(at, 2), nullptr, 16)) / 255; };
    return {channel(1), channel(3), channel(5), 1};
}

// An optional list of words, each one of `allowed` and none twice.
std::vector<std::string> words(ContentTable& table, std::string_view key, const ContentTable::Keys& allowed) {
    // A missing list means no words, so the key may be left out altogether.
    if (!table.has(key)) return {};
    std::vector<std::string> out;
    for (const ContentValue& item : table.value(key).list(0, SIZE_MAX, "words")) {
        std::string word = item.choice(allowed);
        // Fails on the repeated item rather than on the list, so the error points at the word
        // itself.
        if (std::find(out.begin(), out.end(), word) != out.end()) item.fail(quotedValue(word) + " is listed twice");
        out.push_back(std::move(word));
    }
    return out;
}

bool has(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Each number is held to its own range first; the rules after that compare fields with each other
// and rely on those ranges. A new field needs its key in the list of known ones as well as a line
// that reads it, or files using it are refused.
VehicleShape readShape(ContentTable s) {
    s.refuseUnknown({"body_length", "body_width", "body_height", "nose_drop", "tail_drop", "cabin_length",
                     "cabin_width", "cabin_height", "cabin_offset", "windshield_run", "rear_run", "wheel_radius",
                     "wheel_width", "wheelbase", "track", "ride_height", "extras"});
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
        words(s, "extras", {"bed", "roll_bar", "roll_cage", "spare_wheel", "spoiler", "roof_rack", "bull_bar"});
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
    // On a body of 4 m a cabin of 2 m may be moved by at most 1 m either way: 1 + 2 / 2 = 4 / 2.
    s.require(std::fabs(v.cabinOffset) + v.cabinLength / 2 <= v.bodyLength / 2, "cabin_offset",
              "the cabin must stay on the body: |cabin_offset| + cabin_length / 2 must be at most body_length / 2 (" +
                  shown(v.bodyLength / 2) + ")");
    // A cabin of 2 m leaves at most 1.8 m for the two runs together.
    s.require(
        v.windshieldRun + v.rearRun <= v.cabinLength - 0.2f, "windshield_run",
        "windshield_run + rear_run must leave at least 0.2 m of roof on cabin_length (" + shown(v.cabinLength) + ")");
    s.require(v.cabinWidth <= v.bodyWidth, "cabin_width",
              "must be at most body_width (" + shown(v.bodyWidth) + "), got " + shown(v.cabinWidth));
    // The wheels may reach past the body by 0.6 m in all: with a body of 4 m and a radius of 0.35
    // m, the wheelbase may be up to 4.6 - 0.7 = 3.9 m.
    s.require(v.wheelbase + 2 * v.wheelRadius <= v.bodyLength + 0.6f, "wheelbase",
              "the wheels must stay under the body: wheelbase + 2 x wheel_radius must be at most body_length + 0.6 (" +
                  shown(v.bodyLength + 0.6f) + ")");
    // As the wheelbase is at least 1.5 m already, this can fail only for a radius above 0.6 m; a
    // radius of 0.8 needs 1.9 m.
    s.require(v.wheelbase >= 2 * v.wheelRadius + 0.3f, "wheelbase",
              "must leave 0.3 m between the front and rear wheels");
    // Likewise, with a track of 1 m or more, this matters only for wheels wider than 0.5 m.
    s.require(v.track >= v.wheelWidth + 0.5f, "track", "must leave 0.5 m between the left and right wheels");
    // This rule and the next bound the track from both sides: a body 1.8 m wide with wheels of 0.2
    // m takes a track from 1.6 to 2.2 m.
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
        // The distance from the cabin's rear edge to the body's, a positive offset moving the
        // cabin forward. A body of 5 m with a cabin of 1.6 m at 0.3 leaves 0.3 - 0.8 + 2.5 = 2 m.
        const float behindCabin = v.cabinOffset - v.cabinLength / 2 + v.bodyLength / 2;
        s.require(behindCabin >= 0.8f, "extras",
                  "a bed needs 0.8 m of body behind the cabin, got " + shown(behindCabin));
    }
    return v;
}

// No rules between fields are needed to keep the idle speed below the redline: the ranges see to
// that, with idling at most 1500 rpm and the redline at least 3000.
VehicleHandling readHandling(ContentTable s) {
    s.refuseUnknown({"mass", "engine_power", "engine_torque", "idle_rpm", "redline_rpm", "max_speed",
                     "suspension_stiffness", "suspension_damping", "suspension_travel", "grip", "max_steer",
                     "anti_roll", "center_of_mass_height", "drag_area", "brake_torque", "gears"});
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
    // The range of 2 to 10 is what makes the narrowing to int lossless.
    h.gears = static_cast<int>(s.integer("gears", 2, 10));
    return h;
}

VehicleDesign readDesign(ContentTable s) {
    s.refuseUnknown({"name", "price", "color", "shape", "handling"});
    VehicleDesign d;
    // The key comes from the table's place in the file, not from a field in it.
    d.key = s.path();
    d.name = s.text("name", 40);
    d.price = static_cast<int>(s.integer("price", 0, 1000000));
    d.color = color(s, "color");
    d.shape = readShape(s.table("shape"));
    d.handling = readHandling(s.table("handling"));
    return d;
}

std::vector<VehicleDesign> readDesigns(ContentTable root) {
    // Unknown keys are dealt with before missing ones, so a misspelt vehicle is reported as the
    // unknown word it is and not as a missing table.
    std::vector<ContentFault> unknown = root.unknown({VehicleCatalog::kKeys.begin(), VehicleCatalog::kKeys.end()});
    for (ContentFault& fault : unknown) fault.why = "unknown vehicle; the vehicles are " + kVehicles;
    ContentFault::raiseFirst(unknown);
    std::vector<VehicleDesign> designs;
    // Goes by kKeys and not by the order in the file, so an index means the same vehicle however
    // the file is arranged.
    for (std::string_view key : VehicleCatalog::kKeys) {
        if (!root.has(key)) root.fail(key, "missing; every vehicle " + kVehicles + " needs a table");
        designs.push_back(readDesign(root.table(key)));
    }
    return designs;
}

}  // namespace

VehicleCatalog VehicleCatalog::parse(std::string_view text, const std::string& sourceName) {
    VehicleCatalog catalog;
    try {
        // Parsing the text stands inside the try as well, so a ContentError from it is converted
        // just like one from reading the designs.
        const toml::table file = ContentFile::parse(text, sourceName);
        catalog.designs_ = readDesigns(ContentTable(file, sourceName, ""));
    } catch (const ContentError& e) {
        throw VehicleCatalogError(e.what());
    }
    return catalog;
}

VehicleCatalog VehicleCatalog::load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ContentFile::read(file);
    } catch (const ContentError& e) {
        throw VehicleCatalogError(e.what());
    }
    // Outside the try because parse converts its own errors; the path becomes the source name for
    // its messages.
    return parse(text, file.string());
}

const VehicleDesign& VehicleCatalog::design(int index) const {
    // The test for a negative index has to come before the cast to size_t, which would turn it
    // into a huge one. A catalog without designs refuses any index.
    if (index < 0 || index >= static_cast<int>(designs_.size()))
        throw std::out_of_range("there is no vehicle " + std::to_string(index) +
                                "; the vehicles are 0 (TRUCK) to 4 (CAR4)");
    return designs_[static_cast<std::size_t>(index)];
}

}  // namespace engine
