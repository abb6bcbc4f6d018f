#include "services/jsonl_analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"

namespace tt {

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file) : m_file(std::move(file)) {}

std::string JsonlAnalytics::TimeStamp(LocalClock::TimePoint time) {
    using namespace std::chrono;
    // floor rounds down even before 1970, so the time of day is never negative: 1 ms before the
    // epoch gives 1969-12-31T23:59:59.999Z.
    const auto ms = floor<milliseconds>(time);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss clock{ms - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::string JsonlAnalytics::Line(LocalClock::TimePoint time, std::string_view name,
                                 std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json line;
    line["time"] = TimeStamp(time);
    line["name"] = std::string(name);
    // A key added to line after this could move the object and leave values dangling, so
    // parameters must stay the last one. A name sent twice keeps its first place and takes the
    // last value.
    nlohmann::ordered_json& values = line["parameters"] = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { values[p.name] = value; }, p.value);
    // Texts come from the game and, through it, from outside; a broken one must not stop the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int JsonlAnalytics::Append(const std::string& text) const {
    // Never through a link or into a FIFO left under the file's name: nothing outside the data
    // folder is written, and a write never waits for a reader.
    const int fd = ::open(m_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return errno;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return EINVAL;
    }
    std::string out;
    // A line cut short (a disk that filled up mid-line, a run killed mid-write) is closed first,
    // so that this event does not run into it.
    if (status.st_size > 0) {
        char last = '\n';
        if (pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n') out = "\n";
    }
    out += text;
    int error = 0;
    for (std::size_t written = 0; written < out.size();) {
        const ssize_t n = ::write(fd, out.data() + written, out.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

void JsonlAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    const int error = Append(Line(LocalClock::Now(), name, parameters) + '\n');
    if (error == 0) {
        if (m_failing)
            Log::Info("analytics: writing to ", m_file.string(), " again; ", m_lost, " event(s) before could not be written");
        m_failing = false;
        m_lost = 0;
        return;
    }
    if (!m_failing)
        Log::Warning("analytics: cannot write to ", m_file.string(), " (", std::strerror(error),
                     "); events are not recorded until it can be written again");
    // Three failures in a row give one warning and an m_lost of 3; the next success logs that 3
    // and resets both.
    m_failing = true;
    ++m_lost;
}

}  // namespace tt
