#include "gameplay/models/camera_block.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/collision_layers.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void CameraBlock::addTo(engine::Entity& prop, float floor) {
    const auto* renderer = prop.getComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    const engine::Vec3 size = renderer->mesh()->size(), center = renderer->mesh()->center();
    const float top = center.y + size.y / 2, bottom = std::clamp(floor, center.y - size.y / 2, top);
    // A second collider of the prop's own rather than a child's: the physics walks every entity each step.
    auto& collider = prop.addComponent<engine::Collider>();
    collider.setShape(engine::ColliderShape::Box);
    collider.setSize({size.x, top - bottom, size.z});
    collider.setCenter({center.x, (top + bottom) / 2, center.z});
    collider.setLayer(engine::kCameraLayer);
}

}  // namespace game
