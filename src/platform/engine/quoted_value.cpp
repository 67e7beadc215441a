/*
 * Turns arbitrary bytes into text that stays on one line of a message. The text is walked one
 * UTF-8 character at a time: each is decoded and checked first, and the result decides whether it
 * is copied or escaped. Quoting cuts the value to a length limit before that walk, and keys fall
 * back to quoting when they are not bare.
 */
#include "platform/engine/quoted_value.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

constexpr std::size_t kShownBytes = 100;
constexpr char kHex[] = "0123456789abcdef";

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of `text` and its code point; 0 when the
// bytes there are not one.
std::size_t characterAt(std::string_view text, std::uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upward would exceed 0x10FFFF, so they
    // get 0, as does a continuation byte in lead position.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                       : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    // The mask keeps the lead's payload bits: for E2 80 A8 it is 0x0F, leaving 2, and the loop
    // then builds 0x80 and 0x2028.
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!continues(text[i])) return 0;
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return overlong || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

// C1 controls and the Unicode line and paragraph separators: a terminal or an editor may break the line there.
bool breaksOrHides(std::uint32_t codePoint) {
    return (codePoint >= 0x80 && codePoint < 0xA0) || codePoint == 0x2028 || codePoint == 0x2029;
}

std::string escapedByte(unsigned char byte) { return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]}; }

std::string escapedCodePoint(std::uint32_t codePoint) {
    std::string out = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(codePoint >> shift) & 0xF];
    return out;
}

std::string escaped(std::string_view text, bool quotes) {
    std::string out;
    for (std::string_view rest = text; !rest.empty();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = characterAt(rest, codePoint);
        const char c = rest[0];
        if (length == 0) out += escapedByte(static_cast<unsigned char>(c));
        else if (quotes && (c == '"' || c == '\\')) out += {'\\', c};
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (codePoint < 0x20 || codePoint == 0x7F) out += escapedByte(static_cast<unsigned char>(c));
        else if (breaksOrHides(codePoint)) out += escapedCodePoint(codePoint);
        else out += rest.substr(0, length);
        // A malformed byte has length 0, so stepping at least one byte keeps the loop moving.
        rest.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}

}  // namespace

std::string quotedValue(std::string_view value) {
    std::size_t shown = std::min(value.size(), kShownBytes);
    // Backs up while the first byte left out is a continuation: a three-byte character starting at
    // index 99 lowers the cut from 100 to 99.
    if (shown < value.size())
        while (shown > 0 && continues(value[shown])) --shown;
    std::string out = "\"" + escaped(value.substr(0, shown), true) + "\"";
    if (shown < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

std::string oneLine(std::string_view text) { return escaped(text, false); }

std::string shownKey(std::string_view key) {
    const bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    return bare ? std::string(key) : quotedValue(key);
}

}  // namespace engine
