#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/engine/engine_error.h"

namespace engine {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr std::size_t kTableSize = 4096;

// A table instead of std::sin: the music alone is millions of samples, and it is made at start.
const std::array<float, kTableSize>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize> t{};
        for (std::size_t i = 0; i < kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / kTableSize));
        return t;
    }();
    return table;
}

std::size_t frames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// A stretch of a note over which its loudness changes in a straight line.
struct Ramp {
    std::size_t from, to;  // frames into the note
    double gain, slope;    // the gain at `from`, and its change per frame
};

// A rise over the attack, a hold, and a fall over the release; a note too short for both shares its
// length between them.
std::array<Ramp, 3> envelope(const ClipSynth::Note& note, std::size_t length) {
    double attack = note.attack, release = note.release;
    if (attack + release > note.seconds) {
        const double shrink = note.seconds / (attack + release);
        attack *= shrink;
        release *= shrink;
    }
    const std::size_t rise = std::min(length, frames(attack));
    const std::size_t fall = std::min(length - rise, frames(release));
    return {{{0, rise, 0, rise ? 1.0 / static_cast<double>(rise) : 0},
             {rise, length - fall, 1, 0},
             {length - fall, length, 1, fall ? -1.0 / static_cast<double>(fall) : 0}}};
}

// Phase is a 32-bit fraction of a cycle, so it wraps by itself; its top bits index the sine table.
constexpr double kPhaseUnit = 4294967296.0;
constexpr int kTableShift = 32 - 12;
static_assert(std::size_t{1} << (32 - kTableShift) == kTableSize);

// The level of each wave at a phase; noise is the level drawn when its phase last wrapped round.
template <ClipSynth::Wave wave>
class Oscillator {
public:
    explicit Oscillator(const ClipSynth::Note& note)
        : seed_(0x9E3779B9u ^ static_cast<std::uint32_t>(note.start * kRate) ^ static_cast<std::uint32_t>(note.frequency)) {
        if constexpr (wave == ClipSynth::Wave::Noise) held_ = draw();
    }

    float at(const std::array<float, kTableSize>& sine, std::uint32_t phase) const {
        if constexpr (wave == ClipSynth::Wave::Sine)
            return sine[phase >> kTableShift];
        else if constexpr (wave == ClipSynth::Wave::Square)
            return phase >> 31 ? -1.0f : 1.0f;
        else
            return held_;
    }

