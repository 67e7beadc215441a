/*
 * Keys the hold by the script's own address and copies timeScale on enable, so later changes wait
 * for re-enabling.
 */
#include "platform/engine/clock_hold.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace engine {

void ClockHold::onEnable() { engine().clock().hold(this, timeScale); }

void ClockHold::onDisable() { engine().clock().release(this); }

void ClockHold::describe(Inspector& in) { in.readOnly("timeScale", timeScale); }

}  // namespace engine
