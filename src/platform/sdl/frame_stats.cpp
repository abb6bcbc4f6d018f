/*
 * Sums up the cost of frames and logs it in batches. Add collects times and totals until a batch
 * is full, then logs Line and resets everything; the window size shown is that of the latest
 * frame.
 */
#include "platform/sdl/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/log.hpp"

namespace tt {

void FrameStats::Add(double seconds, std::size_t commands, const RenderCounts& drawn, int width, int height) {
    m_seconds.push_back(seconds);
    m_commands += commands;
    m_drawCalls += drawn.drawCalls;
    m_pixels += drawn.pixels;
    m_width = width;
    m_height = height;
    if (m_seconds.size() < kFramesPerLine) return;
    Log::Info(Line());
    *this = {};
}

std::string FrameStats::Line() const {
    if (m_seconds.empty()) return {};
    std::vector<double> sorted = m_seconds;
    std::sort(sorted.begin(), sorted.end());
    const double frames = static_cast<double>(sorted.size());
    char line[200];
    // With 120 frames the median is sorted[60], the upper of the two middle times. Totals are
    // divided by the frame count: 31440 commands over 120 frames print as 262.
    std::snprintf(line, sizeof line,
                  "stats %dx%d: frame %.2f ms median, %.2f ms worst; a frame: %.0f commands, %.1f drawn, %.2f Mpx "
                  "painted (%zu frames)",
                  m_width, m_height, sorted[sorted.size() / 2] * 1e3, sorted.back() * 1e3,
                  static_cast<double>(m_commands) / frames, static_cast<double>(m_drawCalls) / frames,
                  static_cast<double>(m_pixels) / frames / 1e6, sorted.size());
    return line;
}

}  // namespace tt
