/*
 * Drives coroutines from their first step to the destruction of their frames. A step resumes the
 * coroutine, then turns the wait it left in its promise into a deadline, which resumeDue checks on
 * later frames. Ending has two stages: finish marks the entry, and compact removes it after the
 * pass, so indexes stay valid while script code starts or stops routines.
 */
#include "platform/engine/routine_runner.h"

#include <algorithm>

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (auto& entry : entries_)
        if (entry->handle) entry->handle.destroy();
}

RoutineRunner::Id RoutineRunner::start(SceneScript& owner, std::string name, Routine routine, const FrameTime& now) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->handle = routine.release();
    Entry& started = *entry;
    // The entry is listed before its first step, so that step can already stop it through its
    // owner. Entries are held by pointer, so references to them survive growth of the vector.
    entries_.push_back(std::move(entry));
    if (!started.handle) {
        started.finished = true;
        // Ids start at 1, so 0 never names a routine.
        return 0;
    }
    step(started, now);
    return started.finished ? 0 : started.id;
}

void RoutineRunner::step(Entry& entry, const FrameTime& now) {
    auto& promise = entry.handle.promise();
    // Clears the previous wait; a suspension that sets no new one counts as waiting for the next
    // frame.
    promise.wait = {};
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    entry.steppedFrame = now.frame;
    if (promise.error) {
        onFault_(*entry.owner, entry.name, promise.error);
        finish(entry);
        return;
    }
    // finished is already set if the routine stopped itself during resume; its frame can be
    // destroyed now that it is suspended.
    if (entry.handle.done() || entry.finished) {
        finish(entry);
        return;
    }
    switch (promise.wait.kind) {
        // Counts from the current frame, not the previous deadline: at time 10, a wait of 0.5 ends
        // on the first later frame at or past 10.5.
        case RoutineWait::Kind::ScaledSeconds: entry.deadline = now.time + promise.wait.seconds; break;
        case RoutineWait::Kind::RealSeconds: entry.deadline = now.realTime + promise.wait.seconds; break;
        case RoutineWait::Kind::Frame:
        case RoutineWait::Kind::None: entry.deadline = 0; break;
    }
}

bool RoutineRunner::due(const Entry& entry, const FrameTime& now) const {
    // The finished test must come first, because a finished entry may have no frame left to read.
    // The frame test makes even a zero-second wait last until another frame.
    if (entry.finished || entry.steppedFrame == now.frame) return false;
    switch (entry.handle.promise().wait.kind) {
        case RoutineWait::Kind::ScaledSeconds: return now.time >= entry.deadline;
        case RoutineWait::Kind::RealSeconds: return now.realTime >= entry.deadline;
        case RoutineWait::Kind::Frame:
        case RoutineWait::Kind::None: return true;
    }
    return true;
}

void RoutineRunner::finish(Entry& entry) {
    entry.finished = true;
    // A routine that stops itself is still on the stack: its frame is destroyed once it has suspended.
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineRunner::stop(Id id) {
    for (auto& entry : entries_)
        if (entry->id == id) finish(*entry);
}

void RoutineRunner::stopAll(const SceneScript& owner) {
    for (auto& entry : entries_)
        if (entry->owner == &owner) finish(*entry);
}

void RoutineRunner::resumeDue(const FrameTime& now, const std::function<bool(const SceneScript&)>& held) {
    // Routines started during this pass have already run their first step; they wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        // A held routine keeps its deadline, so one that expires meanwhile steps on the first pass
        // after the hold ends.
        if (due(entry, now) && !held(*entry.owner)) step(entry, now);
    }
    compact();
}

void RoutineRunner::compact() {
    for (auto& entry : entries_)
        if (entry->finished && entry->handle && !entry->running) {
            entry->handle.destroy();
            entry->handle = {};
        }
    // An entry still running keeps its handle, and so stays listed until step finishes it.
    std::erase_if(entries_, [](auto& e) { return e->finished && !e->handle; });
}

int RoutineRunner::countFor(const SceneScript& owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](auto& e) { return e->owner == &owner && !e->finished; }));
}

std::size_t RoutineRunner::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; }));
}

}  // namespace engine
