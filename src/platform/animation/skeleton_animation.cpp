/*
 * Plays clips on one track, with a queue of entries waiting behind the current one. SetAnimation
 * clears the queue and starts at once, while AddAnimation works out at which track time of the
 * entry ahead the new one takes over. Advance splits a frame at those points: PlayCurrent runs the
 * current entry up to the switch, then Begin installs the next with the time left. Begin also
 * raises m_serial, which shows after an event or OnComplete whether a callback has replaced the
 * entry. Clips must be added before they are played or given events.
 */
#include "platform/animation/skeleton_animation.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/log.hpp"
#include "platform/time.hpp"

namespace tt {

void SkeletonAnimation::AddClip(std::string name, float duration) {
    assert(duration >= 0 && "a clip cannot last less than nothing");
    // Adding a name again changes its duration and keeps the events already there.
    m_clips[std::move(name)].duration = duration;
}

bool SkeletonAnimation::HasClip(const std::string& name) const { return m_clips.contains(name); }

const SkeletonAnimation::Clip* SkeletonAnimation::FindClip(const std::string& name) const {
    auto it = m_clips.find(name);
    if (it != m_clips.end()) return &it->second;
    Log::Warning("skeleton animation on '", this->name(), "': no clip named '", name, "'");
    return nullptr;
}

float SkeletonAnimation::ClipDuration(const std::string& name) const {
    const Clip* clip = FindClip(name);
    return clip ? clip->duration : 0.0f;
}

void SkeletonAnimation::AddEvent(const std::string& clipName, float time, std::string operation) {
    auto it = m_clips.find(clipName);
    if (it == m_clips.end()) {
        Log::Warning("skeleton animation on '", name(), "': event '", operation, "' names no clip ('", clipName, "')");
        return;
    }
    const float duration = it->second.duration;
    if (time < 0 || time > duration) {
        Log::Warning("skeleton animation on '", name(), "': event '", operation, "' at ", time, " s lies outside clip '",
                     clipName, "' (", duration, " s); it fires at the nearer end");
        time = std::clamp(time, 0.0f, duration);
    }
    detail::InsertEventKey(it->second.events, {time, std::move(operation)});
}

void SkeletonAnimation::AddSkin(std::string name) {
    if (std::find(m_skins.begin(), m_skins.end(), name) == m_skins.end()) m_skins.push_back(std::move(name));
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (std::find(m_skins.begin(), m_skins.end(), name) == m_skins.end()) {
        Log::Warning("skeleton animation on '", this->name(), "': no skin named '", name, "'; keeping '", m_skin, "'");
        return false;
    }
    m_skin = name;
    return true;
}

void SkeletonAnimation::SetToSetupPose() { OnSetupPose.Raise(*this); }

bool SkeletonAnimation::CheckTrack(int track, const std::string& name) {
    assert(track >= 0 && "tracks are numbered from 0");
    if (track == 0) return true;
    if (!m_otherTrackReported) {
        m_otherTrackReported = true;
        Log::Info("skeleton animation on '", this->name(), "': only track 0 plays; '", name, "' on track ", track,
                  " is ignored");
    }
    return false;
}

void SkeletonAnimation::Begin(Entry entry) {
    m_current = std::move(entry);
    ++m_serial;
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopClip) {
    if (!CheckTrack(track, name) || !FindClip(name)) return;
    // Reached with a known clip alone, so a wrong name leaves the current entry and the queue
    // untouched.
    m_queue.clear();
    Begin({name, loopClip});
}

void SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loopClip, float delay) {
    if (!CheckTrack(track, name) || !FindClip(name)) return;
    Entry entry{name, loopClip};
    if (!m_current) {
        // With a delay of 0.5 the entry starts at -0.5: ClipPosition gives 0 and no event falls
        // due until the time nears 0.
        entry.trackTime = -std::max(0.0f, delay);
        Begin(std::move(entry));
        return;
    }
    const Entry& last = m_queue.empty() ? *m_current : m_queue.back();
    double start = delay;
    // A positive delay is the track time of the entry ahead at which this one starts; zero or less
    // is counted from that entry's end.
    if (delay <= 0) {
        const double duration = m_clips.at(last.clip).duration;
        const double lastTime = m_queue.empty() ? std::max(0.0, last.trackTime) : 0.0;
        // For a 2 s loop at 4.5 s the end of the running cycle is 2 * (1 + 2) = 6 s, so a delay of
        // -0.5 gives 5.5. With a delay of 0, a once clip of 2 s that has already run to 3 s gives
        // 3, an immediate start.
        if (last.loop && duration > 0)
            start += duration * (1 + std::floor((lastTime + kTimeTolerance) / duration));
        else
            start += std::max(duration, lastTime);
    }
    entry.delay = std::max(0.0, start);
    m_queue.push_back(std::move(entry));
}

