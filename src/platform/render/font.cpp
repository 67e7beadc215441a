/*
 * Turns UTF-8 text into textured rectangles ready to draw. layout() decodes the text, takes the
 * atlas of the rounded size, breaks the code points into measured lines and then moves a pen along
 * each line, looking up every glyph in this font's atlas or the fallback's. The rectangles point
 * at pages owned by those atlases, so they must not be kept once trim() may have freed them. The
 * frame counter that trim() advances is also the clock that atlas() stamps on each size it hands
 * out.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kLargestPixelSize = 512;
constexpr std::size_t kAtlasesKept = 8;
constexpr long long kUnusedFramesBeforeFreeing = 120;
constexpr int kReplacement = 0xFFFD;

// UTF-8 to code points; a malformed byte becomes one replacement character and decoding goes on.
std::vector<int> decode(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The leading bits give the sequence's length; 0 marks a byte that cannot start one, such
        // as a stray continuation byte.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text is caught here, before the loop below could
        // read past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the first byte's payload bits. For C3 A9 the length is 2, 0xC3 & 0x1F is
        // 3, and (3 << 6) | 0x29 gives 0xE9.
        int codepoint = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out.push_back(valid ? codepoint : kReplacement);
        // After a bad sequence only its first byte is skipped, so a good character right behind it
        // is still decoded.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

}  // namespace

Font::Font(const std::filesystem::path& file)
    : data_(file, "cannot open the font " + file.string() + " (is fonts-dejavu-core installed?)") {
    // stb_truetype reads its table directory without knowing the file's length.
    const std::size_t tables = data_.size() < 12 ? 0 : static_cast<std::size_t>(data_.data()[4] << 8 | data_.data()[5]);
    // The header takes 12 bytes and each directory entry 16, so a font with 10 tables needs at
    // least 172 bytes.
    if (data_.size() < 12 || data_.size() < 12 + 16 * tables)
        throw std::runtime_error("the font " + file.string() + " is not a TrueType font");
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset))
        throw std::runtime_error("the font " + file.string() + " is not a TrueType font");
}

Font::~Font() = default;

GlyphAtlas& Font::atlas(float pixelSize) {
    // Nearby sizes share an atlas: 15.6 and 16.2 both become 16.
    int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kLargestPixelSize);
    // The map's nodes do not move and the atlas sits on the heap, so references handed out earlier
    // survive a new size being added.
    SizedAtlas& entry = atlases_[size];
    if (!entry.atlas) entry.atlas = std::make_unique<GlyphAtlas>(info_, size);
    entry.lastUsed = frame_;
    return *entry.atlas;
}

// Glyph index 0 is the font's missing-glyph shape.
bool Font::hasGlyph(int codepoint) const { return stbtt_FindGlyphIndex(&info_, codepoint) != 0; }

GlyphAtlas& Font::atlasFor(int codepoint, GlyphAtlas& own) {
    // ASCII stays with this font without a lookup. When neither font has the code point, this font
    // draws its missing-glyph shape. The fallback's own fallback is not asked.
    if (!fallback_ || codepoint < 0x80 || hasGlyph(codepoint) || !fallback_->hasGlyph(codepoint)) return own;
    return fallback_->atlas(static_cast<float>(own.pixelSize()));
}

void Font::trim() {
    ++frame_;
    if (fallback_) fallback_->trim();
    // Up to this many sizes are kept however old they are. Beyond it, an atlas last used in frame
    // 10 goes in frame 131, the first where 10 < frame - 120.
    if (atlases_.size() <= kAtlasesKept) return;
    std::erase_if(atlases_, [this](const auto& entry) { return entry.second.lastUsed < frame_ - kUnusedFramesBeforeFreeing; });
}

float Font::widthOf(const std::vector<int>& codepoints, GlyphAtlas& atlas) {
    float width = 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (i > 0) width += atlas.kerning(codepoints[i - 1], codepoints[i]);
        width += atlasFor(codepoints[i], atlas).glyph(codepoints[i]).advance;
    }
    return width;
}

std::vector<Font::Line> Font::breakLines(const std::vector<int>& codepoints, GlyphAtlas& atlas, float maxWidth, bool wrap) {
    // There is at least one line from the start, so lines.back() is valid below.
    std::vector<Line> lines(1);
    float space = atlas.glyph(' ').advance;
    auto word = codepoints.begin();
    while (true) {
        auto end = std::find_if(word, codepoints.end(), [](int c) { return c == ' ' || c == '\n'; });
        std::vector<int> piece(word, end);
        float pieceWidth = widthOf(piece, atlas);
        Line& line = lines.back();
        // A word moves down when it would cross the edge: 60 used, a space of 5 and a word of 40
        // make 105 in a box of 100. A word too wide for an empty line stays there and runs over.
        if (wrap && !line.codepoints.empty() && line.width + space + pieceWidth > maxWidth) lines.push_back({});
        // Fetched again because push_back may have moved the lines, leaving `line` dangling.
        Line& target = lines.back();
        // Spaces at the start of a line vanish here, as the line is still empty; repeated spaces
        // between words are kept.
        if (!target.codepoints.empty()) {
            target.codepoints.push_back(' ');
            target.width += space;
        }
        target.codepoints.insert(target.codepoints.end(), piece.begin(), piece.end());
        target.width += pieceWidth;
        if (end == codepoints.end()) break;
        // Newlines break even without wrapping, and one at the end of the text leaves an empty
        // line that counts towards the height.
        if (*end == '\n') lines.push_back({});
        word = end + 1;
    }
    return lines;
}

std::vector<Font::PlacedGlyph> Font::layout(std::string_view utf8, float pixelSize, const Rect& box, TextAlignment alignment,
                                            bool wrap) {
    std::vector<PlacedGlyph> out;
    // Written as a negation so that a NaN size is turned away too.
    if (utf8.empty() || !(pixelSize > 0)) return out;
    GlyphAtlas& font = atlas(pixelSize);
    std::vector<Line> lines = breakLines(decode(utf8), font, box.width, wrap);
    // Splits the alignment's number into thirds: 5 gives row 1 and column 2, so halfway down and
    // flush right.
    const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
    const float total = static_cast<float>(lines.size()) * font.lineHeight();
    // Text taller than the box makes this offset negative, so centred text runs over equally above
    // and below.
    const float top = box.y + (box.height - total) * static_cast<float>(row) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float pen = std::round(box.x + (box.width - line.width) * static_cast<float>(column) / 2);
        float baseline = std::round(top + font.ascent() + static_cast<float>(i) * font.lineHeight());
        for (std::size_t k = 0; k < line.codepoints.size(); ++k) {
            int codepoint = line.codepoints[k];
            if (k > 0) pen += font.kerning(line.codepoints[k - 1], codepoint);
            const GlyphAtlas::Glyph& glyph = atlasFor(codepoint, font).glyph(codepoint);
            // Blanks have no page and add no rectangle, but still move the pen. The pen keeps its
            // fraction and only the drawn position is rounded, so rounding errors do not add up
            // along the line.
            if (glyph.page)
                out.push_back({{std::round(pen) + static_cast<float>(glyph.offsetX), baseline + static_cast<float>(glyph.offsetY),
                                static_cast<float>(glyph.width), static_cast<float>(glyph.height)},
                               glyph.u0, glyph.v0, glyph.u1, glyph.v1, glyph.page});
            pen += glyph.advance;
        }
    }
    return out;
}

}  // namespace engine
