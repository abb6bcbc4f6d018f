#include "flow/sound_controller.hpp"

#include "flow/stored_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace tt {

void SoundController::Awake() {
    if (I && I.Get() != this) {
        Destroy(gameObject());
        return;
    }
    I = this;
    _isSoundOn = PlayerPrefs::GetInt(stored_keys::kIsSoundOn, 1) == 1;
}

void SoundController::PlaySoundEffect(const SoundInfo& sound) {
    if (!_isSoundOn || !sound.Clip) return;
    AudioSource* player = nullptr;
    for (const Ref<AudioSource>& source : _audioSources)
        if (source && !source->isPlaying()) {
            player = source.Get();
            break;
        }
    if (!player) {
        player = &GameObject::Create("sound", &transform()).AddComponent<AudioSource>();
        _audioSources.push_back(player);
    }
    player->SetClip(sound.Clip);
    player->SetVolume(sound.Volume);
    player->Play();
}

}  // namespace tt
