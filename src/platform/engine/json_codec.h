/*
 * Two templates share the work. FieldCodec hands any type it has no specialization for to
 * JsonCodec, while JsonCodec hands enums, lists and references back to FieldCodec, which takes
 * them apart and converts each part in turn. Misfits surface as JsonValueError, the one type that
 * the list decoder and the inspector catch in order to put the item or argument number in front.
 */
#pragma once
// How script fields and operation arguments convert to and from JSON for the inspector. Conversions from
// JSON are strict: a string is not a number, 1.5 is not an int, 3e9 does not fit an int.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/entity.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/quat.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/vec3.h"

namespace engine {

// Entity lookups the reference codecs need; they live with the engine.
json summarizeEntity(const Entity& entity);
Entity& entityAtPath(const json& path);

// The double that prints like the float's shortest form: 0.55f reads as 0.55, not 0.550000011920929.
double shortestDouble(float value);

template <class T, class Enable>
struct JsonCodec {
    // Records and other types with nlohmann's to_json/from_json.
    static json toJson(const T& value) { return json(value); }
    static T fromJson(const json& j) {
        try {
            return j.get<T>();
        } catch (const json::exception& e) {
            // The library's exception is not a JsonValueError, so without this translation it
            // would pass the handlers that add the item or argument number.
            throw JsonValueError(std::string("cannot read ") + describeJson(j) + ": " + e.what());
        }
    }
};

template <>
struct JsonCodec<bool> {
    static json toJson(bool v) { return v; }
    static bool fromJson(const json& j) {
        if (!j.is_boolean()) throw JsonValueError("expected true or false, got " + describeJson(j));
        return j.get<bool>();
    }
};

// Character types count as integers here, so a char 'A' is written as 65, not as a string.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static json toJson(T v) { return v; }
    static T fromJson(const json& j) {
        double d;
        if (j.is_number_integer()) {
            // The library calls both signed and unsigned values integers, so they are told apart
            // first: reading a large unsigned value as signed would turn it negative. For an
            // unsigned char, 300 exceeds 255 and is refused.
            if (j.is_number_unsigned()) {
                auto u = j.get<unsigned long long>();
                if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) throw outOfRange(j);
                return static_cast<T>(u);
            }
            auto v = j.get<long long>();
            // The lower bound stops -1 for unsigned types, whose minimum is 0. The upper bound is
            // compared as unsigned, because the maximum of unsigned long long would become -1 as a
            // signed value and refuse every positive number.
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
                throw outOfRange(j);
            return static_cast<T>(v);
        }
        if (!j.is_number_float()) throw JsonValueError("expected an integer, got " + describeJson(j));
        d = j.get<double>();
        // A whole number written as a float is accepted, so 2.0 reads as 2, while 1.5 differs from
        // its floor of 1 and is refused.
        if (d != std::floor(d)) throw JsonValueError("expected an integer, got " + describeJson(j));
        if (d < static_cast<double>(std::numeric_limits<T>::min()) || d > static_cast<double>(std::numeric_limits<T>::max()))
            throw outOfRange(j);
        return static_cast<T>(d);
    }
    static JsonValueError outOfRange(const json& j) {
        return JsonValueError("the integer " + describeJson(j) + " is out of range (" +
                              std::to_string(std::numeric_limits<T>::min()) + ".." +
                              std::to_string(std::numeric_limits<T>::max()) + ")");
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static json toJson(T v) {
        // JSON has no notation for NaN or infinity, so they are written as null.
        if (!std::isfinite(v)) return nullptr;
        if constexpr (std::is_same_v<T, float>) return shortestDouble(v);
        return v;
    }
    static T fromJson(const json& j) {
        if (!j.is_number()) throw JsonValueError("expected a number, got " + describeJson(j));
        double d = j.get<double>();
        // This comes before the cast because narrowing a double beyond the target's range is
        // undefined. For a float, 1e39 is over the maximum of about 3.4e38 and is refused.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw JsonValueError("the number " + describeJson(j) + " is out of range");
        return static_cast<T>(d);
    }
};

// Enums, lists, scene lists and references convert as a script field does (field_codec.h).
template <class T>
struct FieldCodedJson {
    static json toJson(const T& value) {
        json out;
        // T needs its own FieldCodec specialization: the general one would call JsonCodec again
        // and recurse without end.
        FieldCodec<T>::encode(value, out);
        return out;
    }
    static T fromJson(const json& j) { return FieldCodec<T>::decode(j); }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> : FieldCodedJson<T> {};

template <>
struct JsonCodec<std::string> {
    static json toJson(const std::string& v) { return v; }
    static std::string fromJson(const json& j) {
        if (!j.is_string()) throw JsonValueError("expected a string, got " + describeJson(j));
        return j.get<std::string>();
    }
};

json floatsToJson(std::initializer_list<float> values);
std::vector<float> floatsFromJson(const json& j, std::size_t count, const char* what);

template <>
struct JsonCodec<Vec3> {
    static json toJson(Vec3 v) { return floatsToJson({v.x, v.y, v.z}); }
    static Vec3 fromJson(const json& j) {
        // The indexing below is unchecked and relies on getting the three floats asked for here.
        auto f = floatsFromJson(j, 3, "[x,y,z]");
        return {f[0], f[1], f[2]};
    }
};

template <>
struct JsonCodec<Color> {
    static json toJson(Color c) { return floatsToJson({c.r, c.g, c.b, c.a}); }
    static Color fromJson(const json& j) {
        auto f = floatsFromJson(j, 4, "[r,g,b,a]");
        return {f[0], f[1], f[2], f[3]};
    }
};

template <>
struct JsonCodec<Quat> {
    // Rotations read and write as Euler degrees, as a scene editor shows them.
    static json toJson(Quat q) { return JsonCodec<Vec3>::toJson(q.euler()); }
    // Going through the Vec3 codec means a rotation is read as three angles, under the same checks
    // as a vector, and never as four quaternion components.
    static Quat fromJson(const json& j) { return Quat::fromEuler(JsonCodec<Vec3>::fromJson(j)); }
};

template <class T>
struct JsonCodec<std::vector<T>> : FieldCodedJson<std::vector<T>> {};

template <class T>
struct JsonCodec<SceneList<T>> : FieldCodedJson<SceneList<T>> {};

template <class T>
struct JsonCodec<Ref<T>> : FieldCodedJson<Ref<T>> {};

// Every other field type converts through its JsonCodec.
template <class T, class Enable>
void FieldCodec<T, Enable>::encode(const T& value, json& out) {
    out = JsonCodec<T>::toJson(value);
}

template <class T, class Enable>
T FieldCodec<T, Enable>::decode(const json& in) {
    // The value is returned rather than written in place, so when a conversion throws, the
    // inspector's assignment never happens and the field keeps its old value.
    return JsonCodec<T>::fromJson(in);
}

}  // namespace engine
