#pragma once
// The parts low-poly models are made of: a few unit shapes shared by every model of the run (so that the
// renderer draws each shape's copies in one batch, whatever their size), paints by colour, and entities
// that place a shape under a parent, stretched to a size. A model whose parts never move on their own is
// baked into one compound shape, which the software renderer draws for a fraction of its parts' cost.
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/entity.h"
#include "platform/engine/vec3.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace game {

class ModelKit {
public:
    // A unit cube.
    static std::shared_ptr<const engine::Mesh> box();
    // A faceted frustum one unit across at its foot and one unit tall, its top `topShare` as wide.
    static std::shared_ptr<const engine::Mesh> cone(float topShare, int sides);
    // A smooth disc or drum one unit across and one unit tall.
    static std::shared_ptr<const engine::Mesh> cylinder();
    // A prism of `outline`, one unit across x; made once per name.
    static std::shared_ptr<const engine::Mesh> prism(const std::string& name,
                                                     std::vector<engine::ProfilePoint> outline);

    // One paint per colour (and glow) for the models this kit builds.
    std::shared_ptr<engine::Material> paint(engine::Color color, engine::Color glow = engine::Color::black());

    // A shape under `parent`: its middle at `at`, stretched to `size`, turned by `euler` degrees.
    engine::Entity& part(engine::Entity& parent, std::string name, std::shared_ptr<const engine::Mesh> mesh,
                         engine::Color color, engine::Vec3 at, engine::Vec3 size, engine::Vec3 euler = {});
    engine::Entity& part(engine::Entity& parent, std::string name, std::shared_ptr<const engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, engine::Vec3 at, engine::Vec3 size,
                         engine::Vec3 euler = {});
    // An empty entity under `parent`, to hold parts and turn or move them together.
    engine::Entity& group(engine::Entity& parent, std::string name, engine::Vec3 at = {}, engine::Vec3 euler = {});
    // Replaces the solid parts under `holder` by one compound shape that `holder` draws, glowing with
    // `glow`; returns the shape, for other models to share. What cannot be one shape with them stays as it
    // is: a child whose branch holds anything but parts and groups (a collider, a script), a terrain, a
    // shape baked before, or something see-through.
    static std::shared_ptr<const engine::Mesh> bake(engine::Entity& holder,
                                                    engine::Color glow = engine::Color::black());
    // A square beam from `a` to `b`.
    engine::Entity& beam(engine::Entity& parent, std::string name, engine::Vec3 a, engine::Vec3 b, float thickness,
                         engine::Color color);

private:
    std::vector<std::pair<std::pair<engine::Color, engine::Color>, std::shared_ptr<engine::Material>>> paints_;
};

}  // namespace game
