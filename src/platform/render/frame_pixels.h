#pragma once
// A frame read back from the screen: RGBA bytes, row by row from the top left, as a PNG stores them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine/color.h"

namespace engine {

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at column x, row y from the top; throws std::out_of_range outside the frame.
    Color at(int x, int y) const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void writePng(const std::filesystem::path& file) const;
};

}  // namespace engine
