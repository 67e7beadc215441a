/*
 * Turns a level record into a JSON object and back. Both directions run over the single list of
 * names and members in eachField, so a field added there is written, read and accepted as a key at
 * once. The codec of a field's own type handles its value.
 */
#include "gameplay/level/level_info_codec.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// Visits every field with its name, in record order.
template <class Info, class Visit>
void eachField(Info& info, Visit&& visit) {
    visit("vehiclePosition", info.vehiclePosition);
    visit("CharacterPositon", info.CharacterPositon);
    visit("ObjectiveText", info.ObjectiveText);
    visit("levelTime", info.levelTime);
    visit("parentLevelObject", info.parentLevelObject);
    visit("IsCharStartheGame", info.IsCharStartheGame);
    visit("CameraPositions", info.CameraPositions);
    visit("LevelEndCinematicPosition", info.LevelEndCinematicPosition);
    visit("objectsToEnable", info.objectsToEnable);
    visit("objectsToDisable", info.objectsToDisable);
    visit("isDifferentVehiclesInLevels", info.isDifferentVehiclesInLevels);
    visit("currentLevelPlayerVehicle", info.currentLevelPlayerVehicle);
}

}  // namespace

json JsonCodec<game::LevelInfo>::toJson(const game::LevelInfo& info) {
    json out = json::object();
    eachField(info, [&](const char* name, const auto& value) {
        // decay strips the const and reference that the lambda's parameter adds, leaving the plain
        // member type by which the codec is chosen.
        out[name] = JsonCodec<std::decay_t<decltype(value)>>::toJson(value);
    });
    return out;
}

game::LevelInfo JsonCodec<game::LevelInfo>::fromJson(const json& j) {
    if (!j.is_object()) throw JsonValueError("expected a level record (an object of its fields), got " + describeJson(j));
    game::LevelInfo info;
    std::vector<std::string> names;
    eachField(info, [&](const char* name, auto& value) {
        names.emplace_back(name);
        if (!j.contains(name)) return;
        try {
            value = JsonCodec<std::decay_t<decltype(value)>>::fromJson(j[name]);
        } catch (const JsonValueError& e) {
            // Puts the field's name before the inner message, so a bad levelTime reads "levelTime:
            // ...".
            throw JsonValueError(std::string(name) + ": " + e.what());
        }
    });
    // Runs after the fields are read, so input with both a bad value and an unknown key reports
    // the bad value.
    for (const auto& item : j.items())
        if (std::find(names.begin(), names.end(), item.key()) == names.end())
            throw JsonValueError("a level record has no field '" + item.key() + "'");
    return info;
}

}  // namespace engine
