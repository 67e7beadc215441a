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

namespace game {

class OutroSetBuilder {
public:
    struct Set {
        engine::Ref<engine::Entity> root;
        std::vector<engine::Ref<engine::Entity>> dummyCars;  // by vehicle index, "DummyCar<n>"
    };

    // `vehicleModel` fills an entity with the model of vehicle n, standing at its origin facing +z.
    static Set build(engine::Scene& scene, const std::function<void(engine::Entity&, int)>& vehicleModel,
                     int vehicles);
};

}  // namespace game
