#pragma once
// Makes the game's sounds in memory instead of shipping sound files: notes (sine, square or noise, faded
// in and out, optionally gliding in pitch) mixed into a clip, and from them the game's effects and its looping
// music tracks.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

class ClipSynth {
public:
    // Noise holds a new random level `frequency` times a second: low rates rumble, high ones hiss.
    enum class Wave { Sine, Square, Noise };

    struct Note {
        double start = 0;         // seconds into the clip
        double seconds = 0.1;
        double frequency = 440;   // Hz at the start
        double endFrequency = 0;  // Hz at the end, gliding there; 0 keeps the pitch
        float level = 0.5f;       // peak, as a share of full scale
        Wave wave = Wave::Sine;
        double attack = 0.005;    // seconds of fade-in at the start
        double release = 0.05;    // seconds of fade-out before the end
    };

    static constexpr double kMaxSeconds = 600;

    // A silent clip to be of `seconds` (0 < seconds <= kMaxSeconds); throws EngineError otherwise.
    explicit ClipSynth(double seconds);
    // Mixes the note in; what runs past the clip's end is cut. Throws EngineError naming the bad value.
    void add(const Note& note);
    // The mix as a clip, left and right alike, clipped to the 16-bit range.
    std::shared_ptr<AudioClip> build(std::string name) const;

    // The pitch of a MIDI note number: 69 is A above middle C, 440 Hz.
    static double pitch(int midiNote);

    // One note alone, filling a clip of its length.
    static std::shared_ptr<AudioClip> tone(std::string name, Wave wave, double frequency, double seconds,
                                           float level = 0.5f);
    // The game's effects, named as their file names would be.
    static std::shared_ptr<AudioClip> click();
    static std::shared_ptr<AudioClip> complete();
    static std::shared_ptr<AudioClip> fail();
    static std::shared_ptr<AudioClip> keyPickup();
    // The music: each track is whole bars that end where they began, so it loops without a seam.
    static std::vector<std::shared_ptr<AudioClip>> musicTracks();

private:
    std::vector<float> mix_;  // one channel; build() copies it to both
};

}  // namespace engine
