#include "overlays/save_notice.h"

#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/ui_system.h"

namespace game {

namespace {

constexpr engine::Color kBandShade{0.45f, 0.06f, 0.04f, 0.9f};

}  // namespace

void SaveNotice::onLateUpdate() {
    const std::optional<std::string> error = engine().services().get<engine::PrefsStore>().saveError();
    // Real time: behind a pause screen, where game time stands, the player must still be told.
    const double now = engine().clock().realTime();
    if (!error || now - shownAt_ >= kShownSeconds) text_.clear();
    if (error && now - shownAt_ >= kEverySeconds) {
        text_ = std::string(kPrefix) + *error;
        shownAt_ = now;
    }
}

void SaveNotice::onGui() {
    if (text_.empty()) return;
    engine::UiSystem& ui = engine().services().get<engine::UiSystem>();
    // Below the banner's band, a twentieth of the screen high: it covers little of the screen under it.
    const engine::Rect area = ui.safeArea();
    const float height = ui.screenSize().y / 20;
    const engine::Rect band{area.x, area.y, area.width, height};
    ui.gui().box(band, kBandShade);
    const engine::Rect inset{band.x + height / 2, band.y, band.width - height, band.height};
    ui.gui().label(inset, text_, height * 0.7f, engine::Color::white());
}

void SaveNotice::describe(engine::Inspector& in) {
    in.readOnly("text", text_);
    in.readOnly("shownAt", shownAt_);
}

SaveNotice& SaveNotice::putUp(engine::Engine& engine) {
    engine::Entity& overlay = engine.createEntity("SaveNotice");
    engine.dontDestroyOnLoad(overlay);
    return overlay.addComponent<SaveNotice>();
}

}  // namespace game
