#pragma once

namespace tt {

// The map's record of stars per level, kept in the settings store beside the player record:
// "Level.NNN.StarsCount" per level and "LastLevel", the highest level given stars.
class MapProgress {
public:
    // Level 0 (before the first level) reads as one star, so the map's path starts lit.
    static int GetStars(int levelNumber);
    // Stores the stars (flushed at once) and raises "LastLevel" when the level is higher.
    static void SaveLevelStars(int levelNumber, int stars);
    static int LastLevel();
};

}  // namespace tt
