#pragma once
// Samples a world's ground from its recipe into the grid the terrain is drawn and driven on, with its
// surfaces and colours. Small maps get fine cells, big ones coarser: the renderer's cost grows with the
// triangles in view, and a car needs about a metre and a half to feel a bump.
#include <memory>

#include "gameplay/content/world_recipe.h"
#include "gameplay/terrain/world_terrain.h"

namespace game {

class TerrainBuilder {
public:
    // Metres between grid points for a map `size` metres across.
    static float cellSizeFor(float size);
    static std::shared_ptr<const WorldTerrain> build(const WorldRecipe& recipe);
};

}  // namespace game
