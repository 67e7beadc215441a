#pragma once
// The log lines the automation driver has received, numbered as the log numbered them, for its `log` and
// `until log` commands. It keeps the newest lines only, so a script that logs every frame for a million
// frames cannot eat the machine's memory.
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace app {

class LogBuffer {
public:
    static constexpr std::size_t kDefaultCapacity = 100'000;

    explicit LogBuffer(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // The sink to add to the engine log.
    engine::Log::Sink sink();
    void add(const engine::LogLine& line);

    // Lines numbered `since` or later, oldest first.
    std::vector<engine::LogLine> since(std::uint64_t seq) const;
    // The number of the first line numbered `since` or later whose text contains `text`; 0 when none.
    std::uint64_t find(std::string_view text, std::uint64_t since) const;

private:
    std::size_t capacity_;
    std::deque<engine::LogLine> lines_;
};

}  // namespace app
