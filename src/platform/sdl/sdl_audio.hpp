#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/headless_audio_backend.hpp"

struct Mix_Chunk;

namespace tt {

// Plays clips on the sound device with SDL_mixer. Each clip is converted to the device's format
// once and kept (with the clip) for the backend's life. Looping clips (music) go on two reserved
// channels when one is free; effects share the others, which grow when all are busy.
//
// Opening never fails the program: when the device cannot be opened the dummy driver is tried
// (SDL_AUDIODRIVER=dummy: mixed but unheard), and failing that playback is only simulated, as in
// the headless backend. Either fallback is logged in one line. Construct it before or after the window; it
// starts SDL's audio subsystem itself and must be destroyed before SDL_Quit.
class SdlAudioBackend : public IAudioBackend {
public:
    enum class Output { Device, DummyDriver, Simulated };

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    Output output() const { return m_output; }
    // The SDL audio driver in use ("" when simulated).
    std::string DriverName() const;
    // The memory the clips converted for the device hold.
    std::size_t BytesKept() const;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float unscaledDeltaTime) override;

private:
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    Output Open();
    bool OpenMixer();
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    // A channel that is not playing, or -1: music channels first for loops, then effect channels.
    int FreeChannel(bool loop);
    // The channel of a voice still playing, or -1.
    int ChannelOf(VoiceId voice) const;

    Output m_output = Output::Simulated;
    bool m_audioSubsystem = false;
    int m_frequency = 0;
    std::uint16_t m_format = 0;
    int m_channels = 0;
    std::unordered_map<const AudioClip*, CachedChunk> m_chunks;
    std::vector<VoiceId> m_channelVoices;
    std::unordered_map<VoiceId, int> m_voiceChannels;
    VoiceId m_nextVoice = 1;
    HeadlessAudioBackend m_simulated;
};

}  // namespace tt
