#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine/value_check.h"

namespace engine {

std::string_view colliderShapeName(ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Box: return "box";
        case ColliderShape::Sphere: return "sphere";
        case ColliderShape::Capsule: return "capsule";
    }
    return "unknown";
}

void Collider::setCenter(Vec3 center) {
    checkValue(*this, isFinite(center), "the center must be finite numbers", center);
    center_ = center;
}

void Collider::setSize(Vec3 size) {
    checkValue(*this, isFinite(size) && size.x >= 0 && size.y >= 0 && size.z >= 0,
               "the box size must be 0 or more on every axis", size);
    size_ = size;
}

void Collider::setRadius(float radius) {
    checkValue(*this, std::isfinite(radius) && radius >= 0, "the radius must be 0 or more", radius);
    radius_ = radius;
}

void Collider::setHeight(float height) {
    checkValue(*this, std::isfinite(height) && height >= 0, "the height must be 0 or more", height);
    height_ = height;
}

}  // namespace engine
