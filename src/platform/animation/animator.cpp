/*
 * Runs a state machine over timed states and calls the operations keyed to them. Setters store
 * triggers and bools; Advance reads them in EvaluateTransitions, then moves the clock, walks the
 * events passed and follows exits into further states within the same frame. Enter is the single
 * place where the current state changes, and it raises m_serial so that Advance can tell when an
 * operation called from the walk has switched states. States must be added before events that name
 * them.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cassert>

#include "platform/log.hpp"
#include "platform/time.hpp"

namespace tt {

void Animator::AddState(AnimatorState state) {
    assert(!HasState(state.name) && "state names are unique within an animator");
    assert(state.duration >= 0 && "a state cannot last less than nothing");
    m_states.push_back({std::move(state), {}});
    // Events added after this still fire at 0 s, because the walk starts with the first Advance.
    if (m_current < 0) Enter(0, 0);
}

bool Animator::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

int Animator::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].desc.name == name) return static_cast<int>(i);
    return -1;
}

void Animator::AddTransition(const std::string& from, std::string to, AnimatorCondition condition) {
    assert(!from.empty() && "use AddAnyStateTransition for transitions from any state");
    m_parameters.insert(condition.parameter);
    m_transitions.push_back({from, std::move(to), std::move(condition)});
}

void Animator::AddAnyStateTransition(std::string to, AnimatorCondition condition) {
    m_parameters.insert(condition.parameter);
    m_transitions.push_back({{}, std::move(to), std::move(condition)});
}

void Animator::AddEvent(const std::string& stateName, float time, std::string operation) {
    const int index = IndexOf(stateName);
    if (index < 0) {
        Log::Warning("animator on '", name(), "': event '", operation, "' names no state ('", stateName, "')");
        return;
    }
    const float duration = m_states[index].desc.duration;
    if (time < 0 || time > duration) {
        Log::Warning("animator on '", name(), "': event '", operation, "' at ", time, " s lies outside state '",
                     stateName, "' (", duration, " s); it fires at the nearer end");
        time = std::clamp(time, 0.0f, duration);
    }
    detail::InsertEventKey(m_states[index].events, {time, std::move(operation)});
}

void Animator::CheckParameter(const std::string& name) const {
    if (!m_parameters.contains(name) && m_reported.insert("parameter " + name).second)
        Log::Warning("animator on '", this->name(), "': no transition uses a parameter named '", name, "'");
}

void Animator::SetTrigger(const std::string& name) {
    CheckParameter(name);
    // Stays set until a transition consumes it, ResetTrigger erases it or the object is enabled
    // again, so it can wait for a later state.
    m_triggers.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    CheckParameter(name);
    m_triggers.erase(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    CheckParameter(name);
    m_bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    CheckParameter(name);
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::Play(const std::string& stateName) {
    const int index = IndexOf(stateName);
    if (index < 0) {
        Log::Warning("animator on '", name(), "': no state named '", stateName, "' to play");
        return;
    }
    if (index != m_current) Enter(index, 0);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const int index = IndexOf(stateName);
    if (index < 0) {
        Log::Warning("animator on '", name(), "': no state named '", stateName, "' to play");
        return;
    }
    // A normalizedTime of 0.5 enters a 2 s state at 1 s; negative values enter at 0. The state is
    // entered again even when it is the current one.
    Enter(index, std::max(0.0f, normalizedTime) * m_states[index].desc.duration);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return m_current < 0 ? none : m_states[m_current].desc.name;
}

float Animator::CurrentStateLength() const { return m_current < 0 ? 0.0f : m_states[m_current].desc.duration; }

float Animator::NormalizedTime() const {
    if (m_current < 0) return 0;
    const AnimatorState& desc = m_states[m_current].desc;
    if (desc.duration <= 0) return 0;
    const bool loop = desc.loop && desc.next.empty();
    return std::min(1.0f, static_cast<float>(detail::ClipPosition(m_time, desc.duration, loop) / desc.duration));
}

void Animator::OnEnable() {
    // The first enable leaves the state alone, so a Play made before it is kept.
    if (m_enabledBefore && !m_states.empty()) {
        m_triggers.clear();
        Enter(0, 0);
    }
    m_enabledBefore = true;
}

// An entry at 0 sets the event bound to minus infinity, so that a key at 0 s lies inside the next
// walk.
void Animator::Enter(int index, double time) {
    m_current = index;
    m_time = time;
    // A jump into a state skips the events before the point it lands on.
    m_eventsUpTo = time > 0 ? time + kTimeTolerance : detail::kNoTimeYet;
    // Counts entries, because re-entering the same state would leave m_current unchanged.
    ++m_serial;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    if (condition.kind == AnimatorCondition::Kind::Trigger) return m_triggers.contains(condition.parameter);
    auto it = m_bools.find(condition.parameter);
    // A bool that was never set counts as false, so a condition asking for false holds from the
    // start.
    return (it != m_bools.end() && it->second) == condition.value;
}

bool Animator::Follow(const std::string& from, const std::string& to) {
    const int index = IndexOf(to);
    if (index < 0) {
        if (m_reported.insert("state " + from + " -> " + to).second)
            Log::Warning("animator on '", name(), "': state '", from, "' leads to '", to, "', which is not a state");
        return false;
    }
    Enter(index, 0);
    return true;
}

void Animator::EvaluateTransitions() {
    const std::string current = CurrentStateName();
    for (const bool anyState : {true, false}) {
        for (const Transition& t : m_transitions) {
            if (anyState ? !t.from.empty() : t.from != current) continue;
            if (anyState && t.to == current) continue;
            if (!Holds(t.condition)) continue;
            // Spent before Follow, so the trigger is gone even if the target state is missing.
            if (t.condition.kind == AnimatorCondition::Kind::Trigger) m_triggers.erase(t.condition.parameter);
            Follow(current, t.to);
            return;
        }
    }
}

void Animator::Advance(float deltaTime) {
    double remaining = static_cast<double>(deltaTime) * speed;
    // While speed is 0 or less, transitions wait too and triggers stay set.
    if (m_current < 0 || remaining <= 0) return;
    EvaluateTransitions();
    // Zero-length states with exit times could chain forever; one pass over the states is plenty.
    for (std::size_t hops = 0; hops <= m_states.size(); ++hops) {
        const int index = m_current;
        const float duration = m_states[index].desc.duration;
        const bool exits = !m_states[index].desc.next.empty();
        const bool loop = m_states[index].desc.loop && !exits;
        const double to = m_time + remaining;
        const double lower = m_eventsUpTo;
        const double upper = to + kTimeTolerance;
        // Time and event bound are stored before the walk; written afterwards, they would
        // overwrite those of a state entered by an operation.
        m_time = to;
        m_eventsUpTo = std::max(lower, upper);
        const unsigned serial = m_serial;
        bool ended = false;
        const bool finished = detail::WalkTimeline(
            lower, upper, duration, loop, m_states[index].events,
            [&](const AnimationEventKey& key) {
                SendAnimationEvent(key.operation);
                // False ends the walk, so later events of the interrupted run do not fire.
                return m_serial == serial;
            },
            [&] {
                ended = true;
                return true;
            });
        if (!finished || m_serial != serial || !exits || !ended) return;
        // A 0.5 s state at 0.4 s with 0.3 s to go reaches 0.7, which leaves 0.2 s for the next
        // state. The tolerance can end a state slightly early, hence the floor of 0.
        remaining = std::max(0.0, to - duration);
        const std::string next = m_states[index].desc.next;
        // If the next state is missing, this one holds at its end: the bound has passed the
        // duration, so later frames do not meet that end again.
        if (!Follow(m_states[index].desc.name, next)) return;
    }
}

}  // namespace tt
