/*
 * Boils a snapshot down to what two frames are compared by: camera pointers in drawing order, so
 * reordering counts as a change, and bare counts of meshes and emitters.
 */
#include "platform/render/standing_world.h"

#include "platform/render/scene_snapshot.h"

namespace engine {

StandingWorld::Look StandingWorld::Look::of(const SceneSnapshot& scene, const RenderQuality& quality, int width, int height) {
    Look look{width, height, quality, {}, scene.meshes.size(), scene.emitters.size(), scene.sun, scene.settings};
    look.cameras.reserve(scene.cameras.size());
    for (const SceneSnapshot::CameraItem& item : scene.cameras) look.cameras.push_back(item.camera);
    return look;
}

}  // namespace engine
