#pragma once
// An engine log that keeps every line, so tests can check what was warned about and how often.
#include <string>
#include <vector>

#include "platform/engine/log.h"

class RecordingLog {
public:
    RecordingLog() {
        log.addSink([this](const engine::LogLine& line) { lines.push_back(line); });
    }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    std::vector<std::string> texts(engine::LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            if (line.level == level) found.push_back(line.text);
        }
        return found;
    }
    std::vector<std::string> warnings() const { return texts(engine::LogLevel::Warning); }
    std::vector<std::string> errors() const { return texts(engine::LogLevel::Error); }

    engine::Log log;
    std::vector<engine::LogLine> lines;
};
