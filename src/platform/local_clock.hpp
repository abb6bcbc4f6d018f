#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

// The wall-clock date and time. Countdowns that must keep running while the game is closed store
// their end as a Format text and read it back with Parse.
class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Tests freeze the clock at a time (or clear the freeze with nullopt) ...
    static void Override(std::optional<TimePoint> fixed);
    // ... and move the frozen clock on. Only valid while frozen.
    static void Advance(std::chrono::seconds by);

    // "YYYY-MM-DD HH:MM:SS" in local time; fractions of a second are dropped.
    static std::string Format(TimePoint t);
    // Accepts exactly the Format layout with a real calendar date; anything else gives nullopt.
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace tt
