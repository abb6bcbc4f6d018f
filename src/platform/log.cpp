#include "platform/log.hpp"

#include <cstdio>
#include <string>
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

// One message is one line on the terminal: a NUL from a file would cut it short, and other control
// bytes could move the cursor or rewrite the lines above, so they are written escaped.
std::string Printable(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = [](LogLevel level, std::string_view message) {
        const std::string line = "[" + std::string(LevelName(level)) + "] " + Printable(message) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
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
