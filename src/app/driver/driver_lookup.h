#pragma once
// How driver commands find what they act on: entities by path, scripts by type name, with errors that
// say what was looked for and where.
#include <optional>
#include <string>
#include <string_view>

#include "app/driver/driver_request.h"

namespace engine {
class Engine;
class Entity;
class SceneScript;
}  // namespace engine

namespace app {

class DriverLookup {
public:
    // The entity at the path in `field`, narrowed to the scene named in "scene" when the command has one.
    static engine::Entity& entity(engine::Engine& engine, const DriverRequest& request, std::string_view field);
    // The script of the type in "script": on the entity at the path in "entity", or else the first live
    // one in the loaded scenes (on an active entity if there is one).
    static engine::SceneScript& script(engine::Engine& engine, const DriverRequest& request);
    // The script of type `type` on `entity`, or nullptr.
    static engine::SceneScript* scriptOn(const engine::Entity& entity, std::string_view type);
};

}  // namespace app
