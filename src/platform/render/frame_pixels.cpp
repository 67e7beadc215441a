/*
 * Reads single pixels out of a captured frame and saves the whole frame as a PNG.
 */
#include "platform/render/frame_pixels.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

Color FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                std::to_string(width) + "x" + std::to_string(height) + " frame");
    // Four bytes to a pixel: in a frame 10 wide, (2, 1) starts at byte 48.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void FramePixels::writePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0) throw std::runtime_error("cannot write " + file.string() + ": there is no frame to save");
    // The encoder reports only success or failure, so errno is cleared first; otherwise an old
    // error could be named as the reason.
    errno = 0;
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::string reason = errno ? std::strerror(errno) : "the PNG encoder failed";
        throw std::runtime_error("cannot write the screenshot " + file.string() + ": " + reason);
    }
}

}  // namespace engine
