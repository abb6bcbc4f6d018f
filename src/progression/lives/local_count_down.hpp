#pragma once

#include <cstdint>
#include <string>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/event.hpp"

namespace tt {

// A countdown that keeps running while the game is closed: it ticks once a real-time second and,
// when it is hidden, destroyed, paused or the game quits, stores the wall-clock time and the
// seconds left, so the next start can work out how many whole intervals ended in between.
//
// Its three keys are named after its object: name + "l" (time of the last save), + "c" (seconds
// left then), + "d" (done flag: 1 stopped or finished, 0 running; absent counts as 1).
//
// Stored values it cannot trust are never turned into intervals: a time that does not parse or lies
// in the future (the clock was moved back) counts as no time away, and a count below zero or above
// the interval restarts the interval from now. Each is logged once, naming the key.
class LocalCountDown : public Component {
public:
    static constexpr int kDefaultMaxTime = 100000000;

    // Seconds in one full interval.
    int MaxTime = kDefaultMaxTime;
    // Bring the timer up to date as soon as it is created.
    bool updateOnCreation = false;

    UiEvent<> OnStateChanged;
    UiEvent<> OnComplete;
    UiEvent<> OnTick;
    // Whole intervals that ended while the game was closed (0 if none).
    UiEvent<int> OnRestore;

    bool IsTicking = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // fromStart: a new full interval. Starts the tick loop unless it runs, with an immediate step.
    void StartCountDown(bool fromStart);
    void StopCountDown();
    // The tick loop stops and the state is stored; the done flag stays as it is.
    void Suspend();
    std::string GetTime() const { return FormatTime(m_timeCount); }
    void SaveCountDown() const;
    void RestoreCountDown();
    void UpDateState();
    void DebugState() const;

    bool Done() const;
    void SetDone(bool done);

    // Remaining time of the current interval, in seconds (-1 during the last tick).
    std::int64_t TimeLeft() const { return m_timeCount; }
    void SetTimeLeft(std::int64_t seconds) { m_timeCount = seconds; }

    // "9:05" under an hour, "1:00:00" under a day, and from a day on the hours run on: "26:00:00".
    static std::string FormatTime(std::int64_t seconds);

    const std::string& LastTimeKey() const { return m_lastTime; }
    const std::string& CountTimeKey() const { return m_countTime; }
    const std::string& DoneKey() const { return m_done; }

private:
    Coroutine TickLoop(std::uint64_t generation);
    void StopLoop();

    static constexpr std::int64_t kDeltaTime = -1;

    std::int64_t m_timeCount = 0;
    std::string m_lastTime;
    std::string m_countTime;
    std::string m_done;
    CoroutineHandle m_loop;
    // Tells a loop that was stopped (and maybe replaced) from inside one of its own events to end.
    std::uint64_t m_loopGeneration = 0;
    double m_nextTick = 0;
    bool m_isInited = false;
};

}  // namespace tt
