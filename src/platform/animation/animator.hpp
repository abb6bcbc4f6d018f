#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation_system.hpp"

namespace tt {

// One state of an Animator. A state with `next` moves there when its time reaches its duration
// (its exit time; `loop` is then ignored); otherwise a looping state repeats and a once state holds
// its last frame.
struct AnimatorState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::string next;
};

// What lets a transition fire: a trigger that is set (the transition consumes it) or a bool
// parameter equal to a value.
struct AnimatorCondition {
    enum class Kind { Trigger, Bool };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool value = true;

    static AnimatorCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name), true}; }
    static AnimatorCondition Bool(std::string name, bool value) { return {Kind::Bool, std::move(name), value}; }
};

// Stand-in for a key-frame animator: named states with durations, triggers and bool parameters,
// transitions declared by content, and animation events that call operations by name on the
// object (see AnimationEventReceiver). It draws nothing: content code poses its object from
// CurrentStateName() and NormalizedTime().
//
// Each frame (after Update) the transitions are checked once, any-state ones first, then those of
// the current state, each in the order declared; the first that holds fires. Then the state's time
// advances by game time times `speed`, firing the events it passes and following exit times.
// The first state added is the default state, entered at once. When the object is deactivated
// and activated again the animator starts over from its default state with no trigger set; bools
// keep their values.
class Animator : public AnimationPlayer {
public:
    float speed = 1;

    void AddState(AnimatorState state);
    bool HasState(const std::string& name) const;
    // Parameters are the ones the conditions name.
    void AddTransition(const std::string& from, std::string to, AnimatorCondition condition);
    // Never fires into the state that is already playing.
    void AddAnyStateTransition(std::string to, AnimatorCondition condition);
    // At `time` seconds into the state, `operation` is called (each loop, for a looping state).
    void AddEvent(const std::string& stateName, float time, std::string operation);

    // An unknown parameter is reported once per name; the value is still kept.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Enters the state from its start, unless it is already playing (then it goes on).
    void Play(const std::string& stateName);
    // Enters the state (or jumps within it) at normalizedTime x its duration.
    void Play(const std::string& stateName, float normalizedTime);

    // "" before any state is added.
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& name) const { return !m_states.empty() && CurrentStateName() == name; }
    // Seconds since the state was entered (scaled by speed).
    float StateTime() const { return static_cast<float>(m_time); }
    float CurrentStateLength() const;
    // Position in the current state, 0..1: wraps for a looping state, holds at 1 for a once state.
    float NormalizedTime() const;

    void OnEnable() override;

protected:
    void Advance(float deltaTime) override;

private:
    struct State {
        AnimatorState desc;
        std::vector<AnimationEventKey> events;
    };
    struct Transition {
        std::string from;  // empty: any state
        std::string to;
        AnimatorCondition condition;
    };

    int IndexOf(const std::string& name) const;
    void Enter(int index, double time);
    bool Holds(const AnimatorCondition& condition) const;
    void CheckParameter(const std::string& name) const;
    void EvaluateTransitions();
    // False when a state is missing (reported once).
    bool Follow(const std::string& from, const std::string& to);

    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::set<std::string> m_parameters;
    std::set<std::string> m_triggers;
    std::map<std::string, bool> m_bools;
    mutable std::set<std::string> m_reported;
    int m_current = -1;
    double m_time = 0;
    double m_eventsUpTo = detail::kNoTimeYet;
    unsigned m_serial = 0;
    bool m_enabledBefore = false;
};

}  // namespace tt
