/*
 * Advances the registered animation players once a frame and holds the timeline arithmetic they
 * share. Players add themselves in Awake, and Step passes the frame's game time to those that are
 * active. Players with events hand the stretch of time just covered to WalkTimeline, which calls
 * back for keys and clip ends, and the events found there go out through SendAnimationEvent to the
 * object's receivers.
 */
#include "platform/animation/animation_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace tt {

void AnimationPlayer::Awake() { world().GetSystem<AnimationSystem>().Add(*this); }

void AnimationPlayer::SendAnimationEvent(const std::string& operation) {
    bool handled = false;
    // The call stands left of the || so that a receiver still runs after an earlier one has
    // handled the event.
    for (AnimationEventReceiver* receiver : gameObject().GetComponents<AnimationEventReceiver>())
        handled = receiver->Call(operation) || handled;
    if (!handled && m_unhandledReported.insert(operation).second)
        Log::Warning("animation event on '", name(), "' calls operation '", operation,
                     "', which nothing on the object registered");
}

void AnimationSystem::Add(AnimationPlayer& player) { m_players.emplace_back(player); }

void AnimationSystem::Step() {
    const float deltaTime = world().time().deltaTime;
    // Players added while this runs start on the next frame.
    const std::size_t count = m_players.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimationPlayer* player = m_players[i].Get();
        if (player && player->isActiveAndEnabled()) player->Advance(deltaTime);
    }
    std::erase_if(m_players, [](const Ref<AnimationPlayer>& p) { return !p; });
}

namespace detail {

bool WalkTimeline(double lower, double upper, float duration, bool loop, const std::vector<AnimationEventKey>& events,
                  const std::function<bool(const AnimationEventKey&)>& onEvent, const std::function<bool()>& onEnd) {
    if (upper <= lower) return true;
    // Open below and closed above: a caller that passes the last upper as the next lower fires a
    // key on the boundary once.
    const auto inRange = [&](double t) { return t > lower && t <= upper; };
    // Indexed, and each key copied before its call: an operation may add events to this clip.
    const auto fireEvents = [&](double start) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (!inRange(start + events[i].time)) continue;
            const AnimationEventKey key = events[i];
            if (!onEvent(key)) return false;
        }
        return true;
    };
    // A looping clip of zero length is walked as a once clip, which avoids dividing by zero below.
    if (!loop || duration <= 0) return fireEvents(0) && (!inRange(std::max(duration, 0.0f)) || onEnd());
    const double d = duration;
    // With a 2 s clip and the interval (3, 6.5], cycles 1 to 3 are walked and onEnd is called at 4
    // and 6. A lower of minus infinity starts at cycle 0.
    const long long first = lower <= 0 ? 0 : static_cast<long long>(std::floor(lower / d));
    const long long last = static_cast<long long>(std::floor(upper / d));
    for (long long cycle = first; cycle <= last; ++cycle) {
        const double start = static_cast<double>(cycle) * d;
        if (!fireEvents(start)) return false;
        if (inRange(start + d) && !onEnd()) return false;
    }
    return true;
}

double ClipPosition(double trackTime, float duration, bool loop) {
    if (duration <= 0 || trackTime <= 0) return 0;
    if (!loop) return std::min(trackTime, static_cast<double>(duration));
    // A time a hair short of a cycle end counts as the start of the next cycle, as its end has fired.
    const double cycles = std::floor((trackTime + kTimeTolerance) / duration);
    // The tolerance can push the cycle count past trackTime, giving a tiny negative remainder that
    // is raised to 0.
    return std::max(0.0, trackTime - cycles * duration);
}

void InsertEventKey(std::vector<AnimationEventKey>& events, AnimationEventKey key) {
    auto at = std::upper_bound(events.begin(), events.end(), key.time,
                               [](float t, const AnimationEventKey& k) { return t < k.time; });
    events.insert(at, std::move(key));
}

}  // namespace detail

}  // namespace tt
