// Every screen of the game at the two reference window sizes, with the frame-rate readout on: each
// visible label's text, measured with the game's font, fits its own rectangle and every rectangle it lies
// in, and no two labels or buttons of the screen in front overlap unless one stands on the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program/game_app.h"
#include "menus/level_select/selection_screens_manager.h"
#include "menus/main_menu/main_menu_button_handler.h"
#include "overlays/fps_display.h"
#include "platform/engine/entity_paths.h"
#include "platform/render/font.h"
#include "platform/render/renderer_options.h"
#include "platform/render/window.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

// Lays out one screen of a headless game at one window size, measures its texts with real glyphs
// and compares rectangles. The fixture opens a small offscreen window for the fonts, and the test
// skips where that fails. The test body loads the scene, brings the screen forward, lets it settle
// and takes the draw list. From that it gathers the buttons and texts of the screen in front,
// checking each text against the rectangles around it, and at the end compares everything gathered
// pair by pair.
constexpr float kSlack = 1;  // pixels: rounding of glyph positions

struct Shown {
    std::string name;
    engine::Rect box;
    const engine::Entity* entity = nullptr;  // null for the immediate GUI's labels
};

// The boxes must share more than the slack on both axes. With one box ending at 10, a neighbour
// starting at 9 passes and one starting at 8 overlaps.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() && b.y + kSlack < a.yMax();
}

// Here the slack works the other way: the inner box may stick out by up to a pixel on each side.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

