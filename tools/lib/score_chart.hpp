#pragma once

#include <vector>

#include "lib/png_writer.hpp"

namespace tt {

struct ScorePoint {
    int level = 0;
    double score = -1;  // below 0: no figure (drawn as a gap in the line)
};

// A line chart of the difficulty score (0 to 100) by level number: grid lines every 25 points and
// at about ten level numbers, labelled; a proven unwinnable level (score 100) is marked red.
RgbImage DrawScoreChart(const std::vector<ScorePoint>& points);

}  // namespace tt
