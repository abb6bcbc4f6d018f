#include "flow/sound_controller.hpp"

#include "common/stored_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// Music sits under the effects: a track plays at half its own volume.
constexpr float kMusicShare = 0.5f;

// The first player of `pool` that is not playing, or nullptr.
AudioSource* IdlePlayer(const std::vector<Ref<AudioSource>>& pool) {
    // A reference that reads as empty is skipped but keeps its place in the pool.
    for (const Ref<AudioSource>& source : pool)
        if (source && !source->isPlaying()) return source.Get();
    return nullptr;
}

}  // namespace

void SoundController::Awake() {
    // Plain reads, not the setters: a duplicate made by a newly loaded scene must not restart the
    // music that the first controller is playing.
    _isMusicOn = PlayerPrefs::GetInt(stored_keys::kIsMusicOn, 1) == 1;
    _isSoundOn = PlayerPrefs::GetInt(stored_keys::kIsSoundOn, 1) == 1;
    if (I && I.Get() != this) {
        Destroy(gameObject());
        return;
    }
    I = this;
    // The splash's music plays on into the game scene.
    DontDestroyOnLoad(gameObject());
}

void SoundController::SetIsSoundOn(bool on) {
    _isSoundOn = on;
    PlayerPrefs::SetInt(stored_keys::kIsSoundOn, on ? 1 : 0);
}

void SoundController::SetIsMusicOn(bool on) {
    // Set before the restart below, because PlayBackgroundMusic reads the switch to choose the
    // volume.
    _isMusicOn = on;
    if (SoundController* sound = I.Get()) {
        if (on)
            sound->PlayBackgroundMusic();
        else
            sound->StopBackgroundMusic();
    }
    PlayerPrefs::SetInt(stored_keys::kIsMusicOn, on ? 1 : 0);
    OnBgmVolumeChanged.Invoke();
}

void SoundController::PlayBackgroundMusic(const SoundInfo& sound) {
    _curBackgroundMusic = sound;
    PlayBackgroundMusic();
}

void SoundController::PlayBackgroundMusic() {
    // Stopped before the search, so that this player can count as idle and be used again instead
    // of adding another.
    if (_currentBackgroundSource) _currentBackgroundSource->Stop();
    AudioSource& player = GetBgAudioSource();
    _currentBackgroundSource = &player;
    player.SetClip(_curBackgroundMusic.Clip);
    // A track with volume 0.8 plays at 0.8 * 0.5 = 0.4, or at 0 while music is off.
    player.SetVolume(_isMusicOn ? _curBackgroundMusic.Volume * kMusicShare : 0.0f);
    player.Play();
}

void SoundController::StopBackgroundMusic() {
    // The current track stays remembered, which is what lets the music switch start it again.
    for (const Ref<AudioSource>& source : _backgroundSource)
        if (source) source->Stop();
}

void SoundController::PlaySoundEffect(const SoundInfo& sound) {
    if (!_isSoundOn || !sound.Clip) return;
    AudioSource& player = GetAudioSource();
    player.SetClip(sound.Clip);
    player.SetVolume(sound.Volume);
    player.Play();
}

void SoundController::StopSoundEffect(const SoundInfo& sound) {
    // Without this test an empty sound would match players whose clip is empty too.
    if (!sound.Clip) return;
    for (const Ref<AudioSource>& source : _audioSources)
        if (source && source->clip() == sound.Clip) source->Stop();
}

AudioSource& SoundController::GetBgAudioSource() {
    if (AudioSource* idle = IdlePlayer(_backgroundSource)) return *idle;
    auto& player = GameObject::Create("bgSound", &transform()).AddComponent<AudioSource>();
    player.SetLoop(true);
    _backgroundSource.push_back(&player);
    return player;
}

AudioSource& SoundController::GetAudioSource() {
    if (AudioSource* idle = IdlePlayer(_audioSources)) return *idle;
    return GetNewAudioSource();
}

AudioSource& SoundController::GetNewAudioSource() {
    auto& player = GameObject::Create("sound", &transform()).AddComponent<AudioSource>();
    _audioSources.push_back(&player);
    return player;
}

void SoundExt::PlaySound(const SoundInfo& sound) {
    if (SoundController* controller = SoundController::I.Get()) controller->PlaySoundEffect(sound);
}

void SoundExt::PlaySoundOne(const SoundInfo& sound, float delay) {
    SoundController* controller = SoundController::I.Get();
    if (!controller || !sound.Clip) return;
    const double now = controller->world().time().time;
    auto last = controller->playOneDict.find(sound.Clip);
    // The tolerance keeps rounding in the time difference from rejecting a call that comes just as
    // `delay` runs out. A clip with no entry yet is not held back.
    if (last != controller->playOneDict.end() && now - last->second + kTimeTolerance < delay) return;
    controller->playOneDict[sound.Clip] = now;
    controller->PlaySoundEffect(sound);
}

void SoundExt::StopSoundOne(const SoundInfo& sound) {
    if (SoundController* controller = SoundController::I.Get()) controller->StopSoundEffect(sound);
}

void SoundExt::PlayMusicLoop(const SoundInfo& sound) {
    if (SoundController* controller = SoundController::I.Get()) controller->PlayBackgroundMusic(sound);
}

}  // namespace tt
