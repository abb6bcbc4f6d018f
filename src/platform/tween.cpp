/*
 * Moves values over time: each step reads the world's clock, advances the live top-level tweens
 * and writes interpolated values through their setters. Tween holds the common clockwork of delay,
 * loops, easing and callbacks in Seek, and its subclasses supply Begin and Render. A Sequence is
 * itself a tween whose Render seeks its children, so the manager's step passes over those
 * children. Killing only sets a flag; the manager owns the tweens and frees them in a sweep at the
 * end of a step, so that a callback may kill tweens while the step runs.
 */
#include "platform/tween.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/component.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

template <class V>
V Plus(V a, V b) { return a + b; }
template <class V>
V Minus(V a, V b) { return a - b; }
template <class V>
V Times(V a, float s) { return a * s; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Numbers, vectors and colours, interpolated straight from the start to the end value.
template <class V>
class ValueTween final : public Tween {
public:
    ValueTween(TweenGetter<V> getter, TweenSetter<V> setter, V endValue, float duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_param(endValue) {}

private:
    void Begin() override {
        // Runs once, at the first step past the delay, so the start is the value at that moment
        // and not the one when the tween was made.
        m_start = m_getter();
        m_end = relative() ? Plus(m_start, m_param) : m_param;
    }
    void Render(float eased, int loop) override {
        V from = m_start, to = m_end;
        // Each later loop starts where the last one ended: for a tween from 0 to 10, loop 2 runs
        // from 20 to 30.
        if (loopType() == LoopType::Incremental && loop > 0) {
            const V step = Minus(m_end, m_start);
            from = Plus(m_start, Times(step, static_cast<float>(loop)));
            to = Plus(from, step);
        }
        m_setter(eased == 1.0f ? to : Lerp(from, to, eased));
    }

    TweenGetter<V> m_getter;
    TweenSetter<V> m_setter;
    V m_param, m_start{}, m_end{};
};

// Byte offsets of the character boundaries of a UTF-8 text, both ends included, so that a cut
// never falls inside a multi-byte character.
void CharacterCuts(const std::string& text, std::vector<std::size_t>& cuts) {
    cuts.clear();
    // Bytes of the form 10xxxxxx continue a character and are skipped, so "a" followed by a
    // two-byte letter gives 0, 1, 3. Offset 0 is kept even if the text opens with such a byte, and
    // an empty text gives the single cut 0.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || i == 0) cuts.push_back(i);
    cuts.push_back(text.size());
}

// Shows the first k characters of the end text followed by what is left of the start text past
// its k-th character, k growing with the tween.
class TextTween final : public Tween {
public:
    TextTween(TweenGetter<std::string> getter, TweenSetter<std::string> setter, std::string endValue, float duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_param(std::move(endValue)) {}

private:
    void Begin() override {
        m_start = m_getter();
        m_end = relative() ? m_start + m_param : m_param;
        CharacterCuts(m_start, m_startCuts);
        CharacterCuts(m_end, m_endCuts);
        m_shown.reserve(m_start.size() + m_end.size());
        m_count = -1;
    }
    void Render(float eased, int) override {
        const int total = static_cast<int>(m_endCuts.size()) - 1;
        // Characters, not bytes, are counted: half-way from "abcd" to "WXYZ" the count is 2 and
        // the text "WXcd". The clamp keeps an eased value outside 0 to 1 within the cuts.
        const int count =
            eased == 1.0f ? total : std::clamp(static_cast<int>(eased * static_cast<float>(total)), 0, total);
        if (count != m_count) {
            m_count = count;
            m_shown.assign(m_end, 0, m_endCuts[count]);
            if (count + 1 < static_cast<int>(m_startCuts.size())) m_shown.append(m_start, m_startCuts[count]);
        }
        m_setter(m_shown);
    }

    TweenGetter<std::string> m_getter;
    TweenSetter<std::string> m_setter;
    std::string m_param, m_start, m_end, m_shown;
    std::vector<std::size_t> m_startCuts, m_endCuts;
    int m_count = -1;
};

TweenManager& CurrentTweens() { return World::Current().GetSystem<TweenManager>(); }

}  // namespace

// --- Tween ---

Tween::Tween(float duration, Ease ease) : m_duration(std::max(0.0f, duration)), m_ease(ease) {
    assert(duration >= 0 && "a tween's duration cannot be negative");
}

Tween::~Tween() = default;

// A getter or setter that throws would throw every step, so the tween is dropped.
template <class F>
bool Tween::Run(const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(what, e.what());
    } catch (...) {
        ReportFailure(what, "an unknown error");
    }
    MarkKilled();
    return false;
}

void Tween::Fire(const char* what, std::function<void()>& callback) {
    if (!callback) return;
    // Run from a local, so that a callback that replaces itself does not destroy what is running.
    std::function<void()> call = std::move(callback);
    // Emptied first, so that afterwards a non-empty slot means the callback set a new one, which
    // is kept; otherwise the old one goes back for its next use. A throw here is only logged and
    // the tween plays on.
    callback = nullptr;
    try {
        call();
    } catch (const std::exception& e) {
        ReportFailure(what, e.what());
    } catch (...) {
        ReportFailure(what, "an unknown error");
    }
    if (!callback) callback = std::move(call);
}

void Tween::ReportFailure(const char* what, const char* error) const {
    Log::Error("Tween ", what, " on '", m_target ? m_target->name() : "(no target)", "' failed: ", error);
}

Tween& Tween::SetDelay(float seconds) {
    assert(seconds >= 0 && "a delay cannot be negative");
    m_delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    assert(loops >= -1 && "loops: a count, or -1 for endless");
    m_loops = loops < 0 ? -1 : std::max(1, loops);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    m_unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    m_relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Component& target) {
    m_target = Ref<Component>(target);
    // Remembers that there was a target, so that TargetAlive can tell a destroyed one from a tween
    // that never had one.
    m_hasTarget = true;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    m_onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    // An endless tween has no end to jump to, so it is stopped where it is.
    if (complete) Complete();
    MarkKilled();
}

void Tween::Complete() {
    if (m_killed || m_complete) return;
    assert(!Sequenced() && "a tween inside a sequence is driven by the sequence");
    if (Sequenced() || m_loops < 0) return;
    // Seeks silently, so OnStart, OnUpdate and the callbacks inside a sequence are skipped; just
    // OnComplete is fired below.
    Seek(Span(), false);
    if (m_killed) return;
    Fire("OnComplete", m_onComplete);
    MarkKilled();
}

void Tween::Pause() {
    assert(!Sequenced() && "a tween inside a sequence is driven by the sequence");
    m_playing = false;
}

void Tween::Play() {
    assert(!Sequenced() && "a tween inside a sequence is driven by the sequence");
    m_playing = true;
}

float Tween::Elapsed(bool includeLoops) const {
    // With delay 1, duration 2 and a total of 6, 5 seconds have been played, which is 1 second
    // into loop 2.
    const double played = std::max(0.0, m_total - m_delay);
    if (includeLoops) return static_cast<float>(played);
    return static_cast<float>(std::clamp(played - m_loop * static_cast<double>(m_duration), 0.0,
                                         static_cast<double>(m_duration)));
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return m_duration;
    if (m_loops < 0) return std::numeric_limits<float>::infinity();
    return m_duration * static_cast<float>(LoopCount());
}

Component* Tween::target() const { return m_target.Get(); }

bool Tween::TargetAlive() const { return !m_hasTarget || static_cast<bool>(m_target); }

double Tween::Span() const {
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops span 6.5 seconds.
    return m_delay + static_cast<double>(m_duration) * LoopCount();
}

void Tween::Advance(double delta) {
    if (delta <= 0) return;
    Seek(m_total + delta, true);
    if (m_complete) MarkKilled();
}

// Puts the tween at an absolute time, delay included, and renders it there. Time may go back as
// well as forward, which a sequence uses. OnStart and OnUpdate may kill or complete this very
// tween, so its state is checked again after them.
void Tween::Seek(double total, bool callbacks) {
    if (m_killed) return;
    if (!TargetAlive()) {
        MarkKilled();
        return;
    }
    m_runCallbacks = callbacks;
    m_complete = false;
    const double span = Span();
    m_total = std::clamp(total, 0.0, span);
    if (!m_started) {
        if (m_total + kTimeTolerance < m_delay) return;
        m_started = true;
        if (!Run("start", [this] { Begin(); })) return;
        if (callbacks) {
            Fire("OnStart", m_onStart);
            if (m_killed || m_complete) return;
        }
    }

    const double length = m_duration;
    const double played = std::max(0.0, m_total - m_delay);
    const bool finite = m_loops >= 0;
    int loop = 0;
    double position = 0;
    // The very end belongs to the last loop, not to the start of one more: with duration 2 and 3
    // loops, 6 seconds played is loop 2 at position 2. A finite tween of zero duration lands here
    // as soon as its delay is over.
    if (finite && played + kTimeTolerance >= length * LoopCount()) {
        loop = LoopCount() - 1;
        position = length;
    } else if (length > 0) {
        // The tolerance can count a loop as begun slightly early: 1.99995 of length 2 is loop 1,
        // and the small negative position becomes 0.
        loop = static_cast<int>(std::floor((played + kTimeTolerance) / length));
        position = std::max(0.0, played - loop * length);
    }

    // A crossed boundary first renders the earlier loop at its full length, so that its end value
    // is reached before the next loop begins. A jump from loop 0 to 3 renders the end of loop 2,
    // then loop 3.
    if (loop > m_loop) {
        // Whole loops inside one step play only their last boundary.
        m_loop = std::max(m_loop, loop - 1);
        if (!RenderAt(m_loop, length)) return;
        m_loop = loop;
        OnLoopStart(loop);
        if (m_killed) return;
    }
    m_loop = loop;
    if (!RenderAt(loop, position)) return;
    if (callbacks) {
        Fire("OnUpdate", m_onUpdate);
        // If the callback completed the tween, going on would fire OnComplete a second time.
        if (m_killed || m_complete) return;
    }
    m_complete = finite && m_total + kTimeTolerance >= span;
    if (m_complete && callbacks) Fire("OnComplete", m_onComplete);
}

bool Tween::RenderAt(int loop, double position) {
    double fraction = m_duration > 0 ? std::clamp(position / m_duration, 0.0, 1.0) : 1.0;
    // Odd loops run backwards: a quarter into loop 1 gives 0.75. Easing comes after the flip, so
    // the way back follows the same curve in reverse.
    if (m_loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    const float eased = Evaluate(m_ease, static_cast<float>(fraction));
    return Run("update", [&] { Render(eased, loop); });
}

void Tween::Rewind() {
    // A tween that has not started has written nothing and needs no reset. Otherwise m_started and
    // the recorded start are kept, so a replay neither reads the getter nor fires OnStart again.
    if (!m_started) return;
    m_total = 0;
    m_loop = 0;
    m_complete = false;
    RenderAt(0, 0);
}

void Tween::MarkKilled() {
    if (m_killed) return;
    // Set before OnKilled, which in a sequence kills the children too. The object itself stays
    // allocated until Sweep.
    m_killed = true;
    OnKilled();
}

// --- Sequence ---

Sequence::Sequence() : Tween(0, Ease::Linear) {}

Sequence& Sequence::Append(Tween& tween) {
    // Starts at the current end, and the start is remembered for Join: after appending 2 s and 1
    // s, a join of 3 s starts at 2 and moves the end to 5.
    m_lastTweenAt = duration();
    Add(m_lastTweenAt, &tween, nullptr);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Add(m_lastTweenAt, &tween, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    assert(atTime >= 0 && "a sequence starts at 0");
    m_lastTweenAt = std::max(0.0f, atTime);
    Add(m_lastTweenAt, &tween, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    assert(!m_started && "build a sequence before it plays");
    m_duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Add(duration(), nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    assert(atTime >= 0 && "a sequence starts at 0");
    Add(std::max(0.0f, atTime), nullptr, std::move(callback));
    return *this;
}

void Sequence::Add(double at, Tween* tween, std::function<void()> callback) {
    assert(!m_started && "build a sequence before it plays");
    double span = 0;
    if (tween) {
        assert(tween != this && !tween->Sequenced() && !tween->m_started && "a child must be a fresh tween");
        assert(tween->m_loops >= 0 && "a tween inside a sequence cannot loop for ever");
        if (tween->m_loops < 0) tween->m_loops = 1;
        tween->m_sequence = this;
        // Read once here, so the child's delay and loops must be set before it is added, or the
        // sequence's length will not count them.
        span = tween->Span();
    }
    // Keeps items sorted by start, with equal starts in the order they were added; Render stops at
    // the first item still to come and depends on this.
    const auto at_end = std::upper_bound(m_items.begin(), m_items.end(), at,
                                         [](double time, const Item& item) { return time < item.at; });
    m_items.insert(at_end, Item{at, tween, std::move(callback)});
    m_duration = std::max(m_duration, static_cast<float>(at + span));
}

void Sequence::Render(float eased, int) {
    // The fraction already carries easing and yoyo, so scaling it by the duration gives the time.
    // Going back shows as a time before the old play head.
    const double time = std::clamp(static_cast<double>(eased), 0.0, 1.0) * duration();
    const bool forward = time >= m_playhead;
    m_playhead = time;
    if (!forward) {
        // Latest first, so that of two children on one value the earlier one is applied last. The
        // ones wholly behind the play head stay at their end.
        for (std::size_t i = m_items.size(); i-- > 0;) {
            Tween* child = m_items[i].tween;
            if (!child || !child->m_started || child->m_killed) continue;
            const double local = time - m_items[i].at;
            // Children ahead of the play head go to 0 and those under it to their local time: at
            // 2.5, a child started at 2 is put at 0.5.
            if (local + kTimeTolerance < child->Span()) child->Seek(std::max(0.0, local), false);
        }
        return;
    }
    for (Item& item : m_items) {
        if (item.at > time + kTimeTolerance) break;
        if (item.tween) {
            // Seek clamps to the child's span, so a child the step jumps past still reaches its
            // end. A completed child is left alone until a backward seek or a rewind clears its
            // flag.
            if (!item.tween->m_killed && !item.tween->m_complete) item.tween->Seek(time - item.at, m_runCallbacks);
        } else if (!item.done) {
            // Marked even when callbacks are off, so a silent pass also uses it up.
            item.done = true;
            if (m_runCallbacks) Fire("callback", item.callback);
        }
        if (m_killed) return;
    }
}

void Sequence::OnKilled() {
    for (Item& item : m_items)
        if (item.tween) item.tween->MarkKilled();
}

void Sequence::OnLoopStart(int loop) {
    // Children are rewound before a loop that starts over. A yoyo loop turns round instead, and
    // its callbacks are armed again on the even, forward loops; going back fires none.
    if (loopType() != LoopType::Yoyo) {
        RewindChildren();
        return;
    }
    if (loop % 2 == 0)
        for (Item& item : m_items) item.done = false;
}

void Sequence::Rewind() {
    if (!m_started) return;
    RewindChildren();
    m_total = 0;
    m_loop = 0;
    m_complete = false;
}

void Sequence::RewindChildren() {
    // Backwards, so that of two children on one value the earliest start wins.
    for (std::size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (item.tween && !item.tween->m_killed) item.tween->Rewind();
        item.done = false;
    }
    m_playhead = 0;
}

// --- DOTween ---

Tween& DOTween::To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), endValue, duration);
}

Tween& DOTween::To(TweenGetter<Vec2> getter, TweenSetter<Vec2> setter, Vec2 endValue, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), endValue, duration);
}

