#pragma once
// A backend that makes no sound but keeps its voices by real time: a voice that does not loop ends once
// its clip's length has passed. Tests and the automation driver read what would be heard.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setRate(VoiceId voice, float rate) override;
    void setPan(VoiceId voice, float pan) override;
    bool isSounding(VoiceId voice) const override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    void advance(double realSeconds) override;

    // What would be heard now, one entry per sounding voice in the order they started; the loudness
    // includes the master volume.
    struct Heard {
        std::string clip;
        float loudness = 0;
        bool loop = false;
        float rate = 1;
        float pan = 0;
    };
    std::vector<Heard> heard() const;
    float masterVolume() const { return masterVolume_; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        float rate = 1;
        float pan = 0;
        double position = 0;  // seconds into the clip
    };

    static bool sounds(const Voice& voice);

    std::map<VoiceId, Voice> voices_;  // sounding voices only
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1;
};

}  // namespace engine
