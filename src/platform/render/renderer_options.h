#pragma once
// How the renderer starts: the fonts its text and icons are set in, and the size of the textures cameras draw into
// when no size was set for one by name.
#include <filesystem>

namespace engine {

struct RendererOptions {
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Draws the interface's icons (see platform/ui/icons.h); without it they are left out, with a warning.
    std::filesystem::path iconFontFile = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    int renderTargetWidth = 512;
    int renderTargetHeight = 256;
};

}  // namespace engine
