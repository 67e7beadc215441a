#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/device/quality_levels.h"
#include "platform/engine/engine.h"
#include "platform/render/ad_painter.h"
#include "platform/render/blob_painter.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/font.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/particle_field.h"
#include "platform/render/particle_painter.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_target.h"
#include "platform/render/scene_snapshot.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/sky_painter.h"
#include "platform/render/standing_world.h"
#include "platform/render/texture_library.h"
#include "platform/render/ui_batch.h"
#include "platform/render/ui_pass.h"
#include "platform/render/window.h"
#include "platform/render/world_pass.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

// A stall longer than this does not fling particles across the sky.
constexpr double kLongestParticleStep = 0.1;

struct Viewport {
    int x, y, width, height;  // pixels, from the bottom left as OpenGL counts them
};

bool coversScreen(const SceneSnapshot& scene) {
    return std::any_of(scene.cameras.begin(), scene.cameras.end(), [](const SceneSnapshot::CameraItem& item) {
        return !item.camera->renderTarget() && item.camera->viewport() == ViewportRect{};
    });
}

void clearAll() {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Viewport viewportOf(const ViewportRect& rect, int width, int height) {
    auto at = [](float share, int size) { return static_cast<int>(std::lround(share * static_cast<float>(size))); };
    int x = at(rect.x, width), y = at(rect.y, height);
    return {x, y, at(rect.x + rect.width, width) - x, at(rect.y + rect.height, height) - y};
}

RenderQuality qualityOf(Engine& engine) {
    if (!engine.services().has<QualityLevels>()) return RenderQuality::high();
    const QualityLevels& levels = engine.services().get<QualityLevels>();
    return RenderQuality::forLevel(levels.level(), static_cast<int>(levels.names().size()));
}

const std::uint8_t kWhitePixel[4] = {255, 255, 255, 255};

}  // namespace

struct Renderer::Impl {
    Window& window;
    RendererOptions options;
    TextureLibrary library;
    Texture white{1, 1, TextureFormat::Rgba, kWhitePixel};
    Font font;
    std::unique_ptr<Font> icons;
    std::string iconProblem;  // told once, on the first frame, where the log is at hand
    MeshCache meshes;
    std::map<std::string, std::unique_ptr<RenderTarget>, std::less<>> targets;
    std::map<std::string, std::pair<int, int>, std::less<>> targetSizes;
    // The world when it is not drawn straight into the window: at a lower resolution than the window, or
    // kept while time stands.
    std::unique_ptr<RenderTarget> worldFrame;
    const Texture* worldShown = nullptr;  // the world frame, when this frame shows it
    StandingWorld standing;
    WorldPass world{meshes, [this](std::string_view name) { return lookup(name); }, white};
    SkyPainter sky;
    std::unique_ptr<ShadowPass> shadows;  // only while the quality level casts shadows
    BlobPainter blobs;
    ParticlePainter particlePainter;
    ParticleField particles;
    UiBatch batch{white};
    UiPass uiPass{font, batch, [this](std::string_view name) { return lookup(name); }};
    AdPainter adPainter{font, batch};
    RenderStats stats;
    bool drawn = false;
    int warmUpStep = 0;  // the next of the world's first-use costs to take while no world is drawn
    double lastGameTime = 0;
    std::set<std::string> reportedFaults;

    Impl(Window& window_, RendererOptions options_) : window(window_), options(std::move(options_)), font(options.fontFile) {
        try {
            icons = std::make_unique<Font>(options.iconFontFile);
            font.setFallback(icons.get());
        } catch (const std::exception& fault) {
            iconProblem = std::string("the interface is drawn without icons: ") + fault.what() +
                          " (is fonts-font-awesome installed?)";
        }
    }

    const Texture* lookup(std::string_view name) const {
        if (auto it = targets.find(name); it != targets.end()) return &it->second->color();
        return library.find(name);
    }

    RenderTarget& targetFor(const std::string& name) {
        auto size = targetSizes.find(name);
        auto [width, height] = size == targetSizes.end() ? std::pair{options.renderTargetWidth, options.renderTargetHeight} : size->second;
        std::unique_ptr<RenderTarget>& target = targets[name];
        if (!target || target->width() != width || target->height() != height) target = std::make_unique<RenderTarget>(width, height);
        return *target;
    }

    void report(Engine& engine, const std::exception& fault) {
        std::string text = std::string("the renderer skipped part of the frame: ") + fault.what();
        if (reportedFaults.insert(text).second) engine.log().error(text);
    }

    bool draw(Engine& engine, const UiSystem& ui, const AdOverlay& ads);
    // Whether the world's picture kept while time stands is shown again rather than drawn anew.
    bool drawWorld(Engine& engine, int width, int height);
    void drawCameras(const SceneSnapshot& scene, const RenderQuality& quality, int width, int height, bool keep);
    void fitShadowsTo(const RenderQuality& quality);
    // One step of the world's warm-up into where the world is drawn; the frame then paints it over.
    void warmUp(const RenderQuality& quality, int width, int height);
    // Directs the cameras that draw to the screen at the world's resolution, into the world frame when it
    // is smaller than the window or `keep` asks for a picture that stays; returns its size.
    std::pair<int, int> bindWorldFrame(int width, int height, float scale, bool keep = false);
    void drawCamera(const SceneSnapshot::CameraItem& item, const SceneSnapshot& scene, const RenderQuality& quality,
                    Viewport viewport, const Texture* drawingInto);
    // Queues the interface and the house ads over the world for the batch to draw.
    void queueOverlay(Engine& engine, const UiSystem& ui, const AdOverlay& ads, int width, int height);
    void advanceParticles(Engine& engine, const SceneSnapshot& scene, const RenderQuality& quality);
};

