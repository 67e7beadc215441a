#pragma once
// How script fields and operation arguments convert to and from JSON, for headers that must not need the
// whole JSON library: a script's describe() names its fields through the inspector in every script file.
// Lists, scene lists, references and enums are taken apart here; the plain values (numbers, strings,
// vectors, colours, rotations) are converted once, in field_codec.cpp, and every other type by its
// JsonCodec (json_codec.h), which the file that describes a field of that type includes.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/entity.h"
#include "platform/engine/quat.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/vec3.h"

namespace engine {

using nlohmann::json;

// A JSON value that does not fit the field or argument it was meant for.
class JsonValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

std::string describeJson(const json& value);

// The few operations on a JSON value that the templates below need.
void setJsonNull(json& out);
bool isJsonNull(const json& value);
void setJsonArray(json& out);
json& appendJsonNull(json& array);  // the new last item, to be written
std::size_t jsonListSize(const json& value);  // throws unless a list
const json& jsonItem(const json& list, std::size_t index);

// The entity a reference reads as, and the entity a reference's JSON (a path, or {"entity": path}) names.
void summarizeEntityInto(const Entity& entity, json& out);
void summarizeScriptInto(std::string_view script, const Entity& entity, json& out);
Entity& referencedEntity(const json& value);

// The full conversions, in json_codec.h; a type's own may be declared beside the type.
template <class T, class Enable = void>
struct JsonCodec;

template <class T, class Enable = void>
struct FieldCodec {
    static void encode(const T& value, json& out);
    static T decode(const json& in);
};

extern template struct FieldCodec<bool>;
extern template struct FieldCodec<char>;
extern template struct FieldCodec<signed char>;
extern template struct FieldCodec<unsigned char>;
extern template struct FieldCodec<short>;
extern template struct FieldCodec<unsigned short>;
extern template struct FieldCodec<int>;
extern template struct FieldCodec<unsigned>;
extern template struct FieldCodec<long>;
extern template struct FieldCodec<unsigned long>;
extern template struct FieldCodec<long long>;
extern template struct FieldCodec<unsigned long long>;
extern template struct FieldCodec<float>;
extern template struct FieldCodec<double>;
extern template struct FieldCodec<std::string>;
extern template struct FieldCodec<Vec3>;
extern template struct FieldCodec<Color>;
extern template struct FieldCodec<Quat>;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Int = std::underlying_type_t<T>;
    static void encode(T value, json& out) { FieldCodec<Int>::encode(static_cast<Int>(value), out); }
    static T decode(const json& in) { return static_cast<T>(FieldCodec<Int>::decode(in)); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void encode(const std::vector<T>& items, json& out) {
        setJsonArray(out);
        for (const auto& item : items) FieldCodec<T>::encode(item, appendJsonNull(out));
    }
    static std::vector<T> decode(const json& in) {
        const std::size_t size = jsonListSize(in);
        std::vector<T> out;
        for (std::size_t i = 0; i < size; ++i) {
            try {
                out.push_back(FieldCodec<T>::decode(jsonItem(in, i)));
            } catch (const JsonValueError& e) {
                throw JsonValueError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        return out;
    }
};

template <class T>
struct FieldCodec<SceneList<T>> {
    static void encode(const SceneList<T>& list, json& out) { FieldCodec<std::vector<T>>::encode(list.items(), out); }
    static SceneList<T> decode(const json& in) { return SceneList<T>(FieldCodec<std::vector<T>>::decode(in)); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void encode(const Ref<T>& ref, json& out) {
        T* target = ref.get();
        if (!target) {
            setJsonNull(out);
        } else if constexpr (std::is_base_of_v<Entity, T>) {
            summarizeEntityInto(*target, out);
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            summarizeEntityInto(target->entity(), out);
        } else {
            summarizeScriptInto(target->typeName(), target->entity(), out);
        }
    }
    static Ref<T> decode(const json& in) {
        if (isJsonNull(in)) return {};
        Entity& entity = referencedEntity(in);
        if constexpr (std::is_base_of_v<Entity, T>) {
            return Ref<T>(&entity);
        } else {
            T* component = entity.getComponent<T>();
            if (!component)
                throw JsonValueError("'" + entity.name() + "' has no " + readableTypeName(typeid(T).name()));
            return Ref<T>(component);
        }
    }
};

}  // namespace engine
