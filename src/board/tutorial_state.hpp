#pragma once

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

}  // namespace tt
