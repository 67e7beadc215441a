/*
 * Makes repeatable smooth noise from a seed. `fractal` adds up octaves of `gradient`, which blends
 * the four lattice corners around a point, and each corner's direction comes from `hash`. The same
 * seed and position thus give the same value, and changing a constant reshapes the ground of
 * existing seeds.
 */
#include "gameplay/terrain/terrain_noise.h"

#include <cmath>

namespace game {

namespace {

// Has zero slope at 0 and 1, so neighbouring cells join without a crease; fade(0.5) is 0.5.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::uint32_t TerrainNoise::hash(int i, int j, std::uint32_t salt) const {
    std::uint32_t h = seed_ * 0x9E3779B9u ^ salt * 0x85EBCA6Bu;
    h ^= static_cast<std::uint32_t>(i) * 0xC2B2AE35u;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<std::uint32_t>(j) * 0x27D4EB2Fu;
    h = (h ^ (h >> 12)) * 0x297A2D39u;
    return h ^ (h >> 15);
}

float TerrainNoise::gradient(float x, float z) const {
    // floor, unlike a plain cast, keeps the offsets from 0 to 1 for negative positions too: -0.3
    // gives cell -1 and offset 0.7.
    const float fx = std::floor(x), fz = std::floor(z);
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const float u = x - fx, v = z - fz;
    // One of eight directions per lattice point, dotted with the offset to it.
    auto corner = [&](int di, int dj) {
        static constexpr float kDirections[8][2] = {{1, 0},
                                                    {-1, 0},
                                                    {0, 1},
                                                    {0, -1},
                                                    {0.7071f, 0.7071f},
                                                    {-0.7071f, 0.7071f},
                                                    {0.7071f, -0.7071f},
                                                    {-0.7071f, -0.7071f}};
        const float* d = kDirections[hash(i + di, j + dj, 0) & 7u];
        return d[0] * (u - static_cast<float>(di)) + d[1] * (v - static_cast<float>(dj));
    };
    const float su = fade(u), sv = fade(v);
    return 1.4f * lerp(lerp(corner(0, 0), corner(1, 0), su), lerp(corner(0, 1), corner(1, 1), su), sv);
}

float TerrainNoise::fractal(float x, float z, const WorldRecipe::Noise& noise) const {
    float sum = 0, amplitude = noise.amplitude, wavelength = noise.wavelength;
    for (int octave = 0; octave < noise.octaves && wavelength > 0; ++octave) {
        // Gradient noise is 0 at lattice points, so without a shift the octaves would all vanish
        // together at the origin.
        const float shift = 17.31f * static_cast<float>(octave + 1);
        sum += amplitude * gradient(x / wavelength + shift, z / wavelength - shift);
        amplitude *= noise.persistence;
        wavelength /= 2;
    }
    return sum;
}

}  // namespace game
