#pragma once
// A TrueType font and its glyph atlases, one per pixel size, and the layout of text in a rectangle:
// lines broken at newlines and, when wrapping, between words; each line aligned in the rectangle. A
// fallback font (the icon font) draws the code points the font itself lacks, on the same baseline.
#include <stb_truetype.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/glyph_atlas.h"
#include "platform/render/mapped_file.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace engine {

class Font {
public:
    struct PlacedGlyph {
        Rect rect;  // screen pixels, top left, y down
        float u0, v0, u1, v1;
        const Texture* page;
    };

    // Throws std::runtime_error naming the file when it cannot be read or is not a TrueType font.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // `pixelSize` is the em size in screen pixels; text wider than the box runs over its edge unless
    // `wrap` breaks it between words.
    std::vector<PlacedGlyph> layout(std::string_view utf8, float pixelSize, const Rect& box, TextAlignment alignment, bool wrap);

    // Code points this font has no glyph for are drawn from `fallback`, which must outlive this font.
    void setFallback(Font* fallback) { fallback_ = fallback; }
    bool hasGlyph(int codepoint) const;

    // Frees the atlases of sizes no text has used for a while; call once a frame.
    void trim();

private:
    struct Line {
        std::vector<int> codepoints;
        float width = 0;
    };

    GlyphAtlas& atlas(float pixelSize);
    // The atlas that draws `codepoint` at the size of `own`: `own` itself or the fallback's.
    GlyphAtlas& atlasFor(int codepoint, GlyphAtlas& own);
    std::vector<Line> breakLines(const std::vector<int>& codepoints, GlyphAtlas& atlas, float maxWidth, bool wrap);
    float widthOf(const std::vector<int>& codepoints, GlyphAtlas& atlas);

    struct SizedAtlas {
        std::unique_ptr<GlyphAtlas> atlas;
        long long lastUsed = 0;
    };

    MappedFile data_;
    stbtt_fontinfo info_{};
    std::map<int, SizedAtlas> atlases_;
    long long frame_ = 0;
    Font* fallback_ = nullptr;
};

}  // namespace engine
