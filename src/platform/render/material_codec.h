#pragma once
// How the inspector shows a material: its name and colours, as in an entity summary. Materials are made
// by scene builders, never from outside, so the inspector only reads them.
#include <memory>

#include "platform/engine/json_codec.h"
#include "platform/render/material.h"

namespace engine {

template <>
struct JsonCodec<std::shared_ptr<Material>> {
    static json toJson(const std::shared_ptr<Material>& material) {
        if (!material) return nullptr;
        json colors = json::object();
        for (const auto& [property, color] : material->colors()) colors[property] = JsonCodec<Color>::toJson(color);
        return {{"name", material->name()}, {"colors", colors}};
    }
};

}  // namespace engine
