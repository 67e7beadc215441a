#pragma once
// How a level record shows in the inspector: an object of its fields. Writing one takes an object with
// any of the fields; those left out take their defaults, and an unknown field name is an error.
#include "gameplay/level/level_info.h"
#include "platform/engine/json_codec.h"

namespace engine {

template <>
struct JsonCodec<game::LevelInfo> {
    static json toJson(const game::LevelInfo& info);
    static game::LevelInfo fromJson(const json& j);
};

}  // namespace engine
