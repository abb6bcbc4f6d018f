#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/easing.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/world_system.hpp"

namespace tt {

class Component;
class Sequence;
class TweenManager;
class World;

// Restart: every loop plays from the start value again. Yoyo: every other loop plays backwards.
// Incremental: every loop carries on from where the last one ended (number, vector and colour
// tweens; the other kinds restart).
enum class LoopType { Restart, Yoyo, Incremental };

// An animation of some value over time, owned by the world's TweenManager; game code keeps a
// Ref<Tween> (`if (ref)` is the presence test). Made by the DO... shortcuts (tween_shortcuts.hpp),
// DOTween::To and DOTween::Sequence; it plays from the next tween step of the frame loop, so it
// runs for its duration counted from when it was made.
//
// A tween waits for its delay, then captures its start value, runs OnStart and plays: every step
// applies the value and runs OnUpdate. After its last loop it applies the exact end value, runs
// OnComplete once and is killed. A killed tween stops at once (IsActive() turns false); it is
// freed, and its Ref reads empty, at the end of the tween step it died in (killed between steps:
// the next one). A tween bound to a target component dies with it, silently. Callbacks run on the
// frame loop; whatever they throw is logged, and a getter or setter that throws drops its tween.
//
// Setters are for a tween that has not started yet (loops, delay and relative are read then);
// the ease and the callbacks may change at any time. The defaults: ease OutQuad (sequences and
// shakes Linear), one loop, game time.
class Tween : public Object {
public:
    ~Tween() override;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops: how many times to play; -1 plays for ever (and never completes). 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance by unscaled time, so the tween runs on while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // The end value given is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Binds the tween to a component: it dies when the component is destroyed.
    Tween& SetTarget(Component& target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // complete: first jump to the end and run OnComplete (as Complete does).
    void Kill(bool complete = false);
    // Applies the final value of the last loop, runs OnComplete and kills the tween. Sequences
    // bring every child to its end without running the callbacks inside. No effect on endless
    // tweens. Not for a tween inside a sequence (the sequence drives it).
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && m_playing; }
    // Time played after the delay: over all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Without the delay: of all loops (infinite when endless) or of one.
    float Duration(bool includeLoops = true) const;
    Component* target() const;

protected:
    explicit Tween(float duration, Ease ease = Ease::OutQuad);

    // Captures the start values; runs once, when the delay is over.
    virtual void Begin() {}
    // Applies the value at `eased` (0 the start, 1 the end; beyond for overshooting curves) of loop
    // `loop` (0-based). eased is exactly 0 or 1 at the ends, where the exact value must be set.
    virtual void Render(float eased, int loop) = 0;

    bool relative() const { return m_relative; }
    LoopType loopType() const { return m_loopType; }
    float duration() const { return m_duration; }

private:
    friend class Sequence;
    friend class TweenManager;

    bool TargetAlive() const;
    bool Sequenced() const { return m_sequence != nullptr; }
    // Delay plus all loops; infinite when endless.
    double Span() const;
    int LoopCount() const { return m_loops <= 0 ? 1 : m_loops; }
    void Advance(double delta);
    // Moves the play head to `total` seconds from the tween's creation point (delay included) and
    // applies the value there. Children of a sequence are driven by this too, also backwards.
    void Seek(double total, bool callbacks);
    bool RenderAt(int loop, double position);
    void Fire(const char* what, std::function<void()>& callback);
    void ReportFailure(const char* what, const char* error) const;
    template <class F>
    bool Run(const char* what, F&& call);
    void MarkKilled();
    virtual void OnKilled() {}
    virtual void OnLoopStart(int loop) { (void)loop; }
    // Back to the start values (a restarting sequence replays its children).
    virtual void Rewind();

    float m_duration;
    float m_delay = 0;
    Ease m_ease;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_relative = false;
    bool m_hasTarget = false;
    Ref<Component> m_target;
    std::function<void()> m_onStart, m_onUpdate, m_onComplete;

    Sequence* m_sequence = nullptr;
    int m_createdFrame = 0;
    double m_total = 0;
    int m_loop = 0;
    bool m_playing = true;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_runCallbacks = true;
    bool m_doomed = false;
};

// A timeline of tweens, intervals and callbacks, played as one tween: its children are driven by
// it (not on their own), its ease and loops apply to the whole timeline, and killing it kills
// them. A child occupies its delay plus all its loops (a child may not loop for ever). Children
// capture their start values when the play head reaches them; a restarting loop puts every child
// back to its start. Callbacks run when the play head passes them forwards. Build the timeline
// before it starts playing, and give each child its delay and loops (a nested sequence: all of
// its timeline) before adding it.
class Sequence final : public Tween {
public:
    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // At the same time as the last tween appended, joined or inserted.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atTime, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence();

    struct Item {
        double at;
        Tween* tween;  // null for a callback
        std::function<void()> callback;
        bool done = false;
    };
    void Add(double at, Tween* tween, std::function<void()> callback);
    void Render(float eased, int loop) override;
    void OnKilled() override;
    void OnLoopStart(int loop) override;
    void Rewind() override;
    void RewindChildren();

    std::vector<Item> m_items;  // ordered by time, then by insertion
    double m_lastTweenAt = 0;
    double m_playhead = 0;
};

template <class V>
using TweenGetter = std::function<V()>;
template <class V>
using TweenSetter = std::function<void(const V&)>;

// Entry points on the current world's tweens, with the names game code uses.
class DOTween {
public:
    // A tween of any value through a getter and a setter, bound to no target. A string tween types
    // the end text over the start text, one UTF-8 character at a time (from an empty start: types
    // it out); relative appends.
    static Tween& To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration);
    static Tween& To(TweenGetter<Vec2> getter, TweenSetter<Vec2> setter, Vec2 endValue, float duration);
    static Tween& To(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 endValue, float duration);
    static Tween& To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration);
    static Tween& To(TweenGetter<std::string> getter, TweenSetter<std::string> setter, std::string endValue,
                     float duration);
    static tt::Sequence& Sequence();
    // Kills the tweens bound to `target` (not children of sequences); returns how many.
    static int Kill(const Component& target, bool complete = false);
    static void KillAll();
    static bool IsTweening(const Component& target);
};

// Owns and steps the world's tweens, after Update, delayed calls and sequences.
class TweenManager final : public WorldSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    Phase FramePhase() const override { return Phase::AfterUpdate; }
    void Step() override;
    void OnComponentDestroyed(Component& component) override;

    // Takes a new tween of kind T (a Tween subclass), playing from the next step.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        std::unique_ptr<T> tween(new T(std::forward<Args>(args)...));
        T& ref = *tween;
        Adopt(std::move(tween));
        return ref;
    }
    // DOTween::To on this world.
    Tween& To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration);
    Tween& To(TweenGetter<Vec2> getter, TweenSetter<Vec2> setter, Vec2 endValue, float duration);
    Tween& To(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 endValue, float duration);
    Tween& To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration);
    Tween& To(TweenGetter<std::string> getter, TweenSetter<std::string> setter, std::string endValue,
              float duration);
    int Kill(const Component& target, bool complete);
    void KillAll();
    bool IsTweening(const Component& target) const;

private:
    void Adopt(std::unique_ptr<Tween> tween);
    void Sweep();

    std::vector<std::unique_ptr<Tween>> m_tweens;  // in order of creation
};

// The tweens of the world `target` lives in.
TweenManager& TweensOf(const Component& target);

}  // namespace tt
