#pragma once
// The driving scene, "GamePlay", put together as a scene editor would: the level controller with its
// level records (from the level content), every level set's start poses and level roots, the five vehicle
// templates and the three world templates; the countdown, the button handler, the HUD, the driving and
// on-foot controls, the cameras, the overlay screens and the sounds. What the scene holds for the later
// parts of the level (the cabin's views and drive-mode indicators, the tour camera, the outro set) is
// there, inactive, for those to dress.
//
// The level roots: "Levels/Level<i>" is level i's shared root (the record's markers, and the open
// country's course of the level under "OpenCountry", which shows only while that world is played),
// active in every level set while level i is played; "Levels/DirtTrack<i>" and "Levels/Mountain<i>" are
// the other two sets' courses.
#include "gameplay/content/level_content.h"
#include "gameplay/level/gameplay_scene_parts.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

inline constexpr const char* kGameplayScene = "GamePlay";

void buildGameplayScene(engine::Engine& engine, engine::Scene& scene, const LevelContent& content,
                        const GameplaySceneParts& parts);
// Registers the scene with the engine's loader; its builds take the levels from the engine's LevelContent
// service, and throw engine::EngineError when there is none.
void registerGameplayScene(engine::Engine& engine, GameplaySceneParts parts);

}  // namespace game
