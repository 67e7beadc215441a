#pragma once
// A script's fields and operations by name, as the script describes them once in describe():
//
//   void LoadingManager::describe(Inspector& in) {
//       in.field("LoadingLine", LoadingLine);
//       in.op("LoadScene", &LoadingManager::LoadScene);
//   }
//
// The automation driver, tests and debug tools read and write fields and call operations through it. The
// values travel as JSON, but this header needs only its declaration: whoever reads a value includes
// <nlohmann/json.hpp>.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/op_key.h"
#include "platform/engine/scene_script.h"

namespace engine {

class Inspector {
public:
    struct Field {
        std::string name;
        std::function<void(json& out)> read;
        std::function<void(const json&)> set;  // empty for read-only fields
        json get() const;
    };
    struct Operation {
        std::string name;
        OpKey key;
        std::size_t arity;
        std::function<void(const json& args, json& result)> run;
        json call(const json& args) const;  // args: a JSON array
    };

    explicit Inspector(SceneScript& target) : target_(target) {}

    template <class T>
    void field(std::string name, T& value) {
        fields_.push_back({std::move(name), [&value](json& out) { FieldCodec<T>::encode(value, out); },
                           [&value](const json& j) { value = FieldCodec<T>::decode(j); }});
    }
    template <class T>
    void readOnly(std::string name, const T& value) {
        fields_.push_back({std::move(name), [&value](json& out) { FieldCodec<T>::encode(value, out); }, nullptr});
    }

    template <class S, class R, class... A>
    void op(std::string name, R (S::*method)(A...)) {
        S* self = self_as<S>();
        ops_.push_back({std::move(name), OpKey::of(method), sizeof...(A), [self, method](const json& args, json& result) {
                            invoke<R, A...>(args, result, [&](auto&&... values) { return (self->*method)(values...); });
                        }});
    }
    template <class S, class R, class... A>
    void op(std::string name, R (S::*method)(A...) const) {
        S* self = self_as<S>();
        ops_.push_back({std::move(name), OpKey::of(method), sizeof...(A), [self, method](const json& args, json& result) {
                            invoke<R, A...>(args, result, [&](auto&&... values) { return (self->*method)(values...); });
                        }});
    }

    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Operation>& operations() const { return ops_; }
    const Field* findField(std::string_view name) const;
    const Operation* findOperation(std::string_view name) const;
    const Operation* findOperation(const OpKey& key) const;

private:
    // S is deduced from the method pointer and may be a base class that declares the method. The
    // cast is unchecked at run time: the target must really be an S.
    template <class S>
    S* self_as() {
        static_assert(std::is_base_of_v<SceneScript, S>, "operations belong to a script");
        return static_cast<S*>(&target_);
    }

    // Throws unless args is a list of count values.
    static void checkArguments(const json& args, std::size_t count);

    template <class R, class... A, class Call>
    static void invoke(const json& args, json& result, Call&& call) {
        checkArguments(args, sizeof...(A));
        invokeWith<R, A...>(args, result, std::forward<Call>(call), std::index_sequence_for<A...>{});
    }

    template <class R, class... A, class Call, std::size_t... I>
    static void invokeWith(const json& args, json& result, Call&& call, std::index_sequence<I...>) {
        (void)args;  // unused by operations without arguments
        std::tuple<std::decay_t<A>...> values{argument<std::decay_t<A>>(args, I)...};
        if constexpr (std::is_void_v<R>) {
            std::apply(call, values);
            setJsonNull(result);
        } else {
            FieldCodec<std::decay_t<R>>::encode(std::apply(call, values), result);
        }
    }

    template <class T>
    static T argument(const json& args, std::size_t index) {
        try {
            return FieldCodec<T>::decode(jsonItem(args, index));
        } catch (const JsonValueError& e) {
            throw JsonValueError("argument " + std::to_string(index + 1) + ": " + e.what());
        }
    }

    SceneScript& target_;
    std::vector<Field> fields_;
    std::vector<Operation> ops_;
};

}  // namespace engine
