#pragma once
// The game's sounds. It ships no audio files: the effects and the music tracks are synthesised in
// memory the first time they are asked for (by the splash scene, at start) and shared from then on.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace game {

struct GameClips {
    using Clip = std::shared_ptr<engine::AudioClip>;

    static Clip buttonClick();
    static Clip keyHit();
    static Clip missionFailed();
    static Clip missionCompleted();
    // The vehicle extras: a short horn blast, and one wail of the siren to loop.
    static Clip horn();
    static Clip siren();
    // The calm track belongs to both lists.
    static std::vector<Clip> mainMenuTracks();
    static std::vector<Clip> gameplayTracks();
};

}  // namespace game
