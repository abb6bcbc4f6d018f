/*
 * Plays one main clip and any number of overlapping one-shots by keeping their backend voice ids
 * and passing changes on to them. Starting a sound goes through StartBackend, which adopts the
 * current backend; the other calls use VoicesBackend and leave voices alone when it gives null.
 * One paused flag covers the main voice and the one-shots together. The position in the clip is
 * worked out from unscaled world time, so Play, Pause and UnPause keep two timing fields in step.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_system.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace tt {

double AudioSource::Now() const { return world().time().unscaledTime; }

IAudioBackend* AudioSource::VoicesBackend() const {
    // Find, not Get: stopping during the world's teardown must not create a system.
    const AudioSystem* system = world().FindSystem<AudioSystem>();
    // A source begins at generation 0 and the system at 1, so this is null until the first start.
    return system && system->generation() == m_generation ? &system->backend() : nullptr;
}

IAudioBackend& AudioSource::StartBackend() {
    AudioSystem& system = world().GetSystem<AudioSystem>();
    if (system.generation() != m_generation) {
        // Ids are unique only within one backend; an old id kept here could name another source's
        // voice on the new one.
        m_generation = system.generation();
        m_voice = 0;
        m_oneShots.clear();
    }
    return system.backend();
}

bool AudioSource::CanStart(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("audio source on '", name(), "' is inactive or disabled; ", what, " ignored");
    return false;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing; a different one ends the main voice but not
    // the one-shots.
    if (clip == m_clip) return;
    if (IAudioBackend* backend = VoicesBackend(); backend && m_voice) backend->Stop(m_voice);
    m_voice = 0;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
    IAudioBackend* backend = VoicesBackend();
    if (!backend) return;
    if (m_voice) backend->SetVolume(m_voice, Effective(1));
    for (const OneShot& shot : m_oneShots) backend->SetVolume(shot.voice, Effective(shot.scale));
}

void AudioSource::Play() {
    if (!CanStart("Play")) return;
    IAudioBackend& backend = StartBackend();
    if (m_voice) backend.Stop(m_voice);
    m_voice = 0;
    // Clearing the shared flag without resuming the one-shots would leave them held, since UnPause
    // does nothing once it is false.
    if (m_paused) {
        for (const OneShot& shot : m_oneShots) backend.Resume(shot.voice);
        m_paused = false;
    }
    if (!m_clip) return;
    m_voice = backend.Play(m_clip, Effective(1), m_loop);
    // SetLoop may change m_loop while this voice plays, so time() needs the value it was started
    // with.
    m_voiceLoops = m_loop;
    m_playedBeforePause = 0;
    m_resumedAt = Now();
}

void AudioSource::Stop() {
    if (IAudioBackend* backend = VoicesBackend()) {
        if (m_voice) backend->Stop(m_voice);
        for (const OneShot& shot : m_oneShots) backend->Stop(shot.voice);
    }
    m_voice = 0;
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::Pause() {
    IAudioBackend* backend = VoicesBackend();
    if (!backend || m_paused) return;
    if (m_voice) backend->Pause(m_voice);
    for (const OneShot& shot : m_oneShots) backend->Pause(shot.voice);
    // Started at 10 s and paused at 12 s, this stores 2; resumed at 20 s, time() at 21 s gives 2 +
    // 1 = 3. The early return above keeps a second Pause from adding the same span twice.
    m_playedBeforePause += Now() - m_resumedAt;
    m_paused = true;
}

void AudioSource::UnPause() {
    IAudioBackend* backend = VoicesBackend();
    if (!backend || !m_paused) return;
    if (m_voice) backend->Resume(m_voice);
    for (const OneShot& shot : m_oneShots) backend->Resume(shot.voice);
    m_resumedAt = Now();
    m_paused = false;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanStart("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("audio source on '", name(), "': PlayOneShot without a clip");
        return;
    }
    IAudioBackend& backend = StartBackend();
    // Ended shots are pruned here so the list does not grow with every sound; paused ones count as
    // playing and stay.
    std::erase_if(m_oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
    const float scale = std::max(0.0f, volumeScale);
    if (VoiceId voice = backend.Play(clip, Effective(scale), false)) {
        if (m_paused) backend.Pause(voice);
        m_oneShots.push_back({voice, scale});
    }
}

bool AudioSource::isPlaying() const {
    const IAudioBackend* backend = VoicesBackend();
    if (!backend || m_paused) return false;
    if (m_voice && backend->IsPlaying(m_voice)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](const OneShot& shot) { return backend->IsPlaying(shot.voice); });
}

float AudioSource::time() const {
    const IAudioBackend* backend = VoicesBackend();
    if (!backend || !m_voice || !m_clip || !backend->IsPlaying(m_voice)) return 0;
    const double played = m_playedBeforePause + (m_paused ? 0.0 : Now() - m_resumedAt);
    const double length = m_clip->length();
    // A zero length would make fmod return NaN. With a 2 s clip and 5 s played, a loop reads 1 and
    // a once clip 2.
    if (length <= 0) return 0;
    return static_cast<float>(m_voiceLoops ? std::fmod(played, length) : std::min(played, length));
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace tt
