#pragma once
// An offscreen picture a camera draws into: a colour texture that meshes and UI images can show, and a
// depth buffer of its own.
#include "platform/render/texture.h"

namespace engine {

class RenderTarget {
public:
    // Throws std::runtime_error when the driver cannot build the framebuffer.
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return color_.width(); }
    int height() const { return color_.height(); }
    const Texture& color() const { return color_; }
    // Directs drawing here, over the whole picture.
    void bind() const;
    unsigned framebuffer() const { return framebuffer_; }

private:
    Texture color_;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
};

}  // namespace engine
