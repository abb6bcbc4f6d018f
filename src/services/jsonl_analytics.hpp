#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/local_clock.hpp"
#include "platform/services/analytics.hpp"

namespace tt {

// The analytics service on a desktop: each event is appended to a file as one JSON object on its
// own line, written through to the system before LogEvent returns, so a game that is killed loses
// none of the events already sent:
//   {"time":"2024-05-01T12:34:56.789Z","name":"PlayOn_At_13","parameters":{"level":13}}
// Parameters keep their order and their kind: an integer is written as an integer, a
// floating-point value always with a decimal point or exponent, a text as a string.
//
// A file that cannot be written (a folder that is gone or read-only, a full disk) is reported once
// and play goes on; later events try again quietly and are written as soon as the file can be,
// when a line says how many were lost. A line is never appended to a torn one.
class JsonlAnalytics : public IAnalytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit JsonlAnalytics(std::filesystem::path file);

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    const std::filesystem::path& file() const { return m_file; }
    // The line written for an event at `time`, without its line break.
    static std::string Line(LocalClock::TimePoint time, std::string_view name,
                            std::span<const AnalyticsParameter> parameters);
    // UTC to the millisecond, "YYYY-MM-DDTHH:MM:SS.mmmZ", the same under any locale or zone.
    static std::string TimeStamp(LocalClock::TimePoint time);

private:
    // Appends `text` as a whole: 0, or the error number of what failed.
    int Append(const std::string& text) const;

    std::filesystem::path m_file;
    bool m_failing = false;
    int m_lost = 0;
};

}  // namespace tt
