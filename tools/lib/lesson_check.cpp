/*
 * Gathers messages about a level's lesson instead of stopping at the first, so an empty result
 * means no check failed. It first compares the lesson row for the level's number, the list entry
 * and the board's steps with one another. Only a board that has steps then gets a board model,
 * which tells whether the current step's tiles lie uncovered and are of a kind a press takes.
 */
#include "lib/lesson_check.hpp"

#include <charconv>

#include "board/tutorial_state.hpp"
#include "lib/board_model.hpp"

namespace tt {
namespace {

// Kinds a press takes off the board from the start.
bool TakenByAPress(TileType type) {
    return type != TileType::bubble && type != TileType::empty && type != TileType::stone &&
           type != TileType::frozen && type != TileType::deFormation;
}

}  // namespace

std::vector<std::string> LessonProblems(const LevelFile& level, const LevelHolderObject& entry) {
    std::vector<std::string> problems;
    int number = 0;
    const std::string& label = entry.levelNumber;
    // The number stays 0 when the label does not start with digits.
    std::from_chars(label.data(), label.data() + label.size(), number);
    const std::string where = "level " + label + ": ";
    const LessonRow* row = LessonOfLevel(number);
    // A null row makes this false, which is what lets the messages below read row->name.
    const bool teachesSteps = row && row->kind == TutorialKind::TileSteps;
    const bool hasSteps = level.tutorialItems && !level.tutorialItems->tutorialSteps.empty();
    if (teachesSteps && !hasSteps)
        problems.push_back(where + "its lesson " + std::string(row->name) + " takes tiles step by step, but the board has no lesson steps");
    if (teachesSteps && !entry.hasTutorial)
        problems.push_back(where + "its lesson " + std::string(row->name) + " needs hasTutorial in the level list");
    if (hasSteps && !(row && row->kind == TutorialKind::TileSteps))
        problems.push_back(where + "the board carries lesson steps, but the level teaches no tile lesson");
    if (!hasSteps) return problems;

    const TutorialItemsRecord& steps = *level.tutorialItems;
    // With two steps, 0 and 1 go on and 2 returns what was found so far.
    if (steps.currentCount < 0 || steps.currentCount >= static_cast<int>(steps.tutorialSteps.size())) return problems;
    const BoardModel model(level, level.boardScale);
    // No take is played between tiles, so one that only another tile of the same step uncovers is
    // reported too.
    for (const std::string& name : steps.tutorialSteps[static_cast<std::size_t>(steps.currentCount)].tutorialItems) {
        const int index = model.Find(name);
        if (index < 0) continue;  // the level rules name a step tile that is not on the board
        const TileRecord& tile = level.tiles[static_cast<std::size_t>(index)];
        if (!model.CoveredBy(index).empty())
            problems.push_back(where + "tile " + name + " of the first lesson step is not free at the start (" +
                               level.tiles[static_cast<std::size_t>(model.CoveredBy(index).front())].name + " lies over it)");
        else if (!TakenByAPress(tile.tileType))
            problems.push_back(where + "tile " + name + " of the first lesson step is a " +
                               std::string(ToString(tile.tileType)) + " tile, which a press does not take");
    }
    return problems;
}

}  // namespace tt
