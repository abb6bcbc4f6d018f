#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/component.hpp"

namespace tt {

// A player of sounds on an object, through the world's AudioSystem backend. Sounds run on
// unscaled time (a paused game does not stretch them). A source that is disabled, or whose object
// is deactivated, stops; an inactive one cannot start.
class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return m_clip; }
    // A different clip stops what the source plays.
    void SetClip(AudioClipPtr clip);
    float volume() const { return m_volume; }
    // Clamped to 0..1; applies at once to what plays, one-shots keeping their scale.
    void SetVolume(float volume);
    bool loop() const { return m_loop; }
    // Read by the next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    // Plays the clip from its start (without a clip, nothing plays).
    void Play();
    // Ends the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once at volume × volumeScale alongside anything else; the source's clip stays.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

    // The clip or a one-shot is sounding (a paused source is not).
    bool isPlaying() const;
    // Seconds into the clip (looping clips wrap); 0 when it is not playing or paused.
    float time() const;

    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };

    // The backend the source's voices belong to; nullptr once it was replaced (or before any play).
    IAudioBackend* VoicesBackend() const;
    // The backend to start a voice on, forgetting voices of a replaced one.
    IAudioBackend& StartBackend();
    bool CanStart(const char* what) const;
    float Effective(float scale) const { return m_mute ? 0.0f : m_volume * scale; }
    void ApplyVolumes();
    double Now() const;

    AudioClipPtr m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
    VoiceId m_voice = 0;
    bool m_voiceLoops = false;
    std::vector<OneShot> m_oneShots;
    std::uint32_t m_generation = 0;
    bool m_paused = false;
    double m_playedBeforePause = 0;
    double m_resumedAt = 0;
};

}  // namespace tt
