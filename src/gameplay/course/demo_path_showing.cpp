#include "gameplay/course/demo_path_showing.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void DemoPathShowing::onStart() {
    // An empty route would restart the walk without end within one frame: hide the guide instead.
    if (PathArrows.empty()) {
        log().warning("DemoPathShowing on '" + entity().name() + "' has no PathArrows; the guide arrow is hidden");
        if (GlowingArrow) GlowingArrow->setActive(false);
    } else {
        startRoutine("Followpath", Followpath());
    }
    log().info("PathArrows are" + std::to_string(PathArrows.size()));
}

// Loops in place of starting a new routine at the end of the route: the same moments, one routine.
engine::Routine DemoPathShowing::Followpath() {
    for (;;) {
        if (i >= PathArrows.size()) i = 0;
        engine::Transform& arrow = PathArrows[i]->transform();
        engine::Transform& glow = GlowingArrow->transform();
        glow.setPosition(arrow.position() + engine::Vec3{0, 0.001f, 0});
        glow.setRotation(arrow.rotation());
        ++i;
        co_await engine::waitSeconds(1);
    }
}

void DemoPathShowing::describe(engine::Inspector& in) {
    in.field("GlowingArrow", GlowingArrow);
    in.field("PathArrows", PathArrows);
    in.field("i", i);
}

}  // namespace game
