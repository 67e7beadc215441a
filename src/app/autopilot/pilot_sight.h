#pragma once
// The autopilot's eyes: each frame it reads, from the running gameplay scene, what a player could see
// (the screens that are up, the markers of the level and the map, its own vehicle or character, the
// danger zones and animals) into a PilotView. Ways ahead are looked along with sphere casts, as far as a
// driver sees.
#include <vector>

#include "app/autopilot/pilot_view.h"
#include "platform/engine/ref.h"

namespace engine {
class Engine;
class Entity;
class Physics;
struct QueryFilter;
}  // namespace engine

namespace game {
class GamePlayRateUsHandler;
}  // namespace game

namespace app {

class PilotSight {
public:
    explicit PilotSight(engine::Engine& engine) : engine_(engine) {}

    PilotView look();

private:
    struct Marker {
        engine::Ref<engine::Entity> entity;
        float radius = 0;  // for keep-outs
    };

    void gatherMarkers();
    void aimAt(PilotView& view);
    void keepouts(PilotView& view) const;
    float clearance(engine::Vec3 from, const engine::Entity* self, float heading, float reach) const;
    float climbable(const engine::Physics& physics, engine::Vec3 from, engine::Vec3 direction, float reach,
                    const engine::QueryFilter& filter) const;
    engine::Entity* nearestLive(const std::vector<Marker>& markers, engine::Vec3 from) const;

    engine::Engine& engine_;
    bool gathered_ = false;
    std::vector<Marker> gates_, collectibles_, goals_, getIns_, hazards_, animals_;
    engine::Ref<engine::Entity> chosen_;  // the collectible headed for, kept until it is taken
    engine::Ref<game::GamePlayRateUsHandler> rateUs_;  // its dialog asks over the game
};

}  // namespace app
