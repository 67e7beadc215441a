// Commands that act as the player's hands and the world around the game: click, toggle, pointer, key, axis,
// trigger, collide, pause.
#include "app/driver/driver.h"
#include "app/driver/driver_commands.h"
#include "app/driver/driver_lookup.h"
#include "app/program/game_app.h"
#include "platform/engine/entity_paths.h"
#include "platform/ui/slider.h"

namespace app {

namespace {

using json = nlohmann::json;

// A full-screen ad covers the whole UI: while one shows, no click reaches a widget under it.
json click(GameApp& app, const DriverRequest& request) {
    // After this branch the request surely holds 'handler' and not 'path', because oneOf refuses
    // both together and neither.
    if (request.oneOf({"path", "handler"}) == "path") {
        if (request.has("arg")) throw request.error("arg", "goes with 'handler' only");
        engine::Entity& target = DriverLookup::entity(app.engine(), request, "path");
        // The ad test comes first, so && leaves the UI untouched while an ad covers it. The
        // command still succeeds then and replies clicked false; only a path that names nothing is
        // an error.
        return {{"clicked", !app.houseAds().coversGame() && app.ui().click(target)}};
    }
    if (request.has("scene")) throw request.error("scene", "goes with 'path' only");
    std::string handler = request.string("handler");
    // Only the dot is checked here: "Restart" is refused, while "A.B" goes on to clickHandler
    // whether or not such a script exists.
    if (handler.find('.') == std::string::npos)
        throw request.error("handler", "must be Script.Operation (\"GameController.RestartBtnClicked\"), got \"" + handler + "\"");
    // Left empty when the request has no 'arg', so clickHandler can tell no argument from one that
    // was sent.
    std::optional<json> arg;
    if (request.has("arg")) arg = request.value("arg");
    return {{"clicked", !app.houseAds().coversGame() && app.ui().clickHandler(handler, arg)}};
}

// The request names the state to end in, not a flip. The 'scene' field it may carry is read inside
// DriverLookup::entity.
json toggle(GameApp& app, const DriverRequest& request) {
    bool on = request.boolean("on");
    engine::Entity& target = DriverLookup::entity(app.engine(), request, "path");
    return {{"clicked", !app.houseAds().coversGame() && app.ui().setToggle(target, on)}};
}

// A null pointer becomes JSON null, so the reply keeps its key whether or not there is an entity.
// Both branches are wrapped in json to give the conditional one type.
json pathOrNull(const engine::Entity* entity) {
    return entity ? json(engine::EntityPaths::pathOf(*entity)) : json(nullptr);
}

json adPartName(engine::AdOverlay::Part part) {
    using Part = engine::AdOverlay::Part;
    // None leaves the switch and is reported as null, which in the pointer reply means that no ad
    // part is at the point.
    switch (part) {
        case Part::Banner: return "banner";
        case Part::MediumRect: return "mediumRect";
        case Part::Card: return "card";
        case Part::CloseButton: return "closeButton";
        case Part::None: break;
    }
    return nullptr;
}

// The pointer moves to the middle of the element and goes down or up there, so whatever lies on top of it
// at that point is what it touches, as for the player: an ad there (`ad` names the part) takes it first.
json pointer(GameApp& app, const DriverRequest& request) {
    using Phase = engine::HouseAds::PointerPhase;
    std::string event = request.string("event");
    if (event != "down" && event != "up") throw request.error("event", "must be \"down\" or \"up\", got \"" + event + "\"");
    // The event and the element are both checked before the pointer moves, so a refused request
    // leaves the pointer where it was.
    engine::Entity& target = DriverLookup::entity(app.engine(), request, "path");
    std::optional<engine::Rect> rect = app.ui().screenRect(target);
    if (!rect) throw request.error("path", "is not on screen: '" + engine::EntityPaths::pathOf(target) + "' is under no canvas");
    engine::UiSystem& ui = app.ui();
    engine::HouseAds& ads = app.houseAds();
    // The ads and the UI are both asked about this one point, so their answers in the reply
    // describe the same spot.
    const engine::Vec2 at = rect->center(), screen = ui.screenSize();
    // Taken before any event is delivered, so the reply names the part that was there when the
    // pointer arrived, whatever the events then change.
    const json adPart = adPartName(ads.overlay().partAt(at, screen));
    // Each phase is offered to the ads first and reaches the UI only if they decline it. The move
    // goes before the down or up, as with a real pointer.
    if (!ads.takesPointer(Phase::Move, at, screen)) ui.pointerMove(at);
    bool clicked = false;
    if (event == "down") {
        if (!ads.takesPointer(Phase::Down, at, screen)) ui.pointerDown(at);
    } else if (!ads.takesPointer(Phase::Up, at, screen)) {
        // Read before pointerUp, since the release may change what is pressed. A click counts when
        // the widget that went down is also the one under the point, is interactable and is not a
        // slider: down on one button and up on another gives clicked false.
        engine::Selectable* down = ui.pressed();
        clicked = down && down == ui.selectableAt(at) && down->isInteractable() && !dynamic_cast<engine::Slider*>(down);
        ui.pointerUp(at);
    }
    // Asked again after the event, so 'pressed' shows the state the event left behind and not the
    // one it found.
    engine::Selectable* pressed = ui.pressed();
    // The raycast also runs after the event, so a panel opened by the release is already what
    // 'over' names.
    return {{"over", pathOrNull(ui.raycast(at))}, {"ad", adPart},
            {"pressed", pathOrNull(pressed ? &pressed->entity() : nullptr)}, {"clicked", clicked}};
}

// Without `down` a tap; with it the key is held down (true) until released (false), as a player holds a pedal.
json key(GameApp& app, const DriverRequest& request) {
    std::string name = request.string("key");
    if (name.empty()) throw request.error("key", "must name a key (\"Escape\", \"Space\"...), got an empty string");
    // The presence of 'down' makes the choice, not its value: left out it is a tap, while false is
    // a release.
    if (!request.has("down"))
        app.tapKey(name);
    else
        app.holdKey(name, request.boolean("down"));
    return {};
}

json axis(GameApp& app, const DriverRequest& request) {
    std::string name = request.string("name");
    if (name != "Horizontal" && name != "Vertical")
        throw request.error("name", "must be \"Horizontal\" or \"Vertical\", got \"" + name + "\"");
    // A value outside -1 to 1 is refused, not clamped: 1.5 is an error and the axis keeps its old
    // value.
    app.engine().input().setAxis(name, static_cast<float>(request.number("value", -1, 1)));
    return {};
}

json trigger(GameApp& app, const DriverRequest& request) {
    std::string event = request.string("event");
    if (event != "enter" && event != "exit") throw request.error("event", "must be \"enter\" or \"exit\", got \"" + event + "\"");
    // Both lookups read the same 'scene' field, so when it is given the two entities must be in
    // that one scene.
    engine::Entity& target = DriverLookup::entity(app.engine(), request, "entity");
    engine::Entity& other = DriverLookup::entity(app.engine(), request, "other");
    // The check above leaves only two events, so false here can only mean "exit".
    app.engine().deliverTrigger(target, other, event == "enter");
    return {};
}

json collide(GameApp& app, const DriverRequest& request) {
    engine::Entity& target = DriverLookup::entity(app.engine(), request, "entity");
    engine::Entity& other = DriverLookup::entity(app.engine(), request, "other");
    app.engine().deliverCollision(target, other);
    return {};
}

}  // namespace

// The lambdas capture the GameApp itself through the reference, not the local name, so they stay
// valid after this function returns but need the app to outlive the driver's commands. Each list
// holds the fields its command reads, including 'scene' where DriverLookup reads it.
void addInputCommands(Driver& driver) {
    GameApp& app = driver.app();
    driver.add("click", {"path", "handler", "arg", "scene"}, [&app](const DriverRequest& r) { return click(app, r); });
    driver.add("toggle", {"path", "on", "scene"}, [&app](const DriverRequest& r) { return toggle(app, r); });
    driver.add("pointer", {"path", "event", "scene"}, [&app](const DriverRequest& r) { return pointer(app, r); });
    driver.add("key", {"key", "down"}, [&app](const DriverRequest& r) { return key(app, r); });
    driver.add("axis", {"name", "value"}, [&app](const DriverRequest& r) { return axis(app, r); });
    driver.add("trigger", {"entity", "other", "event", "scene"}, [&app](const DriverRequest& r) { return trigger(app, r); });
    driver.add("collide", {"entity", "other", "scene"}, [&app](const DriverRequest& r) { return collide(app, r); });
    // Small enough to need no function of its own. It returns a null json because there is nothing
    // to report.
    driver.add("pause", {"paused"}, [&app](const DriverRequest& r) {
        app.engine().setAppPaused(r.boolean("paused"));
        return json();
    });
}

}  // namespace app
