#pragma once
// One command line of the automation driver: the parse of its text, and typed access to its fields. Every
// accessor throws a DriverError that names the command, the field and what it should have been.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/driver/driver_error.h"

namespace app {

class DriverRequest {
public:
    using json = nlohmann::json;

    static constexpr int kMaxNesting = 64;

    // One input line as JSON, nested at most kMaxNesting deep; a DriverError says why it is not a command.
    static json parse(std::string_view line);

    // `body` must be an object; the driver has checked that it names its command in "cmd".
    explicit DriverRequest(const json& body) : body_(body) {}

    std::string cmd() const { return body_.at("cmd").get<std::string>(); }
    bool has(std::string_view field) const { return body_.contains(field); }

    // Any JSON value, present.
    const json& value(std::string_view field) const;
    std::string string(std::string_view field) const;
    std::optional<std::string> optionalString(std::string_view field) const;
    bool boolean(std::string_view field) const;
    // A finite number in [min, max].
    double number(std::string_view field, double min, double max) const;
    std::optional<double> optionalNumber(std::string_view field, double min, double max) const;
    // A whole number in [min, max]; 3.0 counts, 3.5 does not.
    long long integer(std::string_view field, long long min, long long max) const;
    std::optional<long long> optionalInteger(std::string_view field, long long min, long long max) const;

    // The one field of `fields` that is present; an error when none or several are.
    std::string_view oneOf(std::initializer_list<std::string_view> fields) const;

    // An error about `field` of this command: "frames: 'n' must be ... ".
    DriverError error(std::string_view field, const std::string& problem) const;

private:
    const json& body_;
};

}  // namespace app
