/*
 * Keeps a bounded queue of log lines whose lookups bisect on the line number, so lines must arrive
 * in ascending order.
 */
#include "app/program/log_buffer.h"

#include <algorithm>

namespace app {

engine::Log::Sink LogBuffer::sink() {
    // Captures a bare `this`: the buffer must outlive the sink and not move.
    return [this](const engine::LogLine& line) { add(line); };
}

void LogBuffer::add(const engine::LogLine& line) {
    // Otherwise the empty queue would count as full and pop_front would run on it.
    if (capacity_ == 0) return;
    if (lines_.size() == capacity_) lines_.pop_front();
    lines_.push_back(line);
}

std::vector<engine::LogLine> LogBuffer::since(std::uint64_t seq) const {
    // Holding 5, 6, 7: asking from 6 gives 6 and 7; from 2, all three.
    auto first = std::partition_point(lines_.begin(), lines_.end(), [seq](const auto& l) { return l.seq < seq; });
    return {first, lines_.end()};
}

std::uint64_t LogBuffer::find(std::string_view text, std::uint64_t since) const {
    auto first = std::partition_point(lines_.begin(), lines_.end(), [since](const auto& l) { return l.seq < since; });
    auto hit = std::find_if(first, lines_.end(), [text](const auto& l) { return l.text.find(text) != std::string::npos; });
    return hit == lines_.end() ? 0 : hit->seq;
}

}  // namespace app
