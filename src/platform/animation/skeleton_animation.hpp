#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_system.hpp"
#include "platform/animation/listener_list.hpp"

namespace tt {

// Stand-in for a skeletal-animation view: named clips with durations, played on track 0, skins by
// name. It draws nothing: content code poses the character's child sprites from CurrentClipName()
// and ClipTime() / NormalizedTime() (in LateUpdate, after this has advanced), and puts the parts
// back at rest when OnSetupPose fires.
//
// Clip names, durations, skins and events are content data: AddClip / AddSkin / AddEvent.
class SkeletonAnimation : public AnimationPlayer {
public:
    // The starting animation, set on track 0 at Start unless something already plays.
    std::string animationName;
    bool loop = false;
    // Playback speed of this view on top of the game's time scale; 0 holds the pose.
    float timeScale = 1;

    // Raised with the clip's name when a once clip reaches its end and at every end of a loop.
    ListenerList<const std::string&> OnComplete;
    // Raised by SetToSetupPose.
    ListenerList<> OnSetupPose;

    // Adds or redefines a clip (duration in seconds, >= 0).
    void AddClip(std::string name, float duration);
    bool HasClip(const std::string& name) const;
    // The clip's duration regardless of any time scale; an unknown name is reported and gives 0.
    float ClipDuration(const std::string& name) const;
    // An event at `time` seconds into the clip calls `operation` (see AnimationEventReceiver).
    void AddEvent(const std::string& clipName, float time, std::string operation);

    void AddSkin(std::string name);
    const std::vector<std::string>& Skins() const { return m_skins; }
    // An unknown skin is reported and the current one stays; false then.
    bool SetSkin(const std::string& name);
    const std::string& Skin() const { return m_skin; }
    void SetToSetupPose();

    // Replaces what plays (and what was queued) with `name` from its start. Only track 0 plays:
    // other tracks are accepted and ignored, with a note in the log. An unknown clip is reported
    // and what plays goes on.
    void SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after what plays. delay > 0: seconds after the previous entry starts;
    // delay <= 0: at the previous entry's end (a looping one: the end of its current loop) plus
    // delay. On an empty track it starts after `delay` seconds.
    void AddAnimation(int track, const std::string& name, bool loop, float delay);

    // "" when nothing has been set.
    const std::string& CurrentClipName() const;
    bool IsLooping() const { return m_current && m_current->loop; }
    // True once a once clip has reached its end (it then holds its last frame); never for a loop.
    bool IsComplete() const;
    // Seconds since the current clip started (scaled); negative while a queued start is delayed.
    float TrackTime() const { return m_current ? static_cast<float>(m_current->trackTime) : 0.0f; }
    // Position within the clip: wraps for a loop, holds at the end for a once clip.
    float ClipTime() const;
    // ClipTime over the duration, 0..1 (0 for a zero-length clip or when nothing plays).
    float NormalizedTime() const;

    void Start() override;

protected:
    void Advance(float deltaTime) override;

private:
    struct Clip {
        float duration = 0;
        std::vector<AnimationEventKey> events;
    };
    struct Entry {
        std::string clip;
        bool loop = false;
        double delay = 0;      // queued entries: start, in seconds after the previous entry's start
        double trackTime = 0;
        double eventsUpTo = detail::kNoTimeYet;
    };

    const Clip* FindClip(const std::string& name) const;
    bool CheckTrack(int track, const std::string& name);
    void Begin(Entry entry);
    // Plays the current entry for `amount` seconds; false when a callback replaced it.
    bool PlayCurrent(double amount);

    std::map<std::string, Clip> m_clips;
    std::vector<std::string> m_skins;
    std::string m_skin;
    std::optional<Entry> m_current;
    std::deque<Entry> m_queue;
    unsigned m_serial = 0;
    bool m_otherTrackReported = false;
};

}  // namespace tt
