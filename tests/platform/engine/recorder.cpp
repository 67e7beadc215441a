/*
 * Offers Ping to the inspector by name, and picks journal lines by comparing only how they begin.
 */
#include "recorder.h"

#include "platform/engine/inspector.h"

void Recorder::describe(engine::Inspector& in) { in.op("Ping", &Recorder::Ping); }

std::vector<std::string> linesOf(const Journal& journal, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& line : journal.lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}
