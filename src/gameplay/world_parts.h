#pragma once
// The driving scene's worlds and courses: each level set's terrain, props and sky from its recipe, and each
// level's course on that ground. A world's terrain is made once, on a worker thread started by the scene's
// `prepare` or by the first build that needs it, and shared by every later build of the scene.
#include "gameplay/content/level_content.h"
#include "gameplay/level/gameplay_scene_parts.h"

namespace game {

// Sets the world, course and marker hooks of `parts`; the content must outlive the scene.
void addWorldParts(GameplaySceneParts& parts, const LevelContent& content);

}  // namespace game