bool Renderer::Impl::draw(Engine& engine, const UiSystem& ui, const AdOverlay& ads) {
    stats = {};
    if (!iconProblem.empty()) engine.log().warning(std::exchange(iconProblem, {}));
    font.trim();
    const int width = window.drawableWidth(), height = window.drawableHeight();
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool worldStands = false;
    try {
        worldStands = drawWorld(engine, width, height);
    } catch (const std::exception& fault) {
        report(engine, fault);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        clearAll();
    }
    queueOverlay(engine, ui, ads, width, height);
    meshes.sweep();
    const bool exposed = window.takeExposed();
    // Behind a pause screen most frames are the one on screen already: no pixel of it needs drawing again.
    if (worldStands && !exposed && batch.queuedAsDrawn()) {
        batch.begin(width, height);
        return false;
    }
    batch.flush(stats);
    drawn = true;
    return true;
}

bool Renderer::Impl::drawWorld(Engine& engine, int width, int height) {
    worldShown = nullptr;
    SceneSnapshot scene = SceneSnapshot::take(engine);
    RenderQuality quality = qualityOf(engine);
    const bool timeStands = engine.clock().timeStands();
    StandingWorld::Look look = StandingWorld::Look::of(scene, quality, width, height);
    if (timeStands && standing.holds(look)) {
        worldShown = &worldFrame->color();  // and the textures the cameras drew into stay as they were too
        return true;
    }
    standing.forget();  // until this frame's world is all drawn
    fitShadowsTo(quality);
    // Not in the first frame, which the player waits for; from the second on, while the splash shows.
    if (drawn && scene.cameras.empty()) warmUp(quality, width, height);
    advanceParticles(engine, scene, quality);
    drawCameras(scene, quality, width, height, timeStands);
    if (timeStands) standing.keep(std::move(look));
    return false;
}

void Renderer::Impl::drawCameras(const SceneSnapshot& scene, const RenderQuality& quality, int width, int height, bool keep) {
    for (const SceneSnapshot::CameraItem& item : scene.cameras)
        if (item.camera->renderTarget()) {
            RenderTarget& target = targetFor(*item.camera->renderTarget());
            target.bind();
            drawCamera(item, scene, quality, viewportOf(item.camera->viewport(), target.width(), target.height()), &target.color());
        }
    auto [worldWidth, worldHeight] = bindWorldFrame(width, height, quality.resolutionScale, keep);
    // Each camera clears its own viewport; what none covers is black.
    if (!coversScreen(scene)) clearAll();
    for (const SceneSnapshot::CameraItem& item : scene.cameras)
        if (!item.camera->renderTarget())
            drawCamera(item, scene, quality, viewportOf(item.camera->viewport(), worldWidth, worldHeight), nullptr);
    worldShown = worldFrame ? &worldFrame->color() : nullptr;
}

void Renderer::Impl::warmUp(const RenderQuality& quality, int width, int height) {
    constexpr int kSkyStep = WorldPass::kWarmUpSteps, kBlobStep = kSkyStep + 1;
    if (warmUpStep > kBlobStep) return;
    bindWorldFrame(width, height, quality.resolutionScale);
    glViewport(0, 0, 1, 1);
    if (warmUpStep < kSkyStep) {
        world.warmUp(warmUpStep);
    } else if (warmUpStep == kSkyStep) {
        const glm::mat4 still(1);
        const CameraView view{still, still, glm::vec3(0), 1, Frustum(still)};
        sky.paint({glm::vec3(0.5f), glm::vec3(0.7f), glm::vec3(0.3f), glm::vec3(1), glm::vec3(0, 1, 0)}, view);
    } else {
        blobs.warmUp();
    }
    ++warmUpStep;
}

// The shadow map and its programs are megabytes on the software renderer; a quality without shadows does
// without them. They are built on the first frame drawn at a quality with shadows: the splash's first frame
// when the game starts at one, or a settings menu's frame when the player raises it, never a frame of play.
void Renderer::Impl::fitShadowsTo(const RenderQuality& quality) {
    const bool wanted = quality.shadowRange > 0 && quality.shadowMapSize > 0;
    if (wanted && !shadows) shadows = std::make_unique<ShadowPass>(meshes);
    if (!wanted) shadows.reset();
    world.keepShadowPrograms(wanted);
}

