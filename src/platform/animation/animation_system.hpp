#pragma once

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/world_system.hpp"

namespace tt {

// A named moment of a clip or state at which an animation event calls an operation.
struct AnimationEventKey {
    float time = 0;
    std::string operation;
};

// Base of the components that play timed clips (SkeletonAnimation, Animator, Animation). They are
// advanced by the AnimationSystem after the frame's Update, sequences and delayed calls, so a clip
// set or a trigger raised anywhere in a frame takes effect in that same frame. Only active and
// enabled players advance, by game time.
class AnimationPlayer : public Component {
public:
    void Awake() override;

protected:
    friend class AnimationSystem;
    virtual void Advance(float deltaTime) = 0;

    // Calls `operation` on the receivers of this object (AnimationEventReceiver). An operation that
    // nobody registered is reported once per player and name.
    void SendAnimationEvent(const std::string& operation);

private:
    std::set<std::string> m_unhandledReported;
};

// Advances every animation player once a frame.
class AnimationSystem : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    Phase FramePhase() const override { return Phase::AfterUpdate; }
    void Step() override;
    void Add(AnimationPlayer& player);

private:
    std::vector<Ref<AnimationPlayer>> m_players;
};

namespace detail {

constexpr double kNoTimeYet = -std::numeric_limits<double>::infinity();

// Walks a clip's timeline over the track-time interval (lower, upper]: calls onEvent for each event
// key passed (keys sorted by time) and onEnd at each end of the clip (a looping clip ends once a
// cycle, a once clip once, at its duration), in time order. Stops early, returning false, when a
// callback returns false (it replaced the clip).
bool WalkTimeline(double lower, double upper, float duration, bool loop, const std::vector<AnimationEventKey>& events,
                  const std::function<bool(const AnimationEventKey&)>& onEvent, const std::function<bool()>& onEnd);

// Position inside a clip for a track time: looping clips wrap, once clips hold their last frame.
double ClipPosition(double trackTime, float duration, bool loop);

// Inserts keeping the keys sorted by time (equal times keep the order they were added in).
void InsertEventKey(std::vector<AnimationEventKey>& events, AnimationEventKey key);

}  // namespace detail

}  // namespace tt
