#pragma once
// The low-poly models of a course's items, each standing on the ground at its entity's origin facing +z:
// gate arches (the last a chequered finish), the beacon over the gate to drive for, collectibles, clocks
// for time bonuses, the goal gate, pick-ups, markers, rockfall stones, the ring round the parked vehicle,
// arrows that show the way, and barriers whose boom swings up about a pivot.
#include <string>

#include "gameplay/models/model_kit.h"
#include "gameplay/models/seeded_random.h"
#include "platform/engine/entity.h"

namespace game {

class CourseModels {
public:
    struct BarrierParts {
        engine::Entity* pivot;    // the boom turns about its local z
        engine::Entity* blocker;  // carries the boom's collider
    };

    static void arch(ModelKit& kit, engine::Entity& root, float width, bool finish);
    static void beacon(ModelKit& kit, engine::Entity& root);
    // fuel_can, coin, star or crate, about a metre and a half across, its middle at the origin.
    static void collectible(ModelKit& kit, engine::Entity& root, const std::string& kind);
    static void clock(ModelKit& kit, engine::Entity& root);
    static void goalGate(ModelKit& kit, engine::Entity& root, float width);
    // key, parcel, fuel_can or toolbox, its middle at the origin.
    static void pickUp(ModelKit& kit, engine::Entity& root, const std::string& kind);
    // arrow, flag, cone or light; a sign is a prop's (see PropModels), and another kind shows nothing.
    static void marker(ModelKit& kit, engine::Entity& root, const std::string& kind);
    // An arrow: flat, two metres long, pointing along +z, its middle at the origin, in `paint`.
    static void arrow(ModelKit& kit, engine::Entity& root, const std::shared_ptr<engine::Material>& paint);
    // A stone about `size` metres across, its middle at the origin.
    static void stone(ModelKit& kit, engine::Entity& root, SeededRandom& random, float size);
    static void ring(ModelKit& kit, engine::Entity& root, float width, float depth, engine::Color color);
    static BarrierParts barrier(ModelKit& kit, engine::Entity& root, float width);
};

}  // namespace game
