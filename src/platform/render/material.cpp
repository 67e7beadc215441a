/*
 * Keeps colours by property name, raising an EngineError for a read of an absent one or a write
 * under an empty name.
 */
#include "platform/render/material.h"

#include "platform/engine/engine_error.h"

namespace engine {

Material::Material(std::string name) : name_(std::move(name)) {}

Color Material::getColor(std::string_view property) const {
    // The map's transparent comparison finds a string_view without building a string.
    auto it = colors_.find(property);
    if (it == colors_.end())
        throw EngineError("material '" + name_ + "' has no colour property '" + std::string(property) + "'");
    return it->second;
}

void Material::setColor(std::string_view property, Color color) {
    if (property.empty()) throw EngineError("material '" + name_ + "': a colour property needs a name");
    colors_.insert_or_assign(std::string(property), color);
}

}  // namespace engine
