/*
 * Steps float values towards their targets once per update and hands each value to the caller's
 * write function. start() puts the tween in the target entity's Tweener, adding that component on
 * first use, and returns a handle that holds the tween's id. onUpdate() then advances the tweens
 * by their own clocks and drops those that finish or fail.
 */
#include "platform/tween/tweener.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/value_check.h"

namespace engine {

TweenHandle Tweener::start(Entity& target, float from, float to, TweenSettings settings, Write write) {
    Tweener* tweener = target.getComponent<Tweener>();
    if (!tweener) tweener = &target.addComponent<Tweener>();
    checkValue(*tweener, std::isfinite(from) && std::isfinite(to), "a tween runs between two numbers",
               std::isfinite(from) ? to : from);
    // Written as >= so that NaN seconds are refused too.
    checkValue(*tweener, settings.seconds >= 0, "a tween lasts 0 seconds or more", static_cast<float>(settings.seconds));
    std::uint64_t id = tweener->nextId_++;
    double now = tweener->now(settings.time);
    tweener->tweens_.push_back({id, from, to, settings, now, now + settings.seconds, std::move(write)});
    return TweenHandle(tweener, id);
}

void Tweener::onUpdate() {
    // Copied, so that a write may start or kill tweens of this entity.
    std::vector<Tween> running = tweens_;
    for (const Tween& tween : running) {
        if (!has(tween.id)) continue;  // killed by an earlier write
        // Stays true when advance() throws, so the failed tween is removed below.
        bool done = true;
        try {
            done = advance(tween);
        } catch (...) {
            // A failing write would fail every frame; it ends its own tween only.
            engine().reportFault(*this, "tween", std::current_exception());
        }
        if (done) kill(tween.id);
    }
}

double Tweener::now(TweenTime time) const {
    const Clock& clock = engine().clock();
    return time == TweenTime::Real ? clock.realTime() : clock.time();
}

bool Tweener::advance(const Tween& tween) const {
    double at = now(tween.settings.time);
    bool done = at >= tween.deadline;
    // With 0 seconds the deadline equals startedAt, so done is already true and the division is
    // skipped.
    float share = done ? 1.0f : static_cast<float>((at - tween.startedAt) / tween.settings.seconds);
    // From 10 to 20 over 4 s, 1 s in gives share 0.25: Linear writes 12.5, EaseInOut 10.625. The
    // last step writes `to` itself, free of rounding.
    tween.write(done ? tween.to : tween.from + (tween.to - tween.from) * ease(tween.settings.easing, share));
    return done;
}

bool Tweener::has(std::uint64_t id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

void Tweener::kill(std::uint64_t id) {
    std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
}

bool TweenHandle::running() const {
    Tweener* owner = owner_.get();
    return owner && owner->has(id_);
}

void TweenHandle::kill() {
    if (Tweener* owner = owner_.get()) owner->kill(id_);
}

}  // namespace engine
