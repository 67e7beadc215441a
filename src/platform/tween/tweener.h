#pragma once
// Moves float values (a bar's fill, a volume) from where they are to a target over a time. The tweens of
// an entity live in one Tweener component on it, so destroying the entity kills them; an inactive entity's
// tweens wait, and catch up with their clock when it is active again.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/scene_script.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_settings.h"

namespace engine {

class Entity;

class Tweener : public SceneScript {
public:
    using Write = std::function<void(float)>;

    // Tweens from `from` to `to`: from the next frame on, `write` receives each frame's value, the last one
    // exactly `to`. Throws EngineError for a value that is not a number or a duration below 0.
    static TweenHandle start(Entity& target, float from, float to, TweenSettings settings, Write write);

    void onUpdate() override;

private:
    friend class TweenHandle;

    struct Tween {
        std::uint64_t id;
        float from, to;
        TweenSettings settings;
        double startedAt;
        double deadline;  // reckoned as the engine's timed waits are, so both end in the same frame
        Write write;
    };

    double now(TweenTime time) const;
    // Writes the tween's value now; true once it has reached its target.
    bool advance(const Tween& tween) const;
    bool has(std::uint64_t id) const;
    void kill(std::uint64_t id);

    std::vector<Tween> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
