/*
 * Turns a list of checked settings into one message, and compares that message with the text kept
 * from the previous call to decide whether to log it.
 */
#include "platform/vehicle/problem_report.h"

#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/value_check.h"

namespace engine {

std::string ProblemReport::firstBroken(std::initializer_list<Rule> rules) {
    for (const Rule& r : rules)
        if (!r.ok) return std::string(r.name) + " must be " + r.rule + ", got " + describeValue(r.value);
    return {};
}

bool ProblemReport::clear(Log& log, const std::string& who, std::string problem) {
    if (problem.empty()) {
        // Forgetting the text lets the same problem be logged again if it comes back later.
        reported_.clear();
        return true;
    }
    if (problem != reported_) log.error(who + ": " + problem);
    reported_ = std::move(problem);
    return false;
}

}  // namespace engine
