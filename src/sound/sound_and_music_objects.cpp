/*
 * Assembles the sound controller in a scene: a root entity with the script, and a child with its
 * own source for the music and for each effect. Clips are fetched while building, so the first
 * placement pays for the synthesis and later ones reuse the results.
 */
#include "sound/sound_and_music_objects.h"

#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/scene.h"
#include "sound/game_clips.h"
#include "sound/sound_and_music_controller.h"

namespace game {

namespace {

constexpr float kMusicVolume = 0.6f;

// A child per source gives each sound its own clip and settings. A null clip is allowed for a
// source that gets its clip later.
engine::SoundSource& addSource(engine::Entity& parent, std::string name, GameClips::Clip clip) {
    engine::Entity& child = parent.scene().createEntity(std::move(name), &parent.transform());
    auto& source = child.addComponent<engine::SoundSource>();
    source.setClip(std::move(clip));
    return source;
}

}  // namespace

// The returned reference may be short-lived: if another controller already holds Instance, this
// one destroys its entity in onStart.
SoundAndMusicController& placeSoundAndMusicController(engine::Scene& scene) {
    engine::Entity& root = scene.createEntity("SoundAndMusicController");
    auto& controller = root.addComponent<SoundAndMusicController>();
    controller.mainMenuMusic = engine::SceneList<GameClips::Clip>(GameClips::mainMenuTracks());
    controller.gameplayMusic = engine::SceneList<GameClips::Clip>(GameClips::gameplayTracks());
    // Starts without a clip, since the controller picks a track at random later.
    engine::SoundSource& music = addSource(root, "Music", nullptr);
    music.setLoop(true);
    music.setVolume(kMusicVolume);
    music.setGroup(engine::SoundGroup::Music);
    controller.Music = music;
    controller.KeyHit = addSource(root, "KeyHit", GameClips::keyHit());
    controller.buttonClick = addSource(root, "ButtonClick", GameClips::buttonClick());
    controller.missionFailed = addSource(root, "MissionFailed", GameClips::missionFailed());
    controller.missionCompleted = addSource(root, "MissionCompleted", GameClips::missionCompleted());
    return controller;
}

}  // namespace game
