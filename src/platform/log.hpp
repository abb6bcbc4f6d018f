#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace tt {

enum class LogLevel { Info, Warning, Error };

// Development output. Bad data and caught faults are reported here with the file, key or object
// they concern; tests install a sink to read what was reported.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    // Replaces the sink (stderr by default); returns the previous one so a test can restore it.
    static Sink SetSink(Sink sink);

    template <class... Args>
    static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
    template <class... Args>
    static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
    template <class... Args>
    static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

private:
    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects everything logged while it lives; used by tests to check that a fault was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return m_text; }
    bool Contains(std::string_view part) const { return m_text.find(part) != std::string::npos; }
    int Count(LogLevel level) const;

private:
    std::string m_text;
    int m_counts[3] = {0, 0, 0};
    Log::Sink m_previous;
};

}  // namespace tt
