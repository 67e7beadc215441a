// The consent scene: its text and its way back to the main menu.
#include <gtest/gtest.h>

#include "ads/consent_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity_paths.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

TEST(ConsentScene, ShowsItsNoteAndGoesBackToTheMainMenu) {
    engine::Engine engine;
    engine::UiSystem ui(engine);
    engine.services().provide(ui);
    engine.scenes().add("GoogleUmpScene", game::buildConsentScene);
    // The button needs a scene registered under this name to load; an empty one is enough, since
    // only the active scene's name is checked.
    engine.scenes().add("MainMenu", [](engine::Scene&) {});
    engine.scenes().boot("GoogleUmpScene");

    engine::Entity* message = engine::EntityPaths::find(engine, "Canvas/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->requireComponent<engine::Text>().text.empty());
    EXPECT_TRUE(ui.pressKey("Escape")) << "the back key is the button's";
    // The key press only requests the scene change. It takes effect in the next frame, so one is
    // stepped before the active scene is read.
    engine.step(1.0 / 60);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

}  // namespace