    void wrapped() {
        if constexpr (wave == ClipSynth::Wave::Noise) held_ = draw();
    }

private:
    // xorshift: the same clip every run, and cheap enough for seconds of sound at start.
    float draw() {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        return static_cast<float>(seed_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

    std::uint32_t seed_;
    float held_ = 0;
};

// Mixes `count` frames of the note into `out`; one loop per wave, as this is where start-up time goes.
template <ClipSynth::Wave wave>
void mixNote(float* out, std::size_t count, const ClipSynth::Note& note, std::size_t length) {
    const double endFrequency = note.endFrequency > 0 ? note.endFrequency : note.frequency;
    double step = note.frequency / kRate * kPhaseUnit;
    const double stepChange = (endFrequency - note.frequency) / kRate * kPhaseUnit / static_cast<double>(length);
    const auto& sine = sineTable();
    Oscillator<wave> oscillator(note);
    std::uint32_t phase = 0;
    for (const Ramp& ramp : envelope(note, length)) {
        double gain = ramp.gain * note.level;
        const double slope = ramp.slope * note.level;
        for (std::size_t i = ramp.from; i < std::min(ramp.to, count); ++i) {
            out[i] += static_cast<float>(gain) * oscillator.at(sine, phase);
            gain += slope;
            const std::uint32_t next = phase + static_cast<std::uint32_t>(step);
            if (next < phase) oscillator.wrapped();
            phase = next;
            step += stepChange;
        }
    }
}

void check(bool ok, const ClipSynth::Note& note, const std::string& problem, double value) {
    if (!ok)
        throw EngineError("synthesised note at " + std::to_string(note.start) + " s: " + problem + ", got " +
                          std::to_string(value));
}

void checkNote(const ClipSynth::Note& note) {
    const double nyquist = kRate / 2;
    const std::string longest = std::to_string(static_cast<int>(ClipSynth::kMaxSeconds));
    check(note.start >= 0 && note.start <= ClipSynth::kMaxSeconds, note,
          "the start must be within 0.." + longest + " seconds", note.start);
    check(note.seconds > 0 && note.seconds <= ClipSynth::kMaxSeconds, note,
          "the length must be more than 0 and at most " + longest + " seconds", note.seconds);
    check(note.frequency > 0 && note.frequency < nyquist, note, "the frequency must be in 0..22050 Hz", note.frequency);
    check(note.endFrequency >= 0 && note.endFrequency < nyquist, note,
          "the end frequency must be in 0..22050 Hz (0 keeps the pitch)", note.endFrequency);
    check(note.level >= 0 && note.level <= 1, note, "the level must be in 0..1", note.level);
    check(std::isfinite(note.attack) && note.attack >= 0, note, "the attack must be 0 or more seconds", note.attack);
    check(std::isfinite(note.release) && note.release >= 0, note, "the release must be 0 or more seconds",
          note.release);
}

// One bar after another of a four-chord progression, each chord held as a pad over a bass line on its root.
struct Track {
    const char* name;
    double beatsPerMinute;
    std::array<std::array<int, 3>, 4> chords;  // MIDI notes, one chord a bar
    std::array<int, 4> bassRoots;              // MIDI notes
    int bassStepsPerBar;                       // 2, 4 or 8
    ClipSynth::Wave bassWave;
    bool arpeggio;  // the chord's notes an octave up, one per eighth, over the pad
};

constexpr int kBeatsPerBar = 4;

const std::array<Track, 3> kTracks{{
    {"music_menu", 112, {{{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}}, {48, 43, 45, 41}, 4,
     ClipSynth::Wave::Sine, true},
    {"music_drive", 132, {{{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}}}, {45, 41, 48, 43}, 8,
     ClipSynth::Wave::Square, true},
    {"music_calm", 96, {{{57, 62, 65}, {58, 62, 65}, {57, 60, 65}, {55, 60, 64}}}, {50, 46, 41, 48}, 2,
     ClipSynth::Wave::Sine, false},
}};

// The bass walks root, root, fifth, root; with eighths every other step jumps an octave up.
int bassNote(int root, int step, int stepsPerBar) {
    int note = step % 4 == 2 ? root + 7 : root;
    if (stepsPerBar == 8 && step % 2 == 1) note += 12;
    return note;
}

std::shared_ptr<AudioClip> renderTrack(const Track& track) {
    using Wave = ClipSynth::Wave;
    const double beat = 60 / track.beatsPerMinute;
    const double bar = beat * kBeatsPerBar;
    ClipSynth synth(bar * static_cast<double>(track.chords.size()));
    for (std::size_t b = 0; b < track.chords.size(); ++b) {
        const double barStart = bar * static_cast<double>(b);
        for (int note : track.chords[b])
            synth.add({barStart, bar, ClipSynth::pitch(note), 0, 0.1f, Wave::Sine, 0.08, 0.3});
        const double step = bar / track.bassStepsPerBar;
        const float bassLevel = track.bassWave == Wave::Square ? 0.09f : 0.22f;
        for (int s = 0; s < track.bassStepsPerBar; ++s) {
            const int note = bassNote(track.bassRoots[b], s, track.bassStepsPerBar);
            synth.add({barStart + step * s, step * 0.9, ClipSynth::pitch(note), 0, bassLevel, track.bassWave, 0.005, 0.06});
        }
        if (!track.arpeggio) continue;
        const double eighth = beat / 2;
        for (int s = 0; s < kBeatsPerBar * 2; ++s)
            synth.add({barStart + eighth * s, eighth * 0.8, ClipSynth::pitch(track.chords[b][s % 3] + 12), 0, 0.06f,
                       Wave::Square, 0.003, 0.08});
    }
    return synth.build(track.name);
}

}  // namespace

ClipSynth::ClipSynth(double seconds) {
    if (!(seconds > 0 && seconds <= kMaxSeconds))
        throw EngineError("a synthesised clip must last more than 0 and at most " +
                          std::to_string(static_cast<int>(kMaxSeconds)) + " seconds, got " + std::to_string(seconds));
    mix_.assign(std::max<std::size_t>(1, frames(seconds)), 0.0f);
}

void ClipSynth::add(const Note& note) {
    checkNote(note);
    const std::size_t first = frames(note.start);
    const std::size_t length = std::max<std::size_t>(1, frames(note.seconds));
    if (first >= mix_.size()) return;
    const std::size_t count = std::min(length, mix_.size() - first);

    switch (note.wave) {
        case Wave::Sine: mixNote<Wave::Sine>(mix_.data() + first, count, note, length); break;
        case Wave::Square: mixNote<Wave::Square>(mix_.data() + first, count, note, length); break;
        case Wave::Noise: mixNote<Wave::Noise>(mix_.data() + first, count, note, length); break;
    }
}

std::shared_ptr<AudioClip> ClipSynth::build(std::string name) const {
    std::vector<std::int16_t> samples;
    samples.reserve(mix_.size() * AudioClip::kChannels);
    for (float value : mix_) {
        const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767;
        const auto sample = static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
        samples.insert(samples.end(), AudioClip::kChannels, sample);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

double ClipSynth::pitch(int midiNote) { return 440 * std::exp2((midiNote - 69) / 12.0); }

std::shared_ptr<AudioClip> ClipSynth::tone(std::string name, Wave wave, double frequency, double seconds, float level) {
    ClipSynth synth(seconds);
    synth.add({0, seconds, frequency, 0, level, wave, 0.005, std::min(0.05, seconds / 2)});
    return synth.build(std::move(name));
}

std::shared_ptr<AudioClip> ClipSynth::click() {
    ClipSynth synth(0.04);
    synth.add({0, 0.035, 1800, 600, 0.6f, Wave::Sine, 0.001, 0.03});
    return synth.build("click");
}

std::shared_ptr<AudioClip> ClipSynth::complete() {
    // C major rising to the octave, each note ringing on under the next.
    constexpr std::array<int, 4> kNotes{72, 76, 79, 84};
    ClipSynth synth(0.75);
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const double start = 0.1 * static_cast<double>(i);
        const double seconds = i + 1 == kNotes.size() ? 0.45 : 0.25;
        synth.add({start, seconds, pitch(kNotes[i]), 0, 0.3f, Wave::Sine, 0.005, seconds * 0.7});
        synth.add({start, seconds, pitch(kNotes[i] + 12), 0, 0.08f, Wave::Square, 0.005, seconds * 0.7});
    }
    return synth.build("complete");
}

std::shared_ptr<AudioClip> ClipSynth::fail() {
    ClipSynth synth(0.8);
    synth.add({0, 0.25, 392, 370, 0.22f, Wave::Square, 0.01, 0.05});
    synth.add({0.25, 0.55, 330, 165, 0.22f, Wave::Square, 0.01, 0.3});
    return synth.build("fail");
}

std::shared_ptr<AudioClip> ClipSynth::keyPickup() {
    // A bell: a quick strike, then a fade over the whole note.
    ClipSynth synth(0.6);
    synth.add({0, 0.3, pitch(83), 0, 0.35f, Wave::Sine, 0.002, 0.298});
    synth.add({0.08, 0.52, pitch(88), 0, 0.35f, Wave::Sine, 0.002, 0.518});
    synth.add({0.08, 0.3, pitch(100), 0, 0.08f, Wave::Sine, 0.002, 0.298});
    return synth.build("key_pickup");
}

std::vector<std::shared_ptr<AudioClip>> ClipSynth::musicTracks() {
    std::vector<std::shared_ptr<AudioClip>> tracks;
    for (const Track& track : kTracks) tracks.push_back(renderTrack(track));
    return tracks;
}

}  // namespace engine
