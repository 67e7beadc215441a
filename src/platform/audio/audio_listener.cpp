/*
 * Joins the audio system's list on enable and leaves it on disable or destruction; release()
 * clears system_, so running it twice does no harm.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace engine {

AudioListener::~AudioListener() { release(); }

void AudioListener::onEnable() {
    if (!engine().services().has<AudioSystem>()) return;
    system_ = &engine().services().get<AudioSystem>();
    system_->addListener(*this);
}

void AudioListener::onDisable() { release(); }

void AudioListener::release() {
    if (system_) system_->removeListener(*this);
    system_ = nullptr;
}

}  // namespace engine
