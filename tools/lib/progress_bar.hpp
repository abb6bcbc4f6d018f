#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tt {

// One line that redraws itself: "[#######.............]  7/40  level 7, attempt 2".
class ProgressBar {
public:
    static constexpr int kWidth = 30;

    ProgressBar(std::ostream& out, int total);
    void Update(int done, std::string_view note);
    // Ends the line, so later output starts on a fresh one.
    void Finish();

private:
    std::ostream& m_out;
    int m_total;
    std::size_t m_lastLength = 0;
};

// The bar's text for `done` of `total`, without the note.
std::string ProgressBarText(int done, int total, int width = ProgressBar::kWidth);

}  // namespace tt