// Climbs from the parent, so an entity does not stand on itself, while any ancestor counts,
// however far up.
bool standsOn(const engine::Entity& upper, const engine::Entity& lower) {
    for (const engine::Transform* t = upper.transform().parent(); t; t = t->parent())
        if (&t->entity() == &lower) return true;
    return false;
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

// Whether something drawn after `index` hides `box` whole under an opaque image (a lock over a level).
bool covered(const std::vector<engine::UiNode>& nodes, std::size_t index, const engine::Rect& box) {
    // The list is in drawing order, so only later nodes can hide this one. A single image has to
    // cover the whole box; two that cover half each do not count.
    for (std::size_t later = index + 1; later < nodes.size(); ++later) {
        const auto* image = nodes[later].entity->getComponent<engine::Image>();
        if (image && image->color.a >= 0.99f && inside(box, nodes[later].rect)) return true;
    }
    return false;
}

struct Screen {
    const char* name;
    const char* scene;
    // Left null for a screen that the scene shows when it opens.
    std::function<void(engine::Engine&)> show;  // brings the screen to the front
};
// GoogleTest finds this by overload and prints the name instead of the bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

struct Size {
    int width, height;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class ScreensFit : public ::testing::TestWithParam<std::tuple<Screen, Size>> {
protected:
    void SetUp() override {
        // Has to be set before the window is created, because SDL picks its video driver when
        // video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window_.emplace(engine::Window::create({"fit test", 64, 64, false}));
        } catch (const std::exception& error) {
            // Skipping in `SetUp` also keeps the test body from running, so the empty fonts are
            // never used.
            GTEST_SKIP() << "no OpenGL context for the font's glyphs: " << error.what();
        }
        // Default options, so the measuring uses the font files the renderer is set up with by
        // default.
        engine::RendererOptions fonts;
        font_.emplace(fonts.fontFile);
        icons_.emplace(fonts.iconFontFile);
        // Passed by address, so `icons_` must stay where it is while `font_` lays out text.
        font_->setFallback(&*icons_);
    }

    // The union of the glyphs the renderer would draw for `text` in `rect`.
    std::optional<engine::Rect> measured(const std::string& text, float pixelSize, const engine::Rect& rect,
                                         engine::TextAlignment alignment) {
        std::optional<engine::Rect> box;
        for (const engine::Font::PlacedGlyph& glyph : font_->layout(text, pixelSize, rect, alignment, true)) {
            if (!box) {
                // The first glyph starts the union. Starting from an empty rectangle at the origin
                // would stretch it to the corner of the screen. Text that places no glyph gives no
                // box at all.
                box = glyph.rect;
                continue;
            }
            // The left and top edges come first, and the size is measured from them. Glyphs at 10
            // with width 5 and at 14 with width 6 give a box from 10 to 20, so its width is 10.
            const float x = std::min(box->x, glyph.rect.x), y = std::min(box->y, glyph.rect.y);
            box = engine::Rect{x, y, std::max(box->xMax(), glyph.rect.xMax()) - x, std::max(box->yMax(), glyph.rect.yMax()) - y};
        }
        return box;
    }

    // Declared before the fonts and so destroyed after them, which keeps the OpenGL context alive
    // for as long as they exist.
    std::optional<engine::Window> window_;
    std::optional<engine::Font> font_, icons_;
};

TEST_P(ScreensFit, EveryLabelFitsAndNothingOverlaps) {
    const auto& [screen, size] = GetParam();
    app::LaunchOptions options;
    options.drive = options.headless = true;
    app::GameApp game(options);
    game.boot();
    // Set before the scene loads, so the screen is laid out at this size from its first frame.
    game.ui().setScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    game::FpsDisplay::show(game.engine(), true);
    game.engine().scenes().load(screen.scene);
    // Half a second for the scene to start, so its scripts and entities are there when `show`
    // looks for them.
    for (int i = 0; i < 10; ++i) game.step(0.05);
    if (screen.show) screen.show(game.engine());
    for (int i = 0; i < 60; ++i) game.step(0.05);  // panels done sliding in
    game.ui().beginFrame();
    game.step(0.05);

    const std::vector<engine::UiNode> nodes = game.ui().drawList();
    // What stands behind the topmost focus owner (a dialog's dimmed cover) is not the screen in front.
    const engine::Entity* front = nullptr;
    // No break here: the last owner in drawing order wins, which is the topmost. With none,
    // `front` stays null and the whole list is checked.
    for (const engine::UiNode& node : nodes)
        if (node.entity->getComponent<engine::FocusScope>()) front = node.entity;
    std::vector<Shown> shown;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const engine::UiNode& node = nodes[index];
        const engine::Entity& e = *node.entity;
        if (front && &e != front && !standsOn(e, *front)) continue;
        const std::string path = engine::EntityPaths::pathOf(e);
        // A button takes part with its full rectangle, whether or not it carries a text.
        if (e.getComponent<engine::Button>()) shown.push_back({path, node.rect, &e});
        const auto* text = e.getComponent<engine::Text>();
        if (!text || text->text.empty() || text->color.a <= 0) continue;
        // The font size is scaled like the node, so the glyphs are measured in the same pixels as
        // its rectangle.
        const std::optional<engine::Rect> box = measured(text->text, text->fontSize * node.scale, node.rect, text->alignment);
        if (!box || covered(nodes, index, *box)) continue;
        EXPECT_TRUE(inside(*box, node.rect)) << "\"" << text->text << "\" (" << path << ") " << describe(*box)
                                             << " runs out of its own " << describe(node.rect);
        // Fitting its own label is not enough: a label may be wider than the panel that holds it,
        // so each ancestor in the draw list is checked as well.
        for (const engine::UiNode& outer : nodes)
            if (outer.entity != &e && standsOn(e, *outer.entity) && !inside(*box, outer.rect))
                ADD_FAILURE() << "\"" << text->text << "\" (" << path << ") " << describe(*box) << " runs out of "
                              << engine::EntityPaths::pathOf(*outer.entity) << " " << describe(outer.rect);
        shown.push_back({path + " \"" + text->text + "\"", *box, &e});
    }
    // These labels belong to no entity, so they are added whichever screen is in front and get no
    // exemption below: touching any button or text by more than the slack fails.
    for (const engine::GuiItem& item : game.ui().gui().items())
        if (item.kind == engine::GuiItem::Kind::Label)
            if (auto box = measured(item.text, item.fontSize, item.rect, engine::TextAlignment::UpperLeft))
                shown.push_back({"overlay \"" + item.text + "\"", *box, nullptr});

    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t k = i + 1; k < shown.size(); ++k) {
            const Shown &a = shown[i], &b = shown[k];
            // A caption lies on its button by design, so pairs on one entity or on the same branch
            // are left out, whichever of the two comes first.
            if (a.entity && b.entity && (a.entity == b.entity || standsOn(*a.entity, *b.entity) || standsOn(*b.entity, *a.entity)))
                continue;
            EXPECT_FALSE(overlap(a.box, b.box)) << a.name << " " << describe(a.box) << " overlaps " << b.name << " "
                                                << describe(b.box);
        }
}

