/*
 * Works out world values from local ones by climbing the parents on each request; nothing is
 * cached, so a changed parent shows at once and deep hierarchies cost more. World setters convert
 * into the parent's space and store only local values. Changes of parent go through the entity
 * lifecycle.
 */
#include "platform/engine/transform.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"

namespace engine {

Transform::Pose Transform::worldPose() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    const Pose up = parent_->worldPose();
    // The local position is scaled, then rotated, then moved: under an unrotated parent at x 10
    // with scale 2, local x 1 lands at 12.
    return {up.position + up.rotation * Vec3::scale(up.scale, localPosition_), (up.rotation * localRotation_).normalized(),
            Vec3::scale(up.scale, localScale_)};
}

Vec3 Transform::position() const { return worldPose().position; }

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return worldPose().rotation; }

void Transform::setRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 local) const {
    const Pose pose = worldPose();
    return pose.position + pose.rotation * Vec3::scale(pose.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Pose pose = worldPose();
    Vec3 scale = pose.scale;
    Vec3 rotated = pose.rotation.inverse() * (world - pose.position);
    // An axis with zero scale cannot be undone and gives 0. Otherwise this reverses
    // transformPoint: world x 12 under that parent gives (12 - 10) / 2 = 1.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(rotated.x, scale.x), safeDiv(rotated.y, scale.y), safeDiv(rotated.z, scale.z)};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    entity().engine().lifecycle().reparent(entity(), parent ? &parent->entity() : nullptr, worldPositionStays);
}

Transform& Transform::child(int index) const {
    // Negative indexes must be refused before the cast to an unsigned type.
    if (index < 0 || index >= childCount())
        throw EngineError("child " + std::to_string(index) + " of '" + entity().name() + "' does not exist (it has " +
                          std::to_string(childCount()) + ")");
    return *children_[static_cast<size_t>(index)];
}

// Takes one name per level, and an empty path gives this transform itself. The first child with a
// matching name is followed without turning back: if two are called "Body" and only the second has
// a "Wheel", "Body/Wheel" finds nothing.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->entity().name() == step) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

}  // namespace engine
