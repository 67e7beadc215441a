/*
 * Holds the ground colours for three looks and hands each table to GroundPalette under its own
 * name. The rows are matched to layers by position alone, so swapping two rows still compiles but
 * recolours the ground, and a change to the layers' order has to be made in all three tables.
 */
#include "gameplay/terrain/ground_materials.h"

#include "platform/render/ground_palette.h"

namespace game {

using engine::GroundPalette;

// Layers in GroundLayer's order: grass, dirt, mud, rock, sand, snow, road, track.
std::shared_ptr<engine::Material> GroundMaterials::summer() {
    // Mud is a darker brown than dirt, 0.30 against 0.52 in red, which keeps the two apart.
    return GroundPalette::material("Ground", {{{0.31f, 0.47f, 0.18f, 1},
                                               {0.52f, 0.40f, 0.27f, 1},
                                               {0.30f, 0.22f, 0.14f, 1},
                                               {0.47f, 0.46f, 0.44f, 1},
                                               {0.80f, 0.71f, 0.50f, 1},
                                               {0.92f, 0.94f, 0.98f, 1},
                                               {0.23f, 0.23f, 0.25f, 1},
                                               {0.58f, 0.47f, 0.34f, 1}}});
}

// The grass row is a little darker than the snow row, 0.86 against 0.94 in red, so snowed-over
// grass still differs from the snow layer.
std::shared_ptr<engine::Material> GroundMaterials::winter() {
    return GroundPalette::material("GroundSnow", {{{0.86f, 0.89f, 0.95f, 1},
                                                    {0.58f, 0.54f, 0.50f, 1},
                                                    {0.40f, 0.36f, 0.33f, 1},
                                                    {0.56f, 0.58f, 0.62f, 1},
                                                    {0.82f, 0.83f, 0.86f, 1},
                                                    {0.94f, 0.96f, 1.00f, 1},
                                                    {0.30f, 0.30f, 0.33f, 1},
                                                    {0.62f, 0.58f, 0.56f, 1}}});
}

// The sand and snow rows differ by only 0.02 in red and green, so the two layers nearly merge.
std::shared_ptr<engine::Material> GroundMaterials::desert() {
    return GroundPalette::material("GroundDesert", {{{0.72f, 0.60f, 0.38f, 1},
                                                      {0.68f, 0.50f, 0.32f, 1},
                                                      {0.56f, 0.41f, 0.27f, 1},
                                                      {0.62f, 0.44f, 0.31f, 1},
                                                      {0.86f, 0.74f, 0.52f, 1},
                                                      {0.84f, 0.72f, 0.52f, 1},
                                                      {0.30f, 0.28f, 0.26f, 1},
                                                      {0.76f, 0.60f, 0.42f, 1}}});
}

}  // namespace game
