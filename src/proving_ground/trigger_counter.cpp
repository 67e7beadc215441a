/*
 * Tallies enters and exits separately, while both events write the same lastOther, so an exit
 * replaces the name left by an earlier enter.
 */
#include "proving_ground/trigger_counter.h"

#include "platform/engine/entity.h"
#include "platform/engine/inspector.h"

namespace game {

void TriggerCounter::onTriggerEnter(const engine::TriggerEvent& event) {
    ++enters;
    lastOther = event.other->name();
}

void TriggerCounter::onTriggerExit(const engine::TriggerEvent& event) {
    ++exits;
    lastOther = event.other->name();
}

void TriggerCounter::describe(engine::Inspector& in) {
    in.field("enters", enters);
    in.field("exits", exits);
    in.field("lastOther", lastOther);
}

}  // namespace game
