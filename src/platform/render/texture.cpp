/*
 * Wraps one OpenGL texture, which is created with its storage at construction and deleted with the
 * object. The format chosen then also decides how update() reads its pixels.
 */
#include "platform/render/texture.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
GLenum layoutOf(TextureFormat format) { return format == TextureFormat::Rgba ? GL_RGBA : GL_RED; }
}  // namespace

// Passing pixels is also what marks the image as top row first.
Texture::Texture(int width, int height, TextureFormat format, const std::uint8_t* pixels)
    : width_(width), height_(height), format_(format), topRowFirst_(pixels != nullptr) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed; with the default alignment of 4, a coverage row 5 pixels wide would
    // be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint internal = format == TextureFormat::Rgba ? GL_RGBA8 : GL_R8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, layoutOf(format), GL_UNSIGNED_BYTE, pixels);
    // The default filter expects mipmaps, and only level 0 exists.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == TextureFormat::Coverage) {
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
}

Texture::~Texture() { glDeleteTextures(1, &id_); }

// Leaves `unit` as the active one.
void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

void Texture::update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layoutOf(format_), GL_UNSIGNED_BYTE, pixels);
}

}  // namespace engine
