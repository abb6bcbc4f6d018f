/*
 * Keeps the clock of one named clip and turns it into a position that content code can read. Play
 * resets the clock, the animation system moves it through Advance once a frame, and Stop or the
 * end of a once clip sets it back to zero. Clips must be added before they are played.
 */
#include "platform/animation/animation.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/log.hpp"
#include "platform/time.hpp"

namespace tt {

void Animation::AddClip(std::string name, float duration, bool loop) {
    assert(duration >= 0 && "a clip cannot last less than nothing");
    if (m_firstClip.empty()) m_firstClip = name;
    m_clips[std::move(name)] = {duration, loop};
}

bool Animation::Play() {
    if (m_firstClip.empty()) {
        Log::Warning("animation on '", name(), "': no clip to play");
        return false;
    }
    return Play(m_firstClip);
}

bool Animation::Play(const std::string& clipName) {
    if (!m_clips.contains(clipName)) {
        Log::Warning("animation on '", name(), "': no clip named '", clipName, "'");
        return false;
    }
    m_clip = clipName;
    m_time = 0;
    m_playing = true;
    // Set by Stop as well, so that Start leaves a clip or a stop chosen earlier as it is.
    m_commanded = true;
    return true;
}

void Animation::Stop() {
    m_playing = false;
    m_time = 0;
    m_commanded = true;
}

float Animation::ClipTime() const {
    if (!m_playing) return 0;
    const Clip& clip = m_clips.at(m_clip);
    return static_cast<float>(detail::ClipPosition(m_time, clip.duration, clip.loop));
}

float Animation::NormalizedTime() const {
    if (!m_playing) return 0;
    const float duration = m_clips.at(m_clip).duration;
    return duration > 0 ? std::min(1.0f, ClipTime() / duration) : 0.0f;
}

void Animation::Start() {
    if (playAutomatically && !m_commanded && !m_firstClip.empty()) Play(m_firstClip);
}

void Animation::Advance(float deltaTime) {
    if (!m_playing || deltaTime <= 0) return;
    m_time += deltaTime;
    const Clip& clip = m_clips.at(m_clip);
    // After a once clip ends, ClipTime and NormalizedTime read 0, not the end position.
    if (!clip.loop && m_time + kTimeTolerance >= clip.duration) {
        m_playing = false;
        m_time = 0;
    }
}

}  // namespace tt