const std::string& SkeletonAnimation::CurrentClipName() const {
    static const std::string none;
    return m_current ? m_current->clip : none;
}

bool SkeletonAnimation::IsComplete() const {
    return m_current && !m_current->loop &&
           m_current->trackTime + kTimeTolerance >= m_clips.at(m_current->clip).duration;
}

float SkeletonAnimation::ClipTime() const {
    if (!m_current) return 0;
    return static_cast<float>(
        detail::ClipPosition(m_current->trackTime, m_clips.at(m_current->clip).duration, m_current->loop));
}

float SkeletonAnimation::NormalizedTime() const {
    if (!m_current) return 0;
    const float duration = m_clips.at(m_current->clip).duration;
    return duration > 0 ? std::min(1.0f, ClipTime() / duration) : 0.0f;
}

void SkeletonAnimation::Start() {
    // A clip set or queued before Start takes precedence over animationName.
    if (!animationName.empty() && !m_current) SetAnimation(0, animationName, loop);
}

// Returns false when a callback replaced the current entry, which tells Advance to drop the rest
// of the frame.
bool SkeletonAnimation::PlayCurrent(double amount) {
    Entry& entry = *m_current;
    entry.trackTime += amount;
    const double lower = entry.eventsUpTo;
    const double upper = entry.trackTime + kTimeTolerance;
    if (upper <= lower) return true;
    // Stored before the walk, since a callback may put another entry in m_current and this
    // reference would then write to that one.
    entry.eventsUpTo = upper;
    // Callbacks may replace the entry (or redefine clips), so keep what the walk needs by value.
    const std::string clipName = entry.clip;
    const bool loopClip = entry.loop;
    const Clip& clip = m_clips.at(clipName);
    const unsigned serial = m_serial;
    return detail::WalkTimeline(
        lower, upper, clip.duration, loopClip, clip.events,
        [&](const AnimationEventKey& key) {
            SendAnimationEvent(key.operation);
            return m_serial == serial;
        },
        [&] {
            OnComplete.Raise(*this, clipName);
            return m_serial == serial;
        });
}

void SkeletonAnimation::Advance(float deltaTime) {
    if (!m_current) return;
    double remaining = static_cast<double>(deltaTime) * timeScale;
    if (remaining <= 0) return;
    for (;;) {
        if (!m_queue.empty()) {
            // With the current entry at 1.9, the next due at 2.0 and 0.3 s to go, 0.1 s is played
            // here and 0.2 s passes to the next.
            const double untilNext = m_queue.front().delay - m_current->trackTime;
            if (remaining + kTimeTolerance >= untilNext) {
                const double used = std::max(0.0, untilNext);
                const unsigned serial = m_serial;
                // Going on after a replacement could read the front of a queue that SetAnimation
                // has just cleared.
                if (!PlayCurrent(used) || m_serial != serial) return;
                remaining = std::max(0.0, remaining - used);
                Entry next = std::move(m_queue.front());
                m_queue.pop_front();
                Begin(std::move(next));
                continue;
            }
        }
        PlayCurrent(remaining);
        return;
    }
}

}  // namespace tt
