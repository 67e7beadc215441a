#pragma once
// The glyphs of one font at one pixel size, drawn on demand into coverage textures (pages), packed in
// shelves. A glyph once drawn stays where it is, so quads queued this frame remain valid.
#include <stb_truetype.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

namespace engine {

class GlyphAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;        // pixels; zero for a blank such as a space
        int offsetX = 0, offsetY = 0;     // of the bitmap's top left from the pen on the baseline
        float advance = 0;
        const Texture* page = nullptr;
    };

    GlyphAtlas(const stbtt_fontinfo& font, int pixelSize);

    const Glyph& glyph(int codepoint);
    float kerning(int left, int right) const;
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    int pixelSize() const { return pixelSize_; }

private:
    Glyph rasterize(int codepoint);
    // Room for a w x h bitmap: the pixel position on the current page, starting a new page when full.
    std::pair<int, int> reserve(int width, int height);
    void addPage();

    const stbtt_fontinfo& font_;
    int pixelSize_;
    float scale_, ascent_, lineHeight_;
    int pageSide_;
    std::vector<std::unique_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<int, Glyph> glyphs_;
};

}  // namespace engine
