#include "platform/engine/drawn_placement.h"

#include <vector>

#include "platform/engine/draw_pose_source.h"
#include "platform/engine/entity.h"
#include "platform/engine/services.h"

namespace engine {

DrawnPlacement DrawnPlacement::of(const Services& services) {
    DrawnPlacement out;
    if (!services.has<DrawPoseSource>()) return out;
    std::vector<DrawPoseSource::Pose> poses;
    services.get<DrawPoseSource>().collectDrawPoses(poses);
    for (const DrawPoseSource::Pose& pose : poses) {
        const Transform& t = pose.entity->transform();
        const Quat turn = (pose.rotation * t.rotation().inverse()).normalized();
        out.shifts_.emplace(pose.entity, Shift{turn, pose.position - turn * t.position()});
    }
    // Only after every listed entity holds its own shift, so that spreading stops at each of them.
    for (const DrawPoseSource::Pose& pose : poses) out.spread(pose.entity->transform(), out.shifts_.at(pose.entity));
    return out;
}

void DrawnPlacement::spread(const Transform& from, const Shift& shift) {
    for (const Transform* child : from.children())
        // One that has a shift already was listed itself: it and what is under it go with it instead.
        if (shifts_.emplace(&child->entity(), shift).second) spread(*child, shift);
}

const DrawnPlacement::Shift* DrawnPlacement::shiftOf(const Entity& entity) const {
    if (shifts_.empty()) return nullptr;
    auto it = shifts_.find(&entity);
    return it == shifts_.end() ? nullptr : &it->second;
}

Vec3 DrawnPlacement::position(const Transform& transform) const {
    const Shift* shift = shiftOf(transform.entity());
    return shift ? shift->point(transform.position()) : transform.position();
}

Quat DrawnPlacement::rotation(const Transform& transform) const {
    const Shift* shift = shiftOf(transform.entity());
    return shift ? shift->rotation(transform.rotation()) : transform.rotation();
}

}  // namespace engine
