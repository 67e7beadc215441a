#pragma once
// A level set's ground as it is drawn and driven on: the height grid the terrain mesh and its heightfield
// collider share, which surface lies where (for the tyres), the colour of each grid point (for the eye),
// and the shape it was sampled from (for what needs the track's line). Built once per world by
// TerrainBuilder and shared by the world's copies and its courses.
#include <memory>
#include <vector>

#include "gameplay/terrain/terrain_shape.h"
#include "platform/engine/color.h"
#include "platform/engine/height_grid.h"
#include "platform/engine/vec3.h"
#include "platform/physics/ground_surface.h"
#include "platform/physics/surface_map.h"
#include "platform/render/ground_mix.h"
#include "platform/render/vertex_color.h"

namespace game {

struct WorldTerrain {
    std::shared_ptr<const TerrainShape> shape;
    std::shared_ptr<const engine::HeightGrid> grid;
    std::shared_ptr<const engine::SurfaceMap> surfaces;
    std::vector<engine::VertexColor> shades;  // one per grid point, 0.8 for the layers' own colours
    std::vector<engine::GroundMix> mixes;  // one per grid point
    engine::GroundSurface baseSurface = engine::GroundSurface::Grass;

    float size() const { return grid->width(); }
    // The height of the drawn ground at a map point.
    float groundAt(float x, float z) const { return grid->surfaceHeight(x, z); }
    engine::GroundSurface surfaceAt(float x, float z) const { return surfaces->at(x, z, grid->width(), grid->depth()); }
    // Rise over run of the ground at a map point, measured a metre either way.
    float slopeAt(float x, float z) const;
    // A content position, whose height is above the ground, in the world.
    engine::Vec3 place(engine::Vec3 content) const {
        return {content.x, groundAt(content.x, content.z) + content.y, content.z};
    }
    // Whether a map point lies on the map at least `margin` metres in from its edge.
    bool onMap(float x, float z, float margin = 0) const;
};

}  // namespace game
