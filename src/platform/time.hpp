#pragma once

namespace tt {

// The clocks of the running world. Game time is scaled by the time scale; unscaled time is not;
// real time is the wall time since start-up (in the headless backend, the sum of the steps taken).
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int frameCount = 0;
};

// Static access to the current world's clocks, with the names game code uses.
class Time {
public:
    static float GameTime();
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
};

// Timing comparisons allow this much slack, so that 30 steps of 1/60 s count as 0.5 s.
constexpr double kTimeTolerance = 1e-4;

}  // namespace tt
