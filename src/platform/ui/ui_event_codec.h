#pragma once
// How a scene event field reads in the inspector: as the names of the handlers bound to it
// ("AdsHandler.ShowBannerOnTop"). It is read-only: handlers are bound when the scene is built.
#include "platform/engine/json_codec.h"
#include "platform/ui/ui_event.h"

namespace engine {

template <>
struct JsonCodec<UiEvent<>> {
    static json toJson(const UiEvent<>& event) {
        json names = json::array();
        for (const UiHandler& handler : event.handlers()) names.push_back(handler.name());
        return names;
    }
};

}  // namespace engine
