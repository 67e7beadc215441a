#pragma once
// How a script's template fields show in the inspector: by the template's name, or null when the scene
// gave it nothing to build. Templates are set in the scene, so a template field is described read-only.
#include "platform/engine/entity_template.h"
#include "platform/engine/json_codec.h"

namespace engine {

template <>
struct JsonCodec<EntityTemplate> {
    static json toJson(const EntityTemplate& stored) { return stored.build ? json(stored.name) : json(nullptr); }
};

}  // namespace engine
