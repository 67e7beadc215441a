/*
 * Gives a prop a box collider on the camera layer, fitted to its mesh and held by a separate
 * entity under the prop; without a mesh nothing is added.
 */
#include "gameplay/camera_block.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_layers.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void CameraBlock::addTo(engine::Entity& prop) {
    const auto* renderer = prop.getComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    engine::Entity& block = prop.engine().createEntity("CameraBlock", &prop.transform());
    auto& collider = block.addComponent<engine::Collider>();
    collider.setShape(engine::ColliderShape::Box);
    // Size and centre are in the mesh's own space, hence the prop's transform as parent.
    collider.setSize(renderer->mesh()->size());
    collider.setCenter(renderer->mesh()->center());
    collider.setLayer(engine::kCameraLayer);
}

}  // namespace game
