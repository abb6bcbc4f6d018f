/*
 * Redraws a progress line in place by returning to the line start and overwriting it. Text still
 * on screen from a longer line is covered using the length kept between updates.
 */
#include "lib/progress_bar.hpp"

#include <algorithm>

namespace tt {

std::string ProgressBarText(int done, int total, int width) {
    const int clamped = std::clamp(done, 0, std::max(total, 0));
    // Rounds down: 7 of 40 at width 30 fills 210 / 40 = 5 cells. A total of zero shows a full bar.
    const int filled = total > 0 ? clamped * width / total : width;
    std::string text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(width - filled), '.') + "] ";
    const std::string count = std::to_string(clamped) + "/" + std::to_string(total);
    // Room for "40/40", so " 7/40" keeps the notes aligned.
    const std::size_t pad = 2 * std::to_string(total).size() + 1;
    return text + std::string(pad > count.size() ? pad - count.size() : 0, ' ') + count;
}

ProgressBar::ProgressBar(std::ostream& out, int total) : m_out(out), m_total(total) {}

void ProgressBar::Update(int done, std::string_view note) {
    std::string line = ProgressBarText(done, m_total);
    if (!note.empty()) line += "  " + std::string(note);
    // Blank out the tail of a longer previous line.
    const std::size_t length = line.size();
    if (length < m_lastLength) line += std::string(m_lastLength - length, ' ');
    m_lastLength = length;
    m_out << '\r' << line << std::flush;
}

void ProgressBar::Finish() {
    m_out << '\n' << std::flush;
    m_lastLength = 0;
}

}  // namespace tt
