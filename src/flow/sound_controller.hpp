#pragma once

#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/event.hpp"
#include "platform/object.hpp"

namespace tt {

class AudioSource;

// A clip with the volume it plays at. Without a clip it plays nothing.
struct SoundInfo {
    AudioClipPtr Clip;
    float Volume = 1;
};

// The game's audio service: one background track at a time on looping "bgSound" players, any
// number of overlapping effects from a pool of players that only grows, and the player's two
// switches, kept in the settings store under "IsSoundOn" and "IsMusicOn". Callers test that I
// exists before they play.
class SoundController : public Component {
public:
    // The first controller; a later one removes its own object.
    static inline Ref<SoundController> I;
    // Raised after every change of the music switch.
    static inline UiEvent<> OnBgmVolumeChanged;

    static bool IsSoundOn() { return _isSoundOn; }
    static bool IsMusicOn() { return _isMusicOn; }
    // Effects already playing finish.
    static void SetIsSoundOn(bool on);
    // On restarts the current track from its beginning; off stops the music.
    static void SetIsMusicOn(bool on);

    // Music: the splash and the map, and a level.
    SoundInfo menu;
    SoundInfo gamePlay;
    // Buttons: ordinary ones, the map's level and shop buttons, close and back.
    SoundInfo clickOnButtons;
    SoundInfo clickOnMapButton;
    SoundInfo clickOnClose;
    // The board: a level is built, a tile tapped, three tiles matched.
    SoundInfo tileSetup;
    SoundInfo tapOnTile;
    SoundInfo solveTile;
    // The story mini-games.
    SoundInfo formationTileEffect;
    SoundInfo attackTileEffect;
    SoundInfo magicTileEffect;
    SoundInfo enemyTileEffect;
    // Outcomes and rewards.
    SoundInfo win;
    SoundInfo lose;
    SoundInfo outOfSpace;
    SoundInfo lifeRecieve;
    SoundInfo happyBunny;
    SoundInfo bubblePop;
    SoundInfo coinCredit;

    void Awake() override;

    // Replays the current track from its beginning.
    void PlayBackgroundMusic();
    // `sound` becomes the current track. While music is off it plays at volume 0, so switching
    // music on has a track to restart.
    void PlayBackgroundMusic(const SoundInfo& sound);
    void StopBackgroundMusic();
    // Plays on the first idle player of the pool, or on a new one; nothing while sound is off.
    void PlaySoundEffect(const SoundInfo& sound);
    // The sound's clip at `volume` instead of its own.
    void PlaySoundEffect(const SoundInfo& sound, float volume) { PlaySoundEffect(SoundInfo{sound.Clip, volume}); }
    // Stops every effect player that plays `sound`'s clip.
    void StopSoundEffect(const SoundInfo& sound);
    // Effects are short and end by themselves; nothing stops them all.
    void StopAllSoundEffect() {}

    // The first music player that is not playing, or a new looping "bgSound" child.
    AudioSource& GetBgAudioSource();
    // The first effect player that is not playing, or a new one.
    AudioSource& GetAudioSource();
    AudioSource& GetNewAudioSource();

    // Game time at which each clip last started through SoundExt::PlaySoundOne.
    std::unordered_map<AudioClipPtr, double> playOneDict;

private:
    static inline bool _isSoundOn = true;
    static inline bool _isMusicOn = true;

    std::vector<Ref<AudioSource>> _backgroundSource;
    Ref<AudioSource> _currentBackgroundSource;
    std::vector<Ref<AudioSource>> _audioSources;
    SoundInfo _curBackgroundMusic;
};

// Short calls for the rest of the game; each does nothing while there is no SoundController.
struct SoundExt {
    static void PlaySound(const SoundInfo& sound);
    // Plays unless the same clip started through this call less than `delay` seconds of game time
    // ago. A skipped call leaves the recorded time as it was; with sound off the time is still
    // recorded, though nothing plays.
    static void PlaySoundOne(const SoundInfo& sound, float delay);
    static void StopSoundOne(const SoundInfo& sound);
    static void PlayMusicLoop(const SoundInfo& sound);
};

}  // namespace tt
