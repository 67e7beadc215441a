#pragma once
// Messages by name, the way a scene sends one to an entity it holds: every enabled script on the entity
// that describes an operation of that name without arguments runs it; an entity where none does is left
// alone, so a message is never an error.
#include <string_view>

namespace engine {
class Entity;
}

namespace game {

class ScriptMessage {
public:
    static void send(engine::Entity& target, std::string_view message);
};

}  // namespace game
