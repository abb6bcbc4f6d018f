#pragma once

#include <string>
#include <vector>

#include "board/level_file.hpp"
#include "common/level_list.hpp"

namespace tt {

// Whether the lesson of a level can run as the game shows it: a level that teaches with tile
// steps carries them (marked hasTutorial in the list), the first step's tiles can be taken at the
// start, and no other level carries steps that no lesson would show. Each problem is one line,
// naming the level and the tile.
std::vector<std::string> LessonProblems(const LevelFile& level, const LevelHolderObject& entry);

}  // namespace tt
