#pragma once
// Something attached to an entity: a transform, a renderer, a sound source, a script.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/engine/object.h"

namespace engine {

class Entity;
class Transform;

class Component : public Object {
public:
    Entity& entity() const { return *entity_; }
    Transform& transform() const;

    // The class name without namespace ("GameController"), as logs and the automation driver use it.
    std::string_view typeName() const;

    // Adds what this component shows of itself to an entity summary (a text, a fill, a colour...).
    virtual void summarize(nlohmann::json& summary) const;

private:
    friend class Entity;
    Entity* entity_ = nullptr;
};

}  // namespace engine
