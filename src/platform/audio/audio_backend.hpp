#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.hpp"

namespace tt {

// One playing sound of a backend; 0 is no voice.
using VoiceId = std::uint64_t;

// Where AudioSources' sounds go: the headless simulation by default, the sound device (SDL_mixer)
// in the program. Volumes are 0..1. Ids of voices that ended (or never started) are simply not
// playing; calls on them do nothing.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Starts `clip` (looping until stopped when `loop`); 0 when it could not be played.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // True while the voice has not ended: playing, or paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame, before the frame's behaviours run, with the frame's unscaled time step.
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace tt
