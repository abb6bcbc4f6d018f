/*
 * Counts an interval down in seconds and carries it across pauses and restarts through the
 * settings store. Suspend stops the loop and saves the time and the seconds left; UpDateState
 * reads them back, subtracts the time away and resumes the loop if the timer is not done. TickLoop
 * does the live counting and, below zero, marks the timer done and raises OnComplete. Intervals
 * that ended while away are reported through OnRestore instead.
 */
#include "progression/lives/local_count_down.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/local_clock.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace tt {

// The keys are built from the object's name, so it must have its final name by now. They must be
// set before UpDateState, which reads through them.
void LocalCountDown::Awake() {
    m_lastTime = stored_keys::CountdownLastTime(name());
    m_countTime = stored_keys::CountdownCount(name());
    m_done = stored_keys::CountdownDone(name());
    if (updateOnCreation) UpDateState();
}

// The first enable belongs to creation, where Awake or the owner decides when to update. Later
// ones resume from the state OnDisable saved.
void LocalCountDown::OnEnable() {
    if (!m_isInited) {
        m_isInited = true;
        return;
    }
    UpDateState();
}

void LocalCountDown::OnDisable() { Suspend(); }

void LocalCountDown::OnDestroy() { Suspend(); }

void LocalCountDown::OnApplicationPause(bool paused) {
    if (paused)
        Suspend();
    else
        UpDateState();
}

// A window that loses focus keeps playing, so the timer keeps ticking; its state is stored in case
// the game is closed from there.
void LocalCountDown::OnApplicationFocus(bool focused) {
    if (!focused) SaveCountDown();
}

void LocalCountDown::OnApplicationQuit() { Suspend(); }

bool LocalCountDown::Done() const { return PlayerPrefs::GetInt(m_done, 1) != 0; }

// OnStateChanged is raised even when the flag keeps its value.
void LocalCountDown::SetDone(bool done) {
    PlayerPrefs::SetInt(m_done, done ? 1 : 0);
    OnStateChanged.Invoke();
}

void LocalCountDown::StartCountDown(bool fromStart) {
    if (fromStart) {
        SetDone(false);
        m_timeCount = MaxTime;
        OnTick.Invoke();
    }
    // A timer already running keeps its loop and tick schedule; with fromStart its count has just
    // been refilled.
    if (IsTicking) return;
    IsTicking = true;
    // Set before the loop starts, because its first wait is measured against this time.
    m_nextTick = world().time().realtimeSinceStartup + 1;
    m_loop = StartCoroutine(TickLoop(++m_loopGeneration));
    // This early step makes up for the loop ending at -1 rather than 0. With MaxTime 3 the count
    // goes 3, 2 at once, then 1, 0 and -1 after one, two and three seconds, so the interval lasts
    // exactly 3 seconds.
    m_timeCount += kDeltaTime;
    OnTick.Invoke();
}

void LocalCountDown::StopCountDown() {
    SetDone(true);
    StopLoop();
}

void LocalCountDown::Suspend() {
    StopLoop();
    SaveCountDown();
}

void LocalCountDown::StopLoop() {
    IsTicking = false;
    // A loop that is inside one of its own events sees the new number when the event returns, and
    // ends.
    ++m_loopGeneration;
    if (m_loop) StopCoroutine(std::exchange(m_loop, {}));
}

Coroutine LocalCountDown::TickLoop(std::uint64_t generation) {
    while (true) {
        // Against the real-time clock, not from one resume to the next, so late frames do not add
        // up to a slower timer.
        co_await WaitForSecondsRealtime(m_nextTick - world().time().realtimeSinceStartup);
        m_nextTick += 1;
        m_timeCount += kDeltaTime;
        OnTick.Invoke();
        // A listener may have stopped or restarted the timer during this tick, so the count may no
        // longer be this loop's to judge.
        if (generation != m_loopGeneration) co_return;
        if (m_timeCount < 0) {
            // The handle is dropped first, so StopLoop does not stop the coroutine it is called
            // from. Ticking and the flag are settled before OnComplete, so a listener can start a
            // new interval there without it being undone.
            m_loop = {};
            StopLoop();
            SetDone(true);
            OnComplete.Invoke();
            co_return;
        }
    }
}

void LocalCountDown::SaveCountDown() const {
    if (!SettingsStore::Active()) return;
    PlayerPrefs::SetString(m_lastTime, LocalClock::FormatUtc(LocalClock::Now()));
    PlayerPrefs::SetInt(m_countTime, static_cast<int>(std::clamp<std::int64_t>(m_timeCount, INT_MIN, INT_MAX)));
}

void LocalCountDown::RestoreCountDown() {
    const LocalClock::TimePoint now = LocalClock::Now();
    std::int64_t elapsed = 0;
    if (PlayerPrefs::HasKey(m_lastTime)) {
        const std::string text = PlayerPrefs::GetString(m_lastTime);
        const std::optional<LocalClock::TimePoint> saved = LocalClock::ParseStored(text);
        if (!saved) {
            Log::Warning("countdown '", name(), "': the time under \"", m_lastTime, "\" (\"", text,
                         "\") is not a date; counted as no time away");
        } else if (*saved > now) {
            Log::Warning("countdown '", name(), "': the time under \"", m_lastTime, "\" (", text,
                         ") is later than now, the clock was moved back; counted as no time away");
        } else {
            elapsed = std::chrono::floor<std::chrono::seconds>(now - *saved).count();
        }
    }

    std::int64_t left = PlayerPrefs::GetInt(m_countTime, 0);
    if (left < 0 || left > MaxTime) {
        Log::Warning("countdown '", name(), "': ", left, " seconds left under \"", m_countTime,
                     "\" is outside 0..", MaxTime, "; the interval restarts from now");
        m_timeCount = MaxTime;
        OnRestore.Invoke(0);
        return;
    }
    // A missing or zero count stands for a whole interval.
    if (left == 0) left = MaxTime;

    // With MaxTime 1800, 300 left and 4000 seconds away, 3700 run past the first end: 2 more whole
    // intervals and 100 seconds. OnRestore gets 3, and 1700 seconds are left of the current one.
    if (left <= elapsed) {
        const std::int64_t over = elapsed - left;
        const std::int64_t cycles = over / MaxTime;
        m_timeCount = MaxTime - (over - cycles * MaxTime);
        SetDone(true);
        StopLoop();
        OnRestore.Invoke(static_cast<int>(std::min<std::int64_t>(cycles + 1, INT_MAX)));
    } else {
        m_timeCount = std::min<std::int64_t>(left - elapsed, MaxTime);
        OnRestore.Invoke(0);
    }
}

// Restoring replaces the count in memory with the stored one, so a running timer must be saved
// first.
void LocalCountDown::UpDateState() {
    if (Done()) return;
    RestoreCountDown();
    // Asked again because restoring may have set the flag; the loop resumes here if it is clear
    // after the OnRestore listeners have run.
    if (!Done()) StartCountDown(false);
}

void LocalCountDown::DebugState() const { Log::Info("countdown '", name(), "': done ", Done() ? 1 : 0); }

std::string LocalCountDown::FormatTime(std::int64_t seconds) {
    // The last tick's -1 is shown as "0:00". As an example with hours, 3725 seconds give
    // "1:02:05".
    seconds = std::max<std::int64_t>(seconds, 0);
    const std::int64_t hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    char text[48];
    if (hours == 0)
        std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
    else
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(hours), minutes, secs);
    return text;
}

}  // namespace tt
