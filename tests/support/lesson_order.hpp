#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/level_file.hpp"

namespace tt::testing_support {

// The level's tiles in an order a player can take them from the start: the lesson's steps first
// (while a tile lesson runs only their tiles take taps), then the rest as the file lists them.
inline std::vector<std::string> LessonFirstOrder(const LevelFile& level) {
    std::vector<std::string> names;
    if (level.tutorialItems)
        for (const TutorialItemListRecord& step : level.tutorialItems->tutorialSteps)
            names.insert(names.end(), step.tutorialItems.begin(), step.tutorialItems.end());
    for (const TileRecord& tile : level.tiles)
        if (std::find(names.begin(), names.end(), tile.name) == names.end()) names.push_back(tile.name);
    return names;
}

}  // namespace tt::testing_support