Tween& DOTween::To(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 endValue, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), endValue, duration);
}

Tween& DOTween::To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), endValue, duration);
}

Tween& DOTween::To(TweenGetter<std::string> getter, TweenSetter<std::string> setter, std::string endValue,
                   float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), std::move(endValue), duration);
}

// The type is qualified because within DOTween the plain name means this function.
Sequence& DOTween::Sequence() { return CurrentTweens().Create<tt::Sequence>(); }

int DOTween::Kill(const Component& target, bool complete) { return CurrentTweens().Kill(target, complete); }

void DOTween::KillAll() { CurrentTweens().KillAll(); }

bool DOTween::IsTweening(const Component& target) { return CurrentTweens().IsTweening(target); }

// --- TweenManager ---

TweenManager::TweenManager(World& world) : WorldSystem(world) {}

TweenManager::~TweenManager() = default;

Tween& TweenManager::To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration) {
    return Create<ValueTween<float>>(std::move(getter), std::move(setter), endValue, duration);
}

Tween& TweenManager::To(TweenGetter<Vec2> getter, TweenSetter<Vec2> setter, Vec2 endValue, float duration) {
    return Create<ValueTween<Vec2>>(std::move(getter), std::move(setter), endValue, duration);
}

Tween& TweenManager::To(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 endValue, float duration) {
    return Create<ValueTween<Vec3>>(std::move(getter), std::move(setter), endValue, duration);
}

