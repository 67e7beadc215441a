/*
 * Instantiates the plain-value codecs once, with bodies from json_codec.h, and wraps the JSON
 * operations that the templates in field_codec.h call, so that script files compile against a mere
 * declaration of json.
 */
#include "platform/engine/field_codec.h"

#include "platform/engine/json_codec.h"

namespace engine {

template struct FieldCodec<bool>;
template struct FieldCodec<char>;
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;
template struct FieldCodec<std::string>;
template struct FieldCodec<Vec3>;
template struct FieldCodec<Color>;
template struct FieldCodec<Quat>;

void setJsonNull(json& out) { out = nullptr; }

bool isJsonNull(const json& value) { return value.is_null(); }

void setJsonArray(json& out) { out = json::array(); }

// The reference holds only until the next append, since growing the array may move its items.
json& appendJsonNull(json& array) { return array.emplace_back(); }

std::size_t jsonListSize(const json& value) {
    if (!value.is_array()) throw JsonValueError("expected a list, got " + describeJson(value));
    return value.size();
}

// The index is not checked here, so callers establish the size first, through jsonListSize or
// checkArguments.
const json& jsonItem(const json& list, std::size_t index) { return list[index]; }

void summarizeEntityInto(const Entity& entity, json& out) { out = summarizeEntity(entity); }

void summarizeScriptInto(std::string_view script, const Entity& entity, json& out) {
    out = json{{"script", std::string(script)}, {"entity", summarizeEntity(entity)}};
}

Entity& referencedEntity(const json& value) {
    // A script name beside the entity is ignored: the decode of Ref finds the component by its
    // type.
    return entityAtPath(value.is_object() && value.contains("entity") ? value["entity"] : value);
}

}  // namespace engine
