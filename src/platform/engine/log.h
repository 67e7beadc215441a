#pragma once
// The engine log: info, warning and error lines, numbered in order, handed to every sink. Switched off, it
// drops the plain (info) lines only: warnings and errors still reach the sinks, so a missing font or a
// failed save is never silent.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view levelName(LogLevel level);

struct LogLine {
    std::uint64_t seq = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Sinks receive lines in order; a sink added later sees only later lines.
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    // The game's own switch: while off, info lines are dropped (unless the log is told to keep recording).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Diagnostics: keep recording even after the game switches the log off.
    void setKeepRecording(bool keep) { keepRecording_ = keep; }

    std::uint64_t nextSeq() const { return nextSeq_; }

private:
    std::vector<Sink> sinks_;
    bool enabled_ = true;
    bool keepRecording_ = false;
    std::uint64_t nextSeq_ = 1;
};

// A sink that writes "level: text" lines to standard error.
Log::Sink stderrSink();

}  // namespace engine
