#pragma once
// The automation driver: plays the game under a line protocol on standard input and output. Each input
// line is one JSON command; each gets one JSON reply line, in order. Time moves only when a command asks
// for frames, so the same commands give the same replies, byte for byte, on every run.
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/driver_request.h"

namespace app {

class GameApp;

class Driver {
public:
    using json = nlohmann::json;
    // Returns the reply's fields beside "ok":true (an object, or null for none); throws DriverError to refuse.
    using Handler = std::function<json(const DriverRequest&)>;

    static constexpr long long kMaxFramesPerCommand = 1'000'000;

    explicit Driver(GameApp& app);

    // Registers a command and the fields it takes besides "cmd"; any other field is refused as a typo.
    void add(std::string cmd, std::vector<std::string> fields, Handler handler);

    // Reads commands until input ends, the quit command, or the game quitting; the exit status.
    int run(std::istream& in, std::ostream& out);

    // The reply line (without its line end) to one input line; while the preferences are not reaching the
    // disk it carries "saveError", the store's reason, whatever the command.
    std::string respond(std::string_view line);

    // True once a quit command has been answered.
    bool quitAsked() const { return quitAsked_; }
    GameApp& app() { return app_; }

private:
    struct Command {
        std::vector<std::string> fields;
        Handler handler;
    };

    json answer(std::string_view line);
    json dispatch(const json& request);
    void checkFields(const std::string& cmd, const Command& command, const json& request) const;

    GameApp& app_;
    std::map<std::string, Command, std::less<>> commands_;
    bool quitAsked_ = false;
};

}  // namespace app
