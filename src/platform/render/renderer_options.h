#pragma once
// How the renderer starts: the font its text is set in, and the size of the textures cameras draw into
// when no size was set for one by name.
#include <filesystem>

namespace engine {

struct RendererOptions {
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int renderTargetWidth = 512;
    int renderTargetHeight = 256;
};

}  // namespace engine
