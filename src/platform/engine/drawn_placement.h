#pragma once
// Where each entity is drawn this frame: where its transform says, except for the entities the
// DrawPoseSource service draws elsewhere, which take everything under them along at its local offsets
// (a car's wheels, posed by its scripts, stay on the drawn car). Taken after the scripts have moved
// things, by the renderer and by what must move with the picture (a camera following a car); it names
// entities by address, so it is for the frame it was taken in.
#include <unordered_map>

#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"

namespace engine {

class Entity;
class Services;
class Transform;

class DrawnPlacement {
public:
    // The rigid move from where a transform places something to where it is drawn.
    struct Shift {
        Quat turn;
        Vec3 move;

        Vec3 point(Vec3 world) const { return turn * world + move; }
        Quat rotation(Quat world) const { return (turn * world).normalized(); }
    };

    // Everything where its transform says when no DrawPoseSource was provided.
    static DrawnPlacement of(const Services& services);

    bool empty() const { return shifts_.empty(); }
    // nullptr for an entity drawn where its transform says.
    const Shift* shiftOf(const Entity& entity) const;
    Vec3 position(const Transform& transform) const;
    Quat rotation(const Transform& transform) const;

private:
    void spread(const Transform& from, const Shift& shift);

    std::unordered_map<const Entity*, Shift> shifts_;
};

}  // namespace engine
