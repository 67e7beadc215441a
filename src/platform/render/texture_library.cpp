/*
 * Keeps textures by name and owns them. load() decodes a file and passes the pixels to add(), so
 * both ways in share the same checks and the same replacement rule.
 */
#include "platform/render/texture_library.h"

#include <stb_image.h>

#include <stdexcept>

namespace engine {

void TextureLibrary::add(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba) {
    if (name.empty()) throw std::invalid_argument("a texture needs a name");
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture '" + name + "': the size must be positive, got " + std::to_string(width) +
                                    "x" + std::to_string(height));
    // Widened before multiplying, as the product of two large sizes can overflow an int.
    std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected)
        throw std::invalid_argument("texture '" + name + "': " + std::to_string(width) + "x" + std::to_string(height) +
                                    " RGBA needs " + std::to_string(expected) + " bytes, got " + std::to_string(rgba.size()));
    // Replacing a name destroys its old texture, so pointers find() gave out for it are then
    // dangling.
    textures_.insert_or_assign(name, std::make_unique<Texture>(width, height, TextureFormat::Rgba, rgba.data()));
}

void TextureLibrary::load(const std::string& name, const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, and the deleter frees the pixels even if add()
    // throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels)
        throw std::runtime_error("cannot load the texture '" + name + "' from " + file.string() + ": " + stbi_failure_reason());
    std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    add(name, width, height, {pixels.get(), bytes});
}

const Texture* TextureLibrary::find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
