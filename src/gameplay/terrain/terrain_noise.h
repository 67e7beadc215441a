#pragma once
// Smooth random bumps from a seed: gradient noise on a unit lattice, and its fractal sum over octaves whose
// wavelength halves and whose amplitude shrinks by the persistence. The same seed gives the same ground on
// every machine, since only integer hashing and float arithmetic go into it.
#include <cstdint>

#include "gameplay/content/world_recipe.h"

namespace game {

class TerrainNoise {
public:
    explicit TerrainNoise(int seed) : seed_(static_cast<std::uint32_t>(seed)) {}

    // About -1 to 1, smooth, 0 at every lattice point.
    float gradient(float x, float z) const;
    // The world's rolling ground in metres: the octaves of `noise` summed, each offset so that they do not
    // line up at the origin.
    float fractal(float x, float z, const WorldRecipe::Noise& noise) const;

private:
    std::uint32_t hash(int i, int j, std::uint32_t salt) const;

    std::uint32_t seed_;
};

}  // namespace game
