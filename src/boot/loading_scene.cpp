/*
 * Creates the loading screen's entities and hands them to a LoadingManager, which does the rest
 * once the scene starts. The bar is two nested images: a dark frame and, inset by 4, an orange
 * line whose fill amount grows from the left.
 */
#include "boot/loading_scene.h"

#include "boot/loading_manager.h"
#include "platform/engine/entity.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::RectPlacement;

Entity& addElement(Entity& parent, const char* name, const RectPlacement& placement) {
    Entity& element = parent.scene().createEntity(name, &parent.transform());
    element.addComponent<engine::RectLayout>(placement);
    return element;
}

}  // namespace

void buildLoadingScene(engine::Scene& scene) {
    Entity& screen = scene.createEntity("LoadingScreen");
    screen.addComponent<engine::Canvas>();
    addElement(screen, "Background", RectPlacement::stretched()).addComponent<engine::Image>(Color{0.1f, 0.08f, 0.06f, 1});

    // 1200 x 36 reference pixels, just below the middle: clear of the large banner at the bottom right.
    Entity& frame = addElement(screen, "LoadingBar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1200, 36}});
    frame.addComponent<engine::Image>(Color{0.25f, 0.22f, 0.2f, 1});
    Entity& line = addElement(frame, "LoadingLine", RectPlacement::stretched(4));
    auto& fill = line.addComponent<engine::Image>(Color{0.95f, 0.55f, 0.1f, 1});
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillOrigin = engine::FillOrigin::Left;
    // Empty from the start, so that the bar is right even before the manager's routine resets it.
    fill.setFillAmount(0);

    Entity& label = addElement(screen, "LoadingText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {800, 80}});
    auto& text = label.addComponent<engine::Text>("Loading...", 56);

    auto& manager = scene.createEntity("LoadingManager").addComponent<LoadingManager>();
    // These must be set before the manager's onStart, whose routine uses LoadingLine. Its slider
    // stays unset, as nothing here builds one.
    manager.loadingScreen = screen;
    manager.loadingText = text;
    // The manager reaches the image through this layout's entity, so both components must stay on
    // the same one.
    manager.LoadingLine = line.getComponent<engine::RectLayout>();
}

}  // namespace game
