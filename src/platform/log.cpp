#include "platform/log.hpp"

#include <cstdio>
#include <utility>

namespace tt {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = [](LogLevel level, std::string_view message) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    };
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) CurrentSink()(level, message);
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

LogCapture::LogCapture() {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        m_text.append(LevelName(level)).append(": ").append(message).append("\n");
        ++m_counts[static_cast<int>(level)];
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

int LogCapture::Count(LogLevel level) const { return m_counts[static_cast<int>(level)]; }

}  // namespace tt
