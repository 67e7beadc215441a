#pragma once
// Entity paths ("Canvas/PausePanel/ResumeButton", "Course/Checkpoint[2]") and entity summaries, as the
// automation driver and the inspector show entities.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Entity;

class EntityPaths {
public:
    // Names from the root joined by '/'; a step carries [i] where siblings share its name.
    static std::string pathOf(const Entity& entity);
    // The first match in the loaded scenes (the active ones first, then the persistent one), active or
    // not; `scene` narrows the search to one scene by name. nullptr when nothing matches.
    static Entity* find(Engine& engine, std::string_view path, std::string_view scene = {});
    static nlohmann::json summarize(const Entity& entity);
};

}  // namespace engine
