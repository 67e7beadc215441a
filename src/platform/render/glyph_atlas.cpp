/*
 * Rasterizes each glyph the first time it is asked for and serves it from a map afterwards. On a
 * miss, glyph() calls rasterize(), which measures the glyph, has reserve() find room on the newest
 * page and uploads the bitmap there. Earlier pages are not filled any further, but stay alive as
 * long as the atlas because glyphs point at them. The font info is held by reference and must
 * outlive the atlas.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour into a glyph
// A page holds about this many glyphs across: most sizes draw only a few dozen glyphs (a label's letters,
// the digits), so a larger page would be mostly blank memory on every size the interface uses.
constexpr unsigned kGlyphsAcross = 5;
}  // namespace

// The page side is a power of two within 128..2048: size 30 needs 150 and gets 256, while size 512
// would get 4096 and is cut to 2048.
GlyphAtlas::GlyphAtlas(const stbtt_fontinfo& font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      scale_(stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(pixelSize))),
      pageSide_(std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(pixelSize) * kGlyphsAcross)), 128, 2048)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale_;
    // The descent is negative, below the baseline, so subtracting it adds to the height.
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale_;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(int codepoint) {
    auto it = glyphs_.find(codepoint);
    // Blanks are stored too, so they are measured once. References into the map survive later
    // insertions.
    if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, rasterize(codepoint)).first;
    return it->second;
}

float GlyphAtlas::kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_, left, right)) * scale_;
}

GlyphAtlas::Glyph GlyphAtlas::rasterize(int codepoint) {
    Glyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_, codepoint, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&font_, codepoint, scale_, scale_, &x0, &y0, &x1, &y1);
    // Cropped to what an empty page can hold, or reserve() could never place it.
    glyph.width = std::min(x1 - x0, pageSide_ - 2 * kPadding);
    glyph.height = std::min(y1 - y0, pageSide_ - 2 * kPadding);
    glyph.offsetX = x0;
    glyph.offsetY = y0;
    if (glyph.width <= 0 || glyph.height <= 0) return glyph;

    std::vector<unsigned char> bitmap(static_cast<std::size_t>(glyph.width * glyph.height));
    stbtt_MakeCodepointBitmap(&font_, bitmap.data(), glyph.width, glyph.height, glyph.width, scale_, scale_, codepoint);
    auto [x, y] = reserve(glyph.width, glyph.height);
    // Taken after reserve(), which may have started a new page.
    Texture& page = *pages_.back();
    page.update(x, y, glyph.width, glyph.height, bitmap.data());
    auto side = static_cast<float>(pageSide_);
    glyph.u0 = static_cast<float>(x) / side;
    glyph.v0 = static_cast<float>(y) / side;
    glyph.u1 = static_cast<float>(x + glyph.width) / side;
    glyph.v1 = static_cast<float>(y + glyph.height) / side;
    glyph.page = &page;
    return glyph;
}

void GlyphAtlas::addPage() {
    std::vector<std::uint8_t> blank(static_cast<std::size_t>(pageSide_ * pageSide_), 0);
    // Zeroed so that the padding between glyphs counts as no coverage.
    pages_.push_back(std::make_unique<Texture>(pageSide_, pageSide_, TextureFormat::Coverage, blank.data()));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

std::pair<int, int> GlyphAtlas::reserve(int width, int height) {
    if (pages_.empty()) addPage();
    // On a page 128 wide, glyphs 60 wide land at x 1 and 62; a third would need 122 + 61 and opens
    // a new shelf.
    if (shelfX_ + width + kPadding > pageSide_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    // Tested after the shelf change, which may have pushed the glyph off the bottom. addPage()
    // resets the shelf, so the position below is right either way.
    if (shelfY_ + height + kPadding > pageSide_) addPage();
    std::pair<int, int> at{shelfX_ + kPadding, shelfY_ + kPadding};
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return at;
}

}  // namespace engine
