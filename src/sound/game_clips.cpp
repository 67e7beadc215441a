/*
 * Hands out synthesised clips from function-local statics: the first call renders, and later calls
 * return another shared pointer to the same clip. Effects have one static each, while the music
 * tracks are rendered together and then picked by name.
 */
#include "sound/game_clips.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/audio/clip_synth.h"

namespace game {

namespace {

// Rendering the music takes a moment, so it is done once per run.
const std::vector<GameClips::Clip>& music() {
    static const std::vector<GameClips::Clip> tracks = engine::ClipSynth::musicTracks();
    return tracks;
}

GameClips::Clip track(const std::string& name) {
    // begin() and end() come from separate calls, which is sound because music() returns a
    // reference to one static vector.
    auto found = std::find_if(music().begin(), music().end(), [&](const GameClips::Clip& c) { return c->name() == name; });
    // The names asked for are literals below, so a miss is a programming error and throws instead
    // of passing on a null clip.
    if (found == music().end()) throw std::logic_error("the synthesised music has no track \"" + name + "\"");
    return *found;
}

}  // namespace

GameClips::Clip GameClips::buttonClick() {
    static const Clip clip = engine::ClipSynth::click();
    return clip;
}

GameClips::Clip GameClips::keyHit() {
    static const Clip clip = engine::ClipSynth::keyPickup();
    return clip;
}

GameClips::Clip GameClips::missionFailed() {
    static const Clip clip = engine::ClipSynth::fail();
    return clip;
}

GameClips::Clip GameClips::missionCompleted() {
    static const Clip clip = engine::ClipSynth::complete();
    return clip;
}

GameClips::Clip GameClips::horn() {
    static const Clip clip = engine::ClipSynth::tone("horn", engine::ClipSynth::Wave::Square, 330, 0.8, 0.35f);
    return clip;
}

GameClips::Clip GameClips::siren() {
    static const Clip clip = engine::ClipSynth::tone("siren", engine::ClipSynth::Wave::Square, 740, 0.5, 0.25f);
    return clip;
}

// Asking for either list renders the whole music set. "music_calm" is the same clip object in both
// lists, so a change made to it shows in both.
std::vector<GameClips::Clip> GameClips::mainMenuTracks() { return {track("music_menu"), track("music_calm")}; }

std::vector<GameClips::Clip> GameClips::gameplayTracks() { return {track("music_drive"), track("music_calm")}; }

}  // namespace game
