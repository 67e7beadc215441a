/*
 * Numbers each accepted line and passes it to the sinks in the order they were added.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace engine {

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info && !enabled_ && !keepRecording_) return;
    // A dropped line has already returned and takes no number, so dropping leaves no gap in the
    // sequence.
    LogLine line{nextSeq_++, level, std::string(text)};
    for (auto& sink : sinks_) sink(line);
}

Log::Sink stderrSink() {
    return [](const LogLine& line) {
        std::fprintf(stderr, "%s: %s\n", std::string(levelName(line.level)).c_str(), line.text.c_str());
    };
}

}  // namespace engine
