#pragma once
// What a world's ground is made of and how it looks. The surface at a point: the world's base, rock where
// the ground is too steep to hold soil, snow high up, the track's surface on the track, and the recipe's
// patches over all of these, in their order, with edges roughened by noise. What a grid point is drawn
// with: the ground layers of the surfaces around it blended (the track in its own layer), and a shade
// from noise, strata and slope that the layers' textures are multiplied by.
#include <vector>

#include "gameplay/terrain/terrain_shape.h"
#include "platform/engine/color.h"
#include "platform/engine/height_grid.h"
#include "platform/physics/ground_surface.h"
#include "platform/render/ground_mix.h"
#include "platform/render/vertex_color.h"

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
    static engine::GroundLayer layerOf(engine::GroundSurface surface);

    engine::GroundSurface surfaceAt(float x, float z, float height, float slope) const;
    // The grid's cells (one per square between four grid points), row by row from -z.
    std::vector<engine::GroundSurface> cells(const engine::HeightGrid& grid) const;
    // One mix of ground layers per grid point.
    std::vector<engine::GroundMix> mixes(const engine::HeightGrid& grid) const;
    // One shade per grid point, 0.8 in each channel for the layers' own colours.
    std::vector<engine::VertexColor> shades(const engine::HeightGrid& grid) const;

private:
    struct Spot {
        engine::GroundSurface surface;
        bool onTrack;
    };
    Spot spotAt(float x, float z, float height, float slope) const;
    // The layer drawn at each grid point.
    std::vector<engine::GroundLayer> pointLayers(const engine::HeightGrid& grid) const;
    engine::Color shade(engine::GroundLayer layer, const GridPoint& point) const;

    const TerrainShape& shape_;
    engine::GroundSurface base_;
    engine::GroundSurface track_;
    std::vector<engine::GroundSurface> patches_;
};

}  // namespace game
