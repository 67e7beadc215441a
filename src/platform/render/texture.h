#pragma once
// A 2D texture on the GPU: full colour (RGBA) or coverage only (a glyph atlas, which samples as white with
// the coverage for alpha, so text and images share one shader).
#include <cstdint>

namespace engine {

enum class TextureFormat { Rgba, Coverage };

class Texture {
public:
    // Rows of `pixels` run from the top; null leaves the texture to be drawn into by a camera, whose rows
    // run from the bottom.
    Texture(int width, int height, TextureFormat format, const std::uint8_t* pixels = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned id() const { return id_; }
    // Whether the image's top row sits at texture coordinate v = 0.
    bool topRowFirst() const { return topRowFirst_; }

    void bind(int unit) const;
    void update(int x, int y, int width, int height, const std::uint8_t* pixels);

private:
    unsigned id_ = 0;
    int width_, height_;
    TextureFormat format_;
    bool topRowFirst_;
};

}  // namespace engine
