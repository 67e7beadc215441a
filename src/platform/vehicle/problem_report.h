#pragma once
// Says what is wrong with a script's settings once: one error line when a problem shows up or changes, none
// while the same problem stays, and none once it is mended.
#include <string>

namespace engine {

class Log;

class ProblemReport {
public:
    // True when `problem` is empty; otherwise logs "<who>: <problem>" unless that was the last line logged.
    bool clear(Log& log, const std::string& who, std::string problem);

private:
    std::string reported_;
};

}  // namespace engine
