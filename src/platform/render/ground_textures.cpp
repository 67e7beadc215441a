#include "platform/render/ground_textures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

constexpr int kSize = GroundTextures::kSize;
constexpr float kTau = 6.2831853f;

float hash(int x, int y, int seed) {
    // Unsigned, so that the products wrap as the hash means them to rather than overflow.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 1442695041u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so that the texture tiles.
float noise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves from `cells` up, each half as strong; 0..1.
float fractal(float u, float v, int cells, int octaves, int seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o, cells *= 2, amplitude *= 0.5f) {
        sum += noise(u, v, cells, seed + o) * amplitude;
        weight += amplitude;
    }
    return sum / weight;
}

// How bright a pattern is at a texel, 1 for the colour it is drawn over.
float brightness(GroundPattern pattern, float u, float v) {
    switch (pattern) {
        case GroundPattern::Grass: {
            // Blades: fine streaks, brighter tips, darker roots in the clumps.
            const float blades = noise(u, v * 0.35f, 96, 11) * 0.6f + noise(u, v, 160, 12) * 0.4f;
            return 0.75f + 0.5f * blades * (0.5f + fractal(u, v, 6, 3, 13));
        }
        case GroundPattern::Soil: {
            const float pebble = noise(u, v, 64, 22);
            const float stones = std::clamp((pebble - 0.78f) * 12, 0.0f, 1.0f) * 0.16f - std::clamp((0.14f - pebble) * 12, 0.0f, 1.0f) * 0.14f;
            return 0.8f + 0.35f * fractal(u, v, 8, 4, 21) + stones;
        }
        case GroundPattern::Stone: {
            // Cracks where the noise crosses its middle, over a faintly layered, weathered face; the strata
            // that read from afar come from the terrain's own shading.
            const float crack = std::fabs(fractal(u, v, 5, 4, 41) - 0.5f);
            const float layers = 0.5f + 0.5f * std::sin(kTau * (v * 3 + 0.8f * fractal(u, v, 3, 2, 42)));
            return 0.74f + 0.08f * layers + 0.3f * fractal(u, v, 12, 4, 43) - std::clamp((0.035f - crack) * 10, 0.0f, 0.3f);
        }
        case GroundPattern::Grain: {
            const float ripple = std::sin(kTau * (u * 14 + v * 5 + 1.5f * fractal(u, v, 4, 2, 51)));
            return 0.93f + 0.06f * ripple + 0.08f * fractal(u, v, 4, 3, 52) + 0.06f * noise(u, v, 128, 53);
        }
    }
    return 1;
}

std::uint8_t texel(float brightnessValue) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(brightnessValue * 128.0f, 0.0f, 255.0f)));
}

// The next mip level of a square RGBA image `size` texels wide: each texel the rounded mean of four.
std::vector<std::uint8_t> halved(const std::vector<std::uint8_t>& rgba, int size) {
    const int half = size / 2;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half * half * 4));
    auto at = [&](int x, int y, int c) { return static_cast<int>(rgba[static_cast<std::size_t>((y * size + x) * 4 + c)]); };
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                out[static_cast<std::size_t>((y * half + x) * 4 + c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

}  // namespace

std::vector<std::uint8_t> GroundTextures::pattern(GroundPattern pattern) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            out[static_cast<std::size_t>(y * kSize + x)] = texel(brightness(pattern, u, v));
        }
    return out;
}

GroundTextures::GroundTextures() {
    for (int channel = 0; channel < 4; ++channel)
        patterns_.push_back(std::async(std::launch::async, &GroundTextures::pattern, static_cast<GroundPattern>(channel)));
    glGenTextures(1, &id_);
}

void GroundTextures::upload() const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
    for (std::size_t channel = 0; channel < patterns_.size(); ++channel) {
        const std::vector<std::uint8_t> grey = patterns_[channel].get();
        for (std::size_t i = 0; i < grey.size(); ++i) rgba[i * 4 + channel] = grey[i];
    }
    patterns_.clear();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels are averaged here rather than by glGenerateMipmap: the software renderer makes
    // those with a blit whose first use costs more than a frame.
    int level = 0;
    for (int size = kSize;; size /= 2, ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        if (size == 1) break;
        rgba = halved(rgba, size);
    }
    // One mip level per pixel block, not a blend of two: the cheaper read, and far ground is hazed anyway.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Patterns still being made are waited for by their futures, so no thread outlives the renderer.
GroundTextures::~GroundTextures() { glDeleteTextures(1, &id_); }

void GroundTextures::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!patterns_.empty()) upload();
    glBindTexture(GL_TEXTURE_2D, id_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
