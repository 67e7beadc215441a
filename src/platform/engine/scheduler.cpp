/*
 * Stores each scheduled call in a reusable slot, found in two ways: through a heap ordered by due
 * time, and through a linked list per owner. Cancelling frees the slot but leaves its heap entry,
 * which runDue later drops because the generations differ. runDue takes due entries off the heap
 * and passes them to fire, which requeues or releases the slot before running the call.
 */
#include "platform/engine/scheduler.h"

#include <exception>

#include "platform/engine/scene_script.h"

namespace engine {

// Growing slots_ may move every slot, so a Slot reference must not be used after anything that can
// schedule.
std::uint32_t Scheduler::allocate() {
    if (!free_.empty()) {
        std::uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void Scheduler::schedule(SceneScript& owner, OpKey op, std::function<void()> call, double due, double period) {
    std::uint32_t index = allocate();
    Slot& slot = slots_[index];
    slot.owner = &owner;
    slot.op = op;
    slot.call = std::move(call);
    slot.period = period;
    slot.used = true;
    slot.prev = kNone;
    // The new call goes to the front of its owner's list: if slot 3 was first and slot 5 is added,
    // 5 points on to 3 and firstOf_ holds 5.
    auto [it, inserted] = firstOf_.try_emplace(&owner, index);
    slot.next = inserted ? kNone : it->second;
    if (!inserted) {
        slots_[it->second].prev = index;
        it->second = index;
    }
    heap_.push({due, nextSeq_++, index, slot.generation});
    ++live_;
}

void Scheduler::release(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.prev != kNone) slots_[slot.prev].next = slot.next;
    if (slot.next != kNone) slots_[slot.next].prev = slot.prev;
    // A slot without a predecessor is the list's head. The entry goes with the owner's last call,
    // which pendingAny relies on.
    if (slot.prev == kNone) {
        if (slot.next == kNone) firstOf_.erase(slot.owner);
        else firstOf_[slot.owner] = slot.next;
    }
    slot.used = false;
    slot.owner = nullptr;
    slot.call = nullptr;
    ++slot.generation;  // entries still in the heap for this slot are now stale
    free_.push_back(index);
    --live_;
}

template <class F>
void Scheduler::forEachOf(const SceneScript& owner, F&& visit) const {
    auto it = firstOf_.find(&owner);
    for (std::uint32_t i = it == firstOf_.end() ? kNone : it->second; i != kNone;) {
        std::uint32_t next = slots_[i].next;
        visit(i);
        i = next;
    }
}

void Scheduler::cancel(const SceneScript& owner, const OpKey& op) {
    forEachOf(owner, [&](std::uint32_t i) {
        if (slots_[i].op == op) release(i);
    });
}

void Scheduler::cancelAll(const SceneScript& owner) {
    forEachOf(owner, [&](std::uint32_t i) { release(i); });
}

bool Scheduler::pending(const SceneScript& owner, const OpKey& op) const {
    bool found = false;
    forEachOf(owner, [&](std::uint32_t i) { found = found || slots_[i].op == op; });
    return found;
}

bool Scheduler::pendingAny(const SceneScript& owner) const { return firstOf_.contains(&owner); }

void Scheduler::runDue(double now, const std::function<bool(const SceneScript&)>& held) {
    const std::uint64_t firstOfThisPass = nextSeq_;
    std::vector<Due> later;
    while (!heap_.empty() && heap_.top().time <= now) {
        Due due = heap_.top();
        heap_.pop();
        // Must come before the owner is read, since a released slot has none.
        if (slots_[due.slot].generation != due.generation) continue;
        if (due.seq >= firstOfThisPass || held(*slots_[due.slot].owner)) {
            // Set aside outside the heap, or the loop would meet it at the top again. Its time and
            // sequence number stay, and so does its order.
            later.push_back(due);
            continue;
        }
        fire(due);
    }
    for (const Due& due : later) heap_.push(due);
}

void Scheduler::fire(const Due& due) {
    Slot& slot = slots_[due.slot];
    SceneScript& owner = *slot.owner;
    OpKey op = slot.op;
    std::function<void()> call;
    if (slot.period >= 0) {
        call = slot.call;  // a copy: the call may cancel itself and free the slot
        // The next turn counts from the due time, not from now: due at 2 with period 0.5, it is
        // next due at 2.5 even if this pass runs at 3.2. Queued before the call, so that
        // cancelling inside the call makes this entry stale.
        heap_.push({due.time + slot.period, nextSeq_++, due.slot, slot.generation});
    } else {
        call = std::move(slot.call);
        release(due.slot);  // before the call, so that it may schedule itself again
    }
    try {
        call();
    } catch (...) {
        onFault_(owner, owner.operationName(op), std::current_exception());
    }
}

}  // namespace engine
