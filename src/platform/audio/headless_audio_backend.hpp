#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace tt {

// Plays nothing aloud but keeps time as a device would: a once voice ends after its clip's length
// of unscaled time (counted from the frame after it started), a looping one goes on until stopped,
// a paused one waits. Tests read what is playing, and at what volume, from Voices().
class HeadlessAudioBackend : public IAudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double elapsed = 0;
    };

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
    void Update(float unscaledDeltaTime) override;

    // The voices that have not ended, oldest first.
    const std::vector<Voice>& Voices() const { return m_voices; }
    const Voice* Find(VoiceId voice) const;

private:
    Voice* FindMutable(VoiceId voice);

    std::vector<Voice> m_voices;
    VoiceId m_nextId = 1;
};

}  // namespace tt
