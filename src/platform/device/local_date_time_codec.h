#pragma once
// How a local date-time field reads in the inspector: as ISO text ("2026-01-01T16:00:00").
#include <stdexcept>

#include "platform/device/local_date_time.h"
#include "platform/engine/json_codec.h"

namespace engine {

template <>
struct JsonCodec<LocalDateTime> {
    static json toJson(const LocalDateTime& time) { return time.format(); }
    static LocalDateTime fromJson(const json& j) {
        try {
            return LocalDateTime::parse(JsonCodec<std::string>::fromJson(j));
        } catch (const std::invalid_argument& e) {
            throw JsonValueError(e.what());
        }
    }
};

}  // namespace engine
