#pragma once
// The outro set, where a completed level ends: a round stage with a turntable that slowly turns a
// stand-in of each vehicle (all off; the outro shows the one that was driven), the chequered finish arch
// behind it, flags and cones round it, and the set's own camera, since the follow camera goes off with
// the live vehicle. It stands on the ground at its origin, facing its camera along +z; the stage reaches
// below the ground so that it sits on uneven ground too. Built inactive.
#include <functional>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/vec3.h"

namespace game {

class OutroSetBuilder {
public:
    struct Set {
        engine::Ref<engine::Entity> root;
        std::vector<engine::Ref<engine::Entity>> dummyCars;  // by vehicle index, "DummyCar<n>"
    };

    // A stretch of the ground the set takes up: everything within `radius` of the line from `from` to `to`
    // (a circle when the two meet), on the map.
    struct Ground {
        engine::Vec3 from, to;
        float radius;
    };

    // The ground under the set standing at `position` turned by `yaw` degrees: the stage with its arch,
    // flags and cones, and the strip its camera looks along at them. Props keep off it, or they would
    // stand in the set or between its camera and the stage.
    static std::vector<Ground> footprint(engine::Vec3 position, float yaw);
    // Whether a prop's round footprint at (x, z) touches any of `ground`.
    static bool touches(const std::vector<Ground>& ground, float x, float z, float radius);

    // `vehicleModel` fills an entity with the model of vehicle n, standing at its origin facing +z.
    static Set build(engine::Scene& scene, const std::function<void(engine::Entity&, int)>& vehicleModel,
                     int vehicles);
};

}  // namespace game
