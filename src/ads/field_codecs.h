#pragma once
// How two kinds of field of the ad clients read in the inspector, which their own modules do not offer
// yet: a local date-time as ISO text ("2026-01-01T16:00:00"), and a scene event as the names of the
// handlers bound to it.
#include <stdexcept>

#include "platform/device/local_date_time.h"
#include "platform/engine/json_codec.h"
#include "platform/ui/ui_event.h"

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

template <>
struct JsonCodec<UiEvent<>> {
    static json toJson(const UiEvent<>& event) {
        json names = json::array();
        for (const UiHandler& handler : event.handlers()) names.push_back(handler.name());
        return names;
    }
};

}  // namespace engine
