#pragma once
// How far, in a prop's own space, other things keep from its middle, by kind: the track, the courses and
// the outro sets keep that clear. Apart from the props' models, so that checking a level file needs no
// meshes.
#include <string>

namespace game {

class PropFootprint {
public:
    // 1 for a kind without a model (the level file check refuses those).
    static float radius(const std::string& kind);
};

}  // namespace game
