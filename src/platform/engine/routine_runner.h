#pragma once
// Owns the running routines of every script and resumes each when its wait is over, once per frame at most.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/fault_handler.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/routine.h"

namespace engine {

class SceneScript;

class RoutineRunner {
public:
    using Id = std::uint64_t;

    explicit RoutineRunner(FaultHandler onFault) : onFault_(std::move(onFault)) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine's first step at once; returns 0 when it ended (or failed) in that step.
    Id start(SceneScript& owner, std::string name, Routine routine, const FrameTime& now);
    void stop(Id id);
    void stopAll(const SceneScript& owner);
    // Resumes every routine whose wait is over and which has not stepped in this frame, but those of an
    // owner `held` names.
    void resumeDue(const FrameTime& now, const std::function<bool(const SceneScript&)>& held);
    int countFor(const SceneScript& owner) const;
    std::size_t size() const;

private:
    struct Entry {
        Id id;
        SceneScript* owner;
        std::string name;
        Routine::Handle handle;
        double deadline = 0;
        long long steppedFrame = 0;
        bool running = false;
        bool finished = false;
    };

    void step(Entry& entry, const FrameTime& now);
    bool due(const Entry& entry, const FrameTime& now) const;
    void finish(Entry& entry);
    void compact();

    FaultHandler onFault_;
    std::vector<std::unique_ptr<Entry>> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
