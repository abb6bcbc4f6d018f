#pragma once

namespace tt {

// The in-level booster being carried out (held in GameManager::booster).
enum class BOOSTER_TYPE { NONE = 0, HINT_BOOSTER = 1, UNDO_BOOSTER = 2, SHUFFLE_BOOSTER = 3 };

// The board's booster mode (GameManager::selectedBoosterType). Only None, Hat and RemoveOneType
// are ever set; the others are part of the stored format.
enum class Boosters { None = 0, Hint = 1, Solve = 2, Hat = 3, RemoveOneType = 4, Bomb = 5 };

}  // namespace tt
