#pragma once

#include <array>
#include <string_view>

#include "common/stored_keys.hpp"

namespace tt {

// The in-game lessons, by the values the player record stores for the finished ones.
enum class TutorialState : int {
    Level1 = 0,
    Level3 = 1,
    Level21 = 2,
    Level31 = 3,
    BoosterShuffle = 4,
    BoosterUndo = 5,
    BoosterHint = 6,
    None = 7,
    level16 = 8,
    level9 = 9,
    master = 10,
    mystery = 11,
    trouble = 12,
    empty = 13,
};

// What a lesson shows: a hand over the tiles to take, a pointer on a booster button, or a notice
// closed by its button.
enum class TutorialKind { TileSteps, Booster, Notice };

// One lesson of the game: the level it is on, the key its check stores (the tile kind it brings
// to the showcase; none for the boosters and the first level) and its kind.
struct LessonRow {
    TutorialState state;
    std::string_view name;  // the state's name, as logs and play scripts write it
    int levelNumber;
    std::string_view checkKey;
    TutorialKind kind;
};

inline constexpr std::array<LessonRow, 13> kLessons{{
    {TutorialState::Level1, "Level1", 1, {}, TutorialKind::TileSteps},
    {TutorialState::Level3, "Level3", 3, stored_keys::kAttackTileUnlock, TutorialKind::TileSteps},
    {TutorialState::Level21, "Level21", 21, stored_keys::kBuiltTileUnlock, TutorialKind::TileSteps},
    {TutorialState::Level31, "Level31", 31, stored_keys::kMagicTileUnlock, TutorialKind::TileSteps},
    {TutorialState::BoosterShuffle, "BoosterShuffle", 14, {}, TutorialKind::Booster},
    {TutorialState::BoosterUndo, "BoosterUndo", 7, {}, TutorialKind::Booster},
    {TutorialState::BoosterHint, "BoosterHint", 19, {}, TutorialKind::Booster},
    {TutorialState::level16, "level16", 16, stored_keys::kHalfTileUnlock, TutorialKind::TileSteps},
    {TutorialState::level9, "level9", 9, stored_keys::kBubbleTileUnlock, TutorialKind::Notice},
    {TutorialState::master, "master", 53, stored_keys::kMasterTileUnlock, TutorialKind::Notice},
    {TutorialState::mystery, "mystery", 70, stored_keys::kMysteryTileUnlock, TutorialKind::Notice},
    {TutorialState::trouble, "trouble", 64, stored_keys::kTroubleTileUnlock, TutorialKind::Notice},
    {TutorialState::empty, "empty", 102, stored_keys::kEmptyTileUnlock, TutorialKind::Notice},
}};

// The lesson of a level (1-based number); nullptr for a level that teaches nothing.
constexpr const LessonRow* LessonOfLevel(int levelNumber) {
    for (const LessonRow& row : kLessons)
        if (row.levelNumber == levelNumber) return &row;
    return nullptr;
}

constexpr const LessonRow* LessonNamed(std::string_view name) {
    for (const LessonRow& row : kLessons)
        if (row.name == name) return &row;
    return nullptr;
}

constexpr const LessonRow* LessonOfState(TutorialState state) {
    for (const LessonRow& row : kLessons)
        if (row.state == state) return &row;
    return nullptr;
}

}  // namespace tt
