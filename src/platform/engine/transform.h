#pragma once
// Where an entity is: local position, rotation and scale relative to its parent, and its children in order.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"

namespace engine {

class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localEulerAngles() const { return localRotation_.euler(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::fromEuler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(Vec3 eulerDegrees) { localRotation_ = (localRotation_ * Quat::fromEuler(eulerDegrees)).normalized(); }
    void lookAt(Vec3 worldTarget) { setRotation(Quat::lookRotation(worldTarget - position())); }

    Transform* parent() const { return parent_; }
    // Moves this entity under another (or to the scene's root with nullptr). With worldPositionStays the
    // entity keeps its place in the world; otherwise its local values are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by a path of names ("Body/Wheel"), or nullptr.
    Transform* find(std::string_view path) const;
    Transform& root();

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Position, rotation and scale in the world, each parent's worked out once: asking the parent for each
    // on its own asks the grandparent twice, and so on up, which made building deep scenes slow.
    Pose worldPose() const;

    friend class EntityLifecycle;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
