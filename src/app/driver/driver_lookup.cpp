/*
 * Turns the names in a request into live entities and scripts, or throws an error that says what
 * was missing. A script is sought on the entity the request names, or otherwise across the loaded
 * scenes. Both ways end in scriptOn, so they agree on which type names match and both skip
 * destroyed components. The references returned belong to the engine and are meant for the command
 * at hand.
 */
#include "app/driver/driver_lookup.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity_paths.h"

namespace app {

namespace {

std::string componentNames(const engine::Entity& entity) {
    std::string out;
    for (auto& c : entity.components())
        if (!c->destroyed()) out += (out.empty() ? "" : ", ") + std::string(c->typeName());
    return out.empty() ? "none" : out;
}

// Scripts are named as Component::typeName() names them; a namespace it leaves on may be left out.
bool named(const engine::SceneScript& script, std::string_view type) {
    std::string_view name = script.typeName();
    if (name == type) return true;
    // "Car" matches "game::Car": 9 is more than 3 + 2 and the two characters before "Car" are
    // "::". "RaceCar" has "ce" there and fails. The size test comes first so that the subtraction
    // cannot wrap.
    return name.size() > type.size() + 2 && name.ends_with(type) && name.substr(name.size() - type.size() - 2, 2) == "::";
}

engine::SceneScript* firstLive(engine::Engine& engine, std::string_view type) {
    // The first pass sees active entities only, so an inactive one is chosen only if no active one
    // has the script.
    for (bool includeInactive : {false, true})
        for (engine::Entity* e : engine.allEntities(includeInactive))
            if (engine::SceneScript* found = DriverLookup::scriptOn(*e, type)) return found;
    return nullptr;
}

}  // namespace

engine::Entity& DriverLookup::entity(engine::Engine& engine, const DriverRequest& request, std::string_view field) {
    std::string path = request.string(field);
    std::string scene = request.has("scene") ? request.string("scene") : std::string();
    if (engine::Entity* found = engine::EntityPaths::find(engine, path, scene)) return *found;
    throw request.error(field, "names no entity: nothing at '" + path + "'" + (scene.empty() ? "" : " in scene '" + scene + "'"));
}

engine::SceneScript* DriverLookup::scriptOn(const engine::Entity& entity, std::string_view type) {
    for (auto& c : entity.components()) {
        // Components that are not scripts give null here and are passed over.
        auto* script = dynamic_cast<engine::SceneScript*>(c.get());
        if (script && !script->destroyed() && named(*script, type)) return script;
    }
    return nullptr;
}

engine::SceneScript& DriverLookup::script(engine::Engine& engine, const DriverRequest& request) {
    std::string type = request.string("script");
    if (!request.has("entity")) {
        if (engine::SceneScript* found = firstLive(engine, type)) return *found;
        throw request.error("script", "names no live script: there is no " + type + " in the loaded scenes");
    }
    engine::Entity& on = entity(engine, request, "entity");
    if (engine::SceneScript* found = scriptOn(on, type)) return *found;
    throw request.error("script", "names no script on '" + engine::EntityPaths::pathOf(on) + "': it has no " + type +
                                      " (it has " + componentNames(on) + ")");
}

}  // namespace app
