#pragma once
// Says what is wrong with a script's settings once: one error line when a problem shows up or changes, none
// while the same problem stays, and none once it is mended.
#include <initializer_list>
#include <string>

namespace engine {

class Log;

class ProblemReport {
public:
    // One setting and whether it keeps its rule ("a finite number of metres").
    struct Rule {
        const char* name;
        float value;
        bool ok;
        const char* rule;
    };
    // "<name> must be <rule>, got <value>" for the first rule broken; empty when none is.
    static std::string firstBroken(std::initializer_list<Rule> rules);

    // True when `problem` is empty; otherwise logs "<who>: <problem>" unless that was the last line logged.
    bool clear(Log& log, const std::string& who, std::string problem);

private:
    std::string reported_;
};

}  // namespace engine
