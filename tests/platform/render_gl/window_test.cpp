/*
 * Checks that a window which cannot be opened is refused with a typed error, whose text is one
 * line when the display is missing.
 */
#include <gtest/gtest.h>

#include "platform/render/no_display_error.h"
#include "platform/render/window.h"
#include "support/scoped_env.h"

namespace {

TEST(Window, WithoutADisplaySaysSoInOneLine) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    try {
        engine::Window::create();
        FAIL() << "opened a window with no display";
    } catch (const engine::NoDisplayError& error) {
        std::string text = error.what();
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(text.rfind("no display: ", 0), 0u) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
}

TEST(Window, RefusesASizeThatIsNotPositive) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    EXPECT_THROW(engine::Window::create({"Mudtrack", 0, 720, false}), std::invalid_argument);
}

}  // namespace
