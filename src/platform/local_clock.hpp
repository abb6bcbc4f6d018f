#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

// The wall-clock date and time. Countdowns that must keep running while the game is closed store
// the time of their last save as a FormatUtc text and read it back with ParseStored.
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

    // "YYYY-MM-DDTHH:MM:SSZ" in UTC: read back to the same second whatever the zone or summer time
    // does in between.
    static std::string FormatUtc(TimePoint t);
    // A stored date in any form the game has written: the FormatUtc form, the local Format layout,
    // or the general local form "M/D/YYYY H:MM:SS" with an optional " AM" / " PM". Nothing else.
    static std::optional<TimePoint> ParseStored(std::string_view text);
};

}  // namespace tt
