#pragma once
// A failed SQLite call: SQLite's own message, its extended result code, and what we were doing.
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, std::string reason, const std::string& context)
        : std::runtime_error(reason + " (" + context + ")"), code_(code), reason_(std::move(reason)) {}

    int code() const { return code_; }
    // SQLite's message alone, e.g. "file is not a database", for messages that carry their own context.
    const std::string& reason() const { return reason_; }

private:
    int code_;
    std::string reason_;
};

}  // namespace engine