template <typename Script>
std::function<void(engine::Engine&)> with(void (Script::*op)()) {
    // The script is looked up when the screen is shown, not when the table is built, because it
    // exists only once the scene is loaded.
    return [op](engine::Engine& engine) {
        Script* script = engine.findObjectOfType<Script>();
        // A failed assertion returns from this lambda alone; the test goes on measuring but is
        // already marked as failed.
        ASSERT_NE(script, nullptr);
        (script->*op)();
    };
}

// Shows the screen of that name, as the game does when its moment comes.
std::function<void(engine::Engine&)> shown(std::string name) {
    // The name is copied into the lambda, which runs long after this function has returned. The
    // first entity of that name is activated and ends the search.
    return [name](engine::Engine& engine) {
        for (engine::Entity* e : engine.allEntities(true))
            if (e->name() == name) return e->setActive(true);
        ADD_FAILURE() << "no " << name;
    };
}

using game::MainMenuButtonHandler;
using game::SelectionScreensManager;

// The first name becomes part of the test's name, so it must be unique here and hold only letters,
// digits and underscores.
const Screen kScreens[] = {
    {"MainScreen", "MainMenu", nullptr},
    {"ModeScreen", "MainMenu", with(&MainMenuButtonHandler::EnableModeSelectionScreen)},
    {"WhereToDrive", "MainMenu", with(&MainMenuButtonHandler::EnableEnvironmentSelection)},
    {"Settings", "MainMenu", with(&MainMenuButtonHandler::SettingsBtnPressed)},
    {"Controls", "MainMenu", shown("ControlsScreen")},
    {"Levels", "LevelSelection", nullptr},
    {"GameMode", "LevelSelection", with(&SelectionScreensManager::showGameModePanel)},
    {"Vehicles", "LevelSelection", with(&SelectionScreensManager::showCarSelectionPanel)},
    {"FreeDriveLocked", "LevelSelection", shown("NoticeScreen")},
    {"Garage", "VehicleSelection", nullptr},
    {"Purchase", "VehicleSelection", shown("AreYouSureDialog")},
    {"NotEnoughCoins", "VehicleSelection", shown("NotEnoughCoinsDialog")},
    {"Driving", "GamePlay", nullptr},
    {"Objective", "GamePlay", shown("ObjectiveScreen")},
    {"Pause", "GamePlay", shown("PauseScreen")},
    {"LevelComplete", "GamePlay", shown("LevelCompleteScreen")},
    {"LevelFailed", "GamePlay", shown("LevelFailedScreen")},
};

// Pairs all 17 screens with both sizes, which makes 34 tests. Both sizes are 16:9, so they differ
// in scale and not in shape.
INSTANTIATE_TEST_SUITE_P(AtBothSizes, ScreensFit, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Values(Size{1280, 720}, Size{800, 450})),
                         [](const auto& info) {
                             // Builds names such as "Garage_800x450". The parts are read with
                             // `std::get` because the comma of a structured binding would split
                             // the macro's arguments.
                             const Size size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height);
                         });

}  // namespace
