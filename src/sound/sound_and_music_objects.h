#pragma once
// Places a SoundAndMusicController with its sound sources and clips in a scene, as the scene editor would.
namespace engine {
class Scene;
}

namespace game {

class SoundAndMusicController;

SoundAndMusicController& placeSoundAndMusicController(engine::Scene& scene);

}  // namespace game
