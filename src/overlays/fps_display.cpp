#include "overlays/fps_display.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/ui/ui_system.h"

namespace game {

namespace {

constexpr engine::Color kStripShade{0.03f, 0.025f, 0.02f, 0.85f};

}  // namespace

void FpsDisplay::onEnable() {
    engine().services().get<engine::UiSystem>().keepBottomClear(
        [](engine::Vec2 screen) { return static_cast<float>(stripHeight(static_cast<int>(screen.y))); });
}

void FpsDisplay::onDisable() { engine().services().get<engine::UiSystem>().keepBottomClear(nullptr); }

void FpsDisplay::onLateUpdate() {
    // Frames are counted against real time: against the game's, a pause screen's crawl of time would
    // read thousands of frames a second, and stopped time would never end a window.
    const auto now = static_cast<float>(engine().clock().realTime());
    dt = now - startTime;
    ++flameCnt;
    if (dt >= interval) {
        fps = static_cast<int>(static_cast<float>(flameCnt) / dt);
        flameCnt = 0;
        startTime = now;
    }
}

void FpsDisplay::onGui() {
    engine::UiSystem& ui = engine().services().get<engine::UiSystem>();
    const auto w = static_cast<int>(ui.screenSize().x), h = static_cast<int>(ui.screenSize().y);
    const int s = stripHeight(h);
    const engine::Rect strip{0, static_cast<float>(h - s), static_cast<float>(w), static_cast<float>(s)};
    // The screens stand above the strip; a dark bar under the readout makes it a bar of its own.
    ui.gui().box(strip, kStripShade);
    ui.gui().label(strip, "FPS:" + std::to_string(fps), static_cast<float>(s), engine::Color::white());
}

void FpsDisplay::show(engine::Engine& engine, bool shown) {
    if (shown == static_cast<bool>(shown_)) return;
    if (!shown) {
        engine.destroy(shown_->entity());
        shown_ = nullptr;
        return;
    }
    engine::Entity& overlay = engine.createEntity("FpsDisplay");
    engine.dontDestroyOnLoad(overlay);
    shown_ = overlay.addComponent<FpsDisplay>();
}

void FpsDisplay::describe(engine::Inspector& in) {
    in.readOnly("interval", interval);
    in.readOnly("startTime", startTime);
    in.readOnly("dt", dt);
    in.readOnly("flameCnt", flameCnt);
    in.readOnly("fps", fps);
}

}  // namespace game
