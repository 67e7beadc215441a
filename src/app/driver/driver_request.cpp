/*
 * Parses a command line into JSON and reads its fields as checked, typed values. The required
 * readers all go through value(), so a missing field gives the same error whatever its type. The
 * optional ones test for presence first and then use the required reader, so a field that is
 * present but wrong is still refused. Failures are thrown as DriverError, with the command and
 * field named once the line has been parsed.
 */
#include "app/driver/driver_request.h"

#include <cmath>
#include <limits>

#include "platform/engine/json_codec.h"

namespace app {

namespace {

std::string formatNumber(double value) {
    // Whole numbers are written without a fraction, so a limit of 1.0 reads "1" while 0.5 stays
    // "0.5". The bound on size keeps the cast within a long long.
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}

std::string integerRange(long long min, long long max) {
    return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string withoutExceptionId(const std::string& message) {
    // "[json.exception.parse_error.101] parse error" becomes "parse error". A message without that
    // prefix is returned unchanged.
    auto close = message.find("] ");
    return message.starts_with("[json.exception.") && close != std::string::npos ? message.substr(close + 2) : message;
}

std::string numberRange(double min, double max) { return "a number from " + formatNumber(min) + " to " + formatNumber(max); }

// The value as a whole number, if it is one that a long long holds.
std::optional<long long> wholeNumber(const nlohmann::json& j) {
    // Must come before the integer test, which is also true for unsigned values; there a number
    // above the long long maximum would turn negative.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (j.is_number_integer()) return j.get<long long>();
    if (!j.is_number_float()) return std::nullopt;
    double d = j.get<double>();
    // 3.0 is accepted as 3 and 3.5 is not. NaN fails the first comparison because it equals
    // nothing, and the second keeps infinities and values near the long long limit away from the
    // cast.
    if (d != std::floor(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
    return static_cast<long long>(d);
}

}  // namespace

nlohmann::json DriverRequest::parse(std::string_view line) {
    // Nesting is limited so that neither parsing nor error messages can exhaust the stack.
    auto limitDepth = [](int depth, json::parse_event_t, json&) {
        // DriverError is not a json::exception, so it passes the catch below and keeps its own
        // message.
        if (depth > kMaxNesting)
            throw DriverError("not a command: nested deeper than " + std::to_string(kMaxNesting) + " levels");
        return true;
    };
    try {
        return json::parse(line, limitDepth);
    } catch (const json::exception& e) {
        throw DriverError("not JSON: " + withoutExceptionId(e.what()));
    }
}

// Builds the error but does not throw it, so callers write `throw` themselves and the compiler
// sees that the path ends there.
DriverError DriverRequest::error(std::string_view field, const std::string& problem) const {
    return DriverError(cmd() + ": '" + std::string(field) + "' " + problem);
}

// The reference points into the request's own body, so it is valid only as long as the request.
const nlohmann::json& DriverRequest::value(std::string_view field) const {
    auto it = body_.find(field);
    if (it == body_.end()) throw DriverError(cmd() + ": missing field '" + std::string(field) + "'");
    return *it;
}

std::string DriverRequest::string(std::string_view field) const {
    const json& j = value(field);
    if (!j.is_string()) throw error(field, "must be a string, got " + engine::describeJson(j));
    return j.get<std::string>();
}

std::optional<std::string> DriverRequest::optionalString(std::string_view field) const {
    if (!has(field)) return std::nullopt;
    return string(field);
}

bool DriverRequest::boolean(std::string_view field) const {
    const json& j = value(field);
    if (!j.is_boolean()) throw error(field, "must be true or false, got " + engine::describeJson(j));
    return j.get<bool>();
}

double DriverRequest::number(std::string_view field, double min, double max) const {
    const json& j = value(field);
    // Anything that is not a number becomes NaN, which fails every comparison. The negated test
    // below then refuses wrong types and values out of range with one message.
    double d = j.is_number() ? j.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!(d >= min && d <= max)) throw error(field, "must be " + numberRange(min, max) + ", got " + engine::describeJson(j));
    return d;
}

std::optional<double> DriverRequest::optionalNumber(std::string_view field, double min, double max) const {
    if (!has(field)) return std::nullopt;
    return number(field, min, max);
}

long long DriverRequest::integer(std::string_view field, long long min, long long max) const {
    const json& j = value(field);
    // A whole number written as a float passes, so 60.0 is as good as 60.
    std::optional<long long> whole = wholeNumber(j);
    if (!whole || *whole < min || *whole > max)
        throw error(field, "must be " + integerRange(min, max) + ", got " + engine::describeJson(j));
    return *whole;
}

std::optional<long long> DriverRequest::optionalInteger(std::string_view field, long long min, long long max) const {
    if (!has(field)) return std::nullopt;
    return integer(field, min, max);
}

// The result is a view of the caller's own string, not of the request, so callers should pass
// literals.
std::string_view DriverRequest::oneOf(std::initializer_list<std::string_view> fields) const {
    std::string names;
    std::string_view found;
    int present = 0;
    for (std::string_view field : fields) {
        names += (names.empty() ? "'" : ", '") + std::string(field) + "'";
        if (has(field)) {
            found = field;
            ++present;
        }
    }
    // With none present the message lists the choices; with two or more it adds ", got several".
    if (present != 1) throw DriverError(cmd() + ": needs exactly one of " + names + (present ? ", got several" : ""));
    return found;
}

}  // namespace app
