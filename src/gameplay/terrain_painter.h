#pragma once
// What a world's ground is made of and how it looks. The surface at a point: the world's base, rock where
// the ground is too steep to hold soil, snow high up, the track's surface on the track, and the recipe's
// patches over all of these, in their order, with edges roughened by noise. The colour at a grid point:
// the surfaces around it blended, shaded a little by noise and darker on slopes.
#include <vector>

#include "gameplay/terrain_shape.h"
#include "platform/engine/color.h"
#include "platform/engine/height_grid.h"
#include "platform/physics/ground_surface.h"

namespace game {

class TerrainPainter {
public:
    static constexpr float kRockSlope = 0.85f;  // rise over run: about 40 degrees
    static constexpr float kSnowLine = 55;      // metres
    static constexpr float kSnowSlope = 1.7f;   // steeper than this the snow slides off

    struct GridPoint {
        float x, z, height, slope;
    };

    explicit TerrainPainter(const TerrainShape& shape);

    // The surface named in content ("mud", "dirt", ...).
    static engine::GroundSurface surfaceNamed(const std::string& name);
    static engine::Color colorOf(engine::GroundSurface surface);

    engine::GroundSurface surfaceAt(float x, float z, float height, float slope) const;
    // The grid's cells (one per square between four grid points), row by row from -z.
    std::vector<engine::GroundSurface> cells(const engine::HeightGrid& grid) const;
    // One colour per grid point.
    std::vector<engine::Color> colors(const engine::HeightGrid& grid) const;

private:
    // The surface at each grid point.
    std::vector<engine::GroundSurface> pointSurfaces(const engine::HeightGrid& grid) const;
    engine::Color shade(engine::Color color, engine::GroundSurface surface, const GridPoint& point) const;

    const TerrainShape& shape_;
    engine::GroundSurface base_;
    engine::GroundSurface track_;
    std::vector<engine::GroundSurface> patches_;
};

}  // namespace game