std::pair<int, int> Renderer::Impl::bindWorldFrame(int width, int height, float scale, bool keep) {
    int worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    int worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (!keep && worldWidth >= width && worldHeight >= height) {
        worldFrame.reset();  // a window-sized one, kept while time stood, is megabytes to hold in play
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return {width, height};
    }
    if (!worldFrame || worldFrame->width() != worldWidth || worldFrame->height() != worldHeight) {
        worldFrame = std::make_unique<RenderTarget>(worldWidth, worldHeight);
        // Half the size doubles each pixel: nearest is as sharp as it gets, and the cheaper read.
        glBindTexture(GL_TEXTURE_2D, worldFrame->color().id());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    worldFrame->bind();
    return {worldWidth, worldHeight};
}

void Renderer::Impl::drawCamera(const SceneSnapshot::CameraItem& item, const SceneSnapshot& scene,
                                const RenderQuality& quality, Viewport viewport, const Texture* drawingInto) {
    if (viewport.width <= 0 || viewport.height <= 0) return;
    const Camera& camera = *item.camera;
    ++stats.camerasDrawn;
    float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    CameraView view = CameraView::of(camera, item.placed, aspect, quality.drawDistance);
    // Only what the player looks through gets the sun's shadows; a mirror or a map does without. The map
    // is drawn before this camera's first clear: the software renderer then draws the frame in one go
    // rather than in two parts that each wait for all its threads.
    const bool onScreen = drawingInto == nullptr;
    const bool shaded = onScreen && shadows && shadows->draw(scene, view, glm::vec3(item.placed[2]), quality.shadowRange, quality.shadowMapSize, stats);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    const Material* skybox = camera.clearMode() == CameraClear::Skybox ? scene.settings->skybox.get() : nullptr;
    Color clear = camera.clearColor();
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    // The sky paints every pixel the world leaves, so only the depth needs clearing under it.
    glClear(skybox ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    SkyPainter::Look look = SkyPainter::lookOf(skybox, *scene.settings, scene.sun);
    WorldPass::Lighting lighting;
    lighting.haze = skybox ? look.horizon : glm::vec3(toGlm(clear));
    if (shaded) lighting.shadow = shadows.get();
    world.prepare(scene, view, quality, drawingInto, lighting, stats);
    world.drawOpaque(stats);
    particlePainter.paintMarks(scene.tyreMarks, view, lastGameTime, stats);
    // Where the sun casts no shadow map, patches under the vehicles stand for their shadows.
    if (onScreen && !lighting.shadow) blobs.paint(scene, view, stats);
    if (skybox) sky.paint(look, view);
    world.drawTransparent(stats);
    particlePainter.paint(particles.near(view.position, view.drawDistance), view, viewport.height, stats);
}

void Renderer::Impl::advanceParticles(Engine& engine, const SceneSnapshot& scene, const RenderQuality& quality) {
    double now = engine.clock().time();
    double seconds = std::clamp(now - lastGameTime, 0.0, kLongestParticleStep);
    lastGameTime = now;
    // Weather falls round the camera drawn last on the screen, the one the player looks through.
    glm::vec3 view(0);
    for (const SceneSnapshot::CameraItem& item : scene.cameras)
        if (!item.camera->renderTarget()) view = glm::vec3(item.placed[3]);
    particles.advance(scene.emitters, static_cast<float>(seconds), quality.particleShare, view);
}

void Renderer::Impl::queueOverlay(Engine& engine, const UiSystem& ui, const AdOverlay& ads, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    Vec2 frame{static_cast<float>(width), static_cast<float>(height)};
    batch.begin(width, height);
    // Drawn as the first quad of the interface rather than by glBlitFramebuffer: the software renderer
    // builds its blit on first use, which costs several frames' time; the quad's program is in use already.
    if (worldShown) batch.quad({0, 0, frame.x, frame.y}, Color::white(), worldShown, {0, 1, 1, 0});
    try {
        uiPass.paint(ui, frame);
    } catch (const std::exception& fault) {
        report(engine, fault);
    }
    adPainter.paint(ads, frame);
}

Renderer::Renderer(Window& window, RendererOptions options) : impl_(std::make_unique<Impl>(window, std::move(options))) {}

Renderer::~Renderer() = default;

bool Renderer::draw(Engine& engine, const UiSystem& ui, const AdOverlay& ads) { return impl_->draw(engine, ui, ads); }

FramePixels Renderer::capture() const {
    if (!impl_->drawn) throw std::runtime_error("there is no frame to capture: nothing has been drawn yet");
    FramePixels frame{impl_->window.drawableWidth(), impl_->window.drawableHeight(), {}};
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(frame.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    for (int row = 0; row < frame.height; ++row)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(frame.height - 1 - row)), rowBytes,
                    frame.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    // The window shows no transparency; what blending left in alpha means nothing in a picture.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    return frame;
}

void Renderer::screenshot(const std::filesystem::path& file) const { capture().writePng(file); }

void Renderer::finish() const { glFinish(); }

void Renderer::addTexture(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba) {
    impl_->library.add(name, width, height, rgba);
}

void Renderer::loadTexture(const std::string& name, const std::filesystem::path& file) { impl_->library.load(name, file); }

void Renderer::setRenderTargetSize(const std::string& name, int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("render target '" + name + "': the size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    impl_->targetSizes.insert_or_assign(name, std::pair{width, height});
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace engine
