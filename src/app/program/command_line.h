#pragma once
// Reads the mudtrack command line into LaunchOptions, or into what to print and the exit status when the
// program should not run (--help, --version, a bad flag or value).
#include <optional>
#include <string>
#include <vector>

#include "app/program/launch_options.h"

namespace app {

class CommandLine {
public:
    static constexpr int kUsageError = 2;

    struct Outcome {
        std::optional<LaunchOptions> options;  // set when the game should run
        int exitStatus = 0;                    // when it should not
        std::string out;                       // for standard output: help or version text
        std::string error;                     // one line for standard error
    };

    // `args` leaves out the program name.
    static Outcome parse(const std::vector<std::string>& args);
    static Outcome parse(int argc, const char* const* argv);

    static std::string version();
};

}  // namespace app
