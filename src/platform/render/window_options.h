#pragma once
// How the game window opens: its title, its size in screen points, and whether it starts full screen.
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Mudtrack";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

}  // namespace engine
