#pragma once
// The pictures sprites and materials name: textures the game adds from memory or loads from image files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace engine {

class TextureLibrary {
public:
    // Replaces any texture of that name. Throws std::invalid_argument for an empty name, a size that is not
    // positive, or a pixel count that does not match the size.
    void add(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
    // Any PNG, JPEG, BMP or TGA file; throws std::runtime_error naming the file and what is wrong with it.
    void load(const std::string& name, const std::filesystem::path& file);
    // nullptr for a name never added.
    const Texture* find(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
