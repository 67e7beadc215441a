/*
 * Implements the parts of the JSON codecs that need no template: shortened text for error
 * messages, float formatting, float arrays of fixed length, and entity lookup by path in the
 * current engine.
 */
#include "platform/engine/json_codec.h"

#include <charconv>

#include "platform/engine/engine.h"
#include "platform/engine/entity_paths.h"

namespace engine {

std::string describeJson(const json& value) {
    std::string text = value.dump();
    // 57 characters plus the dots keep the text at 60.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// to_chars without a precision writes the fewest digits that still identify the float; reading
// them back as a double gives the tidy value. If printing fails, the plain widened value is
// returned.
double shortestDouble(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double out = value;
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

json floatsToJson(std::initializer_list<float> values) {
    json out = json::array();
    for (float v : values) out.push_back(JsonCodec<float>::toJson(v));
    return out;
}

std::vector<float> floatsFromJson(const json& j, std::size_t count, const char* what) {
    if (!j.is_array() || j.size() != count) throw JsonValueError(std::string("expected ") + what + ", got " + describeJson(j));
    std::vector<float> out;
    for (const auto& item : j) out.push_back(JsonCodec<float>::fromJson(item));
    return out;
}

json summarizeEntity(const Entity& entity) { return EntityPaths::summarize(entity); }

Entity& entityAtPath(const json& path) {
    if (!path.is_string()) throw JsonValueError("expected an entity path, got " + describeJson(path));
    Entity* found = EntityPaths::find(Engine::current(), path.get<std::string>());
    if (!found) throw JsonValueError("no entity at path '" + path.get<std::string>() + "'");
    return *found;
}

}  // namespace engine
