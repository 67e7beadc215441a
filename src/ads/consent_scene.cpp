/*
 * Builds the consent scene in code: a canvas carrying the background and the ConsentScreen script,
 * two texts, and a button that calls the script. Everything else hangs under the canvas entity,
 * directly or through the button.
 */
#include "ads/consent_scene.h"

#include "ads/consent_screen.h"
#include "platform/engine/entity.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr const char* kConsentText =
    "Mudtrack is free because it shows ads. The ad networks may use a device identifier and your "
    "interaction with ads to choose and measure them. No account, name or location leaves this device.";

// The label becomes a child of parent, which is the canvas for the title and message and the
// button for its caption.
engine::Entity& placeText(engine::Scene& scene, engine::Entity& parent, const char* name, const char* text,
                          float fontSize, const engine::RectPlacement& placement) {
    engine::Entity& label = scene.createEntity(name, &parent.transform());
    label.addComponent<engine::RectLayout>(placement);
    label.addComponent<engine::Text>(text, fontSize);
    return label;
}

}  // namespace

void buildConsentScene(engine::Scene& scene) {
    engine::Entity& canvas = scene.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::Image>(engine::Color{0.1f, 0.09f, 0.08f, 1});
    auto& screen = canvas.addComponent<ConsentScreen>();

    placeText(scene, canvas, "Title", "Ads and your data", 80, {{0.5f, 1}, {0.5f, 1}, {0, -180}, {1400, 120}});
    placeText(scene, canvas, "Message", kConsentText, 44, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1400, 360}});

    engine::Entity& back = scene.createEntity("BackButton", &canvas.transform());
    back.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 0}, {0.5f, 0}, {0, 220}, {480, 120}});
    back.addComponent<engine::Image>(engine::Color{0.25f, 0.2f, 0.15f, 1});
    // The method is bound by name, so the string must match the one ConsentScreen::describe
    // registers; renaming only one side would break the button without a compile error.
    back.addComponent<engine::Button>("Escape").onClick.add(&screen, "BackToMainMenu");
    // Parented to the button and stretched, so the caption needs no size of its own.
    placeText(scene, back, "Label", "Back", 48, engine::RectPlacement::stretched());
}

}  // namespace game
