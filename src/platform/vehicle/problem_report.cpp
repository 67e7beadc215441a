#include "platform/vehicle/problem_report.h"

#include <utility>

#include "platform/engine/log.h"

namespace engine {

bool ProblemReport::clear(Log& log, const std::string& who, std::string problem) {
    if (problem.empty()) {
        reported_.clear();
        return true;
    }
    if (problem != reported_) log.error(who + ": " + problem);
    reported_ = std::move(problem);
    return false;
}

}  // namespace engine
