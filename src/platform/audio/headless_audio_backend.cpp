/*
 * Simulates playback as a list of voices whose elapsed time grows with each Update, and an ended
 * voice is simply one no longer in the list. That is why calls with a stale id find nothing and
 * have no effect.
 */
#include "platform/audio/headless_audio_backend.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/time.hpp"

namespace tt {

VoiceId HeadlessAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    assert(clip && "a voice needs a clip");
    m_voices.push_back({m_nextId, clip, std::clamp(volume, 0.0f, 1.0f), loop, false, 0.0});
    // Ids count up from 1 and are not reused after a voice ends, which leaves 0 free to mean no
    // voice.
    return m_nextId++;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = FindMutable(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = FindMutable(voice)) v->paused = true;
}

void HeadlessAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = FindMutable(voice)) v->paused = false;
}

void HeadlessAudioBackend::Update(float unscaledDeltaTime) {
    for (Voice& v : m_voices)
        if (!v.paused) v.elapsed += unscaledDeltaTime;
    // Removal waits until the loop above has finished, as erasing shifts the vector. The tolerance
    // ends a voice whose summed steps fall just short of its length.
    std::erase_if(m_voices, [](const Voice& v) {
        return !v.loop && v.elapsed + kTimeTolerance >= v.clip->length();
    });
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId voice) const {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == m_voices.end() ? nullptr : &*it;
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::FindMutable(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace tt
