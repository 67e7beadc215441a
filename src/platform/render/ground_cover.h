#pragma once
// What lies over a scene's ground, whatever it is made of underneath: snow, when the world is dressed for
// winter. The ground keeps its surface (grip and sounds go by that); what wheels throw up takes the look
// of the cover. A per-scene setting (Scene::settings), with no cover until a world's season sets one.
namespace engine {

struct GroundCover {
    bool snow = false;
};

}  // namespace engine
