/*
 * Reads one command per line, hands it to its registered handler and writes one line of JSON back.
 * run() keeps the loop, respond() adds the state of the preferences file, answer() turns
 * exceptions into failure replies, and dispatch() checks the request before the handler sees it.
 * Handlers refuse by throwing, so a bad command costs one failure reply and the session goes on.
 */
#include "app/driver/driver.h"

#include <algorithm>
#include <ostream>

#include "app/driver/driver_commands.h"
#include "app/driver/line_reader.h"
#include "app/program/game_app.h"
#include "platform/engine/json_codec.h"

namespace app {

namespace {

using json = nlohmann::json;

// Text from the game (log lines, labels) need not be valid UTF-8; the reply must stay one JSON line.
std::string dump(const json& reply) { return reply.dump(-1, ' ', false, json::error_handler_t::replace); }

json failure(const std::string& why) { return json{{"ok", false}, {"error", why}}; }

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

}  // namespace

Driver::Driver(GameApp& app) : app_(app) {
    addTimeCommands(*this);
    addScriptCommands(*this);
    addInputCommands(*this);
    addDeviceCommands(*this);
    addAdCommands(*this);
    addVehicleCommands(*this);
    // The handler captures this and is stored in the same Driver, so a copied or moved Driver
    // would hold a handler that still sets the flag of the first one.
    add("quit", {}, [this](const DriverRequest&) {
        quitAsked_ = true;
        return json();
    });
}

void Driver::add(std::string cmd, std::vector<std::string> fields, Handler handler) {
    // Adding a name a second time replaces the earlier command without notice.
    commands_[std::move(cmd)] = {std::move(fields), std::move(handler)};
}

int Driver::run(std::istream& in, std::ostream& out) {
    LineReader reader(in);
    while (auto line = reader.next()) {
        out << (line->tooLong ? dump(failure("line too long: over " + std::to_string(reader.limit()) + " bytes; skipped"))
                              : respond(line->text))
            << '\n';
        // The event comes after the reply to the command during which the game quit, so a client
        // still reads that reply first.
        if (app_.engine().quitRequested()) out << R"({"event":"quit"})" << '\n';
        // Flushed after each reply, since a client that waits for its answer before sending more
        // would otherwise stall on buffered output.
        out.flush();
        if (quitAsked_ || app_.engine().quitRequested()) break;
    }
    return 0;
}

std::string Driver::respond(std::string_view line) {
    json reply = answer(line);
    // Whatever wrote last (game code in a frame, a script the command called, prefs.set), a program must
    // hear that progress is not reaching the disk, as the player sees the notice.
    if (std::optional<std::string> error = app_.prefs().saveError()) reply["saveError"] = *error;
    return dump(reply);
}

Driver::json Driver::answer(std::string_view line) {
    try {
        return dispatch(DriverRequest::parse(line));
    } catch (const DriverError& e) {
        return failure(e.what());
    } catch (const std::exception& e) {
        // Engine and conversion errors from a field or operation the command reached.
        return failure(e.what());
    } catch (...) {
        return failure("the command failed with an error that has no message");
    }
}

Driver::json Driver::dispatch(const json& request) {
    if (!request.is_object()) throw DriverError("not a command: expected a JSON object, got " + engine::describeJson(request));
    auto cmdField = request.find("cmd");
    if (cmdField == request.end()) throw DriverError("not a command: missing field 'cmd'");
    if (!cmdField->is_string()) throw DriverError("not a command: 'cmd' must be a string, got " + engine::describeJson(*cmdField));
    const std::string& cmd = cmdField->get_ref<const std::string&>();
    auto command = commands_.find(cmd);
    if (command == commands_.end()) throw DriverError("unknown command '" + cmd + "'");
    // Fields are checked before the handler runs, so a misspelt one is refused before the command
    // changes anything.
    checkFields(cmd, command->second, request);
    json fields = command->second.handler(DriverRequest(request));
    json reply{{"ok", true}};
    // A null result, as from quit, leaves just {"ok":true}. update() overwrites equal names, so a
    // handler must not return a field called "ok" of its own.
    if (fields.is_object()) reply.update(fields);
    return reply;
}

void Driver::checkFields(const std::string& cmd, const Command& command, const json& request) const {
    for (const auto& [name, value] : request.items()) {
        if (name == "cmd") continue;
        if (std::find(command.fields.begin(), command.fields.end(), name) == command.fields.end())
            throw DriverError(cmd + ": unknown field '" + name + "' (it takes: " + listed(command.fields) + ")");
    }
}

}  // namespace app
