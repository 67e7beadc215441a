/*
 * Joins a colour texture and a depth renderbuffer into one framebuffer, checked once at
 * construction; building, binding and destroying it each need the GL context current.
 */
#include "platform/render/render_target.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

RenderTarget::RenderTarget(int width, int height) : color_(width, height, TextureFormat::Rgba) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the default framebuffer bound, whichever was bound before, on success and failure
    // alike.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when the constructor throws, so these two names are freed by
        // hand; color_ is already a finished member and is destroyed by itself.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &depth_);
        throw std::runtime_error("a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " render target is not supported (framebuffer status " + std::to_string(status) + ")");
    }
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width(), height());
}

}  // namespace engine
