#pragma once
// Scheduled calls: a script's operation run after a delay of game time, once or repeatedly. Calls are
// kept in a heap by due time (scheduling and firing cost O(log n)) and linked per owner, so that
// cancelling by operation or dropping every call of a destroyed script touches only that owner's calls.
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/engine/fault_handler.h"
#include "platform/engine/op_key.h"

namespace engine {

class SceneScript;

class Scheduler {
public:
    explicit Scheduler(FaultHandler onFault) : onFault_(std::move(onFault)) {}

    // A negative period schedules one call; otherwise the call repeats every `period` after the first.
    void schedule(SceneScript& owner, OpKey op, std::function<void()> call, double due, double period);
    void cancel(const SceneScript& owner, const OpKey& op);
    void cancelAll(const SceneScript& owner);
    bool pending(const SceneScript& owner, const OpKey& op) const;
    bool pendingAny(const SceneScript& owner) const;

    // Runs every call due by `now`, but those of an owner `held` names, which stay due. A call scheduled
    // while this runs, and the next turn of a repeating call, waits for the next frame even when already
    // due, so a zero delay cannot loop within a frame.
    void runDue(double now, const std::function<bool(const SceneScript&)>& held);
    std::size_t size() const { return live_; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Slot {
        SceneScript* owner = nullptr;
        OpKey op = OpKey::of(&Slot::unused);
        std::function<void()> call;
        double period = -1;
        std::uint32_t generation = 0;
        std::uint32_t prev = kNone, next = kNone;  // the owner's other calls
        bool used = false;
        void unused() {}
    };
    struct Due {
        double time;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const Due& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };

    std::uint32_t allocate();
    void release(std::uint32_t index);
    void fire(const Due& due);
    template <class F>
    void forEachOf(const SceneScript& owner, F&& visit) const;

    FaultHandler onFault_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> heap_;
    std::unordered_map<const SceneScript*, std::uint32_t> firstOf_;
    std::uint64_t nextSeq_ = 0;
    std::size_t live_ = 0;
};

}  // namespace engine