Tween& TweenManager::To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration) {
    return Create<ValueTween<Color>>(std::move(getter), std::move(setter), endValue, duration);
}

Tween& TweenManager::To(TweenGetter<std::string> getter, TweenSetter<std::string> setter, std::string endValue,
                        float duration) {
    return Create<TextTween>(std::move(getter), std::move(setter), std::move(endValue), duration);
}

void TweenManager::Adopt(std::unique_ptr<Tween> tween) {
    // Step passes over tweens made in the current frame, so one made in frame 10 first moves in
    // frame 11.
    tween->m_createdFrame = world().time().frameCount;
    m_tweens.push_back(std::move(tween));
}

void TweenManager::Step() {
    const TimeState& time = world().time();
    // Tweens made during this step (by callbacks) wait for the next one.
    const std::size_t count = m_tweens.size();
    // Indexes rather than iterators, as a callback may add tweens and reallocate the vector; the
    // tween objects themselves do not move.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *m_tweens[i];
        if (tween.m_killed || tween.Sequenced() || !tween.m_playing || tween.m_createdFrame >= time.frameCount)
            continue;
        tween.Advance(tween.m_unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    Sweep();
}

void TweenManager::Sweep() {
    // Children of a live sequence stay in memory (it points at them) until the sequence goes.
    bool any = false;
    for (const auto& tween : m_tweens) {
        bool doomed = tween->m_killed;
        for (const Tween* parent = tween->m_sequence; doomed && parent; parent = parent->m_sequence)
            doomed = parent->m_killed;
        // Marked in a first pass, because following parents while erasing could reach a sequence
        // already freed. A killed child goes only if every sequence above it is killed too.
        tween->m_doomed = doomed;
        any = any || doomed;
    }
    if (any) std::erase_if(m_tweens, [](const std::unique_ptr<Tween>& tween) { return tween->m_doomed; });
}

void TweenManager::OnComponentDestroyed(Component& component) {
    // Flags only, children inside sequences included, and fires no callback; the memory is left
    // for Sweep.
    for (const auto& tween : m_tweens)
        if (tween->m_hasTarget && !tween->m_killed && tween->m_target.Get() == &component) tween->MarkKilled();
}

int TweenManager::Kill(const Component& target, bool complete) {
    int killed = 0;
    // Completing runs callbacks that may add tweens; those are not the ones asked for.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *m_tweens[i];
        if (tween.m_killed || tween.Sequenced() || tween.m_target.Get() != &target) continue;
        tween.Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    for (const auto& tween : m_tweens)
        if (!tween->Sequenced()) tween->MarkKilled();
}

bool TweenManager::IsTweening(const Component& target) const {
    // Paused tweens and those still in their delay count too.
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const std::unique_ptr<Tween>& tween) {
        return !tween->m_killed && !tween->Sequenced() && tween->m_target.Get() == &target;
    });
}

TweenManager& TweensOf(const Component& target) { return target.world().GetSystem<TweenManager>(); }

}  // namespace tt
