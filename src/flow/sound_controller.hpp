#pragma once

#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class AudioSource;

// A clip with the volume it plays at. Without a clip it plays nothing.
struct SoundInfo {
    AudioClipPtr Clip;
    float Volume = 1;
};

// The game's audio service: sound effects from a pool of players that only grows, and the sound
// switch stored under "IsSoundOn". Callers test that I exists before they play.
class SoundController : public Component {
public:
    // The first controller; a later one removes its own object.
    static inline Ref<SoundController> I;

    SoundInfo tapOnTile;
    SoundInfo solveTile;
    SoundInfo bubblePop;

    void Awake() override;

    bool IsSoundOn() const { return _isSoundOn; }
    // Plays on the first idle player of the pool, or on a new one; nothing while sound is off.
    void PlaySoundEffect(const SoundInfo& sound);
    // The sound's clip at `volume` instead of its own.
    void PlaySoundEffect(const SoundInfo& sound, float volume) { PlaySoundEffect(SoundInfo{sound.Clip, volume}); }

private:
    bool _isSoundOn = true;
    std::vector<Ref<AudioSource>> _audioSources;
};

}  // namespace tt
