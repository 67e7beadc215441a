#pragma once
// The clock readings that scheduled calls and routines are measured against.

namespace engine {

struct FrameTime {
    double time = 0;      // scaled game time
    double realTime = 0;  // real time since start
    long long frame = 0;
};

}  // namespace engine
