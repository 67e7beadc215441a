#pragma once
// Draws a frame into the window: every enabled camera of the loaded scenes (the sky, the lit and fogged
// meshes, the terrain, the particles), the UI canvases and immediate GUI over them, and the house ads over
// everything. The quality level the player picked (QualityLevels, when the engine provides it) sets the
// resolution of the world, the particle counts, the draw distance and the terrain detail.
// While the game's time stands (see StandingWorld) the world is drawn once, and each later frame shows that
// picture again under a new one of the interface; a frame whose interface has not changed either is not
// drawn at all.
//
// Each frame: window.pumpEvents(...), ui.beginFrame(), engine.step(...), renderer.draw(engine, ui, ads),
// window.swap(). Drawing after the step (not from the engine's render hook) shows the labels of that
// frame's GUI pass, which runs after the hook.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/render/ad_overlay.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/render_stats.h"
#include "platform/render/renderer_options.h"

namespace engine {

class Engine;
class UiSystem;
class Window;

class Renderer {
public:
    // Draws into `window`, whose OpenGL context must be current; the window must stay where it is and
    // outlive the renderer. Throws std::runtime_error when the font cannot be read or a shader does not
    // build on this driver.
    explicit Renderer(Window& window, RendererOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A fault in the scene (a canvas with a bad reference resolution, say) is written to the engine's log
    // once and the rest of the frame is still drawn. Returns whether a new frame was drawn: false when the
    // world stands and the interface over it is as in the frame drawn last, which is to stay on screen
    // (swap only after a true), unless the window was exposed in the meantime.
    bool draw(Engine& engine, const UiSystem& ui, const AdOverlay& ads = {});

    // The frame draw() made last, as the player sees it. The back buffer keeps it until the next draw on
    // the software renderer (EGL and GLX alike); with a GPU driver, take it before Window::swap().
    // Throws std::runtime_error before the first draw.
    FramePixels capture() const;
    // capture() as a PNG file; throws std::runtime_error naming the file when it cannot be written.
    void screenshot(const std::filesystem::path& file) const;
    // Waits until the GPU has drawn everything asked of it, for timing a frame.
    void finish() const;

    // Textures that materials and UI sprites name; see TextureLibrary for the errors.
    void addTexture(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
    void loadTexture(const std::string& name, const std::filesystem::path& file);
    // The size of the texture a camera with this render target draws into; throws std::invalid_argument
    // unless both sides are positive.
    void setRenderTargetSize(const std::string& name, int width, int height);

    // What the last draw() cost.
    const RenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
