/*
 * Reads and writes star counts in the settings store; a save replaces the level's earlier count
 * but can only raise the last-level mark.
 */
#include "flow/map_progress.hpp"

#include "common/stored_keys.hpp"
#include "platform/settings_store.hpp"

namespace tt {

int MapProgress::GetStars(int levelNumber) {
    return PlayerPrefs::GetInt(stored_keys::LevelStarsCount(levelNumber), levelNumber == 0 ? 1 : 0);
}

void MapProgress::SaveLevelStars(int levelNumber, int stars) {
    PlayerPrefs::SetInt(stored_keys::LevelStarsCount(levelNumber), stars);
    // Saving level 3 when the mark is 7 leaves it at 7.
    if (levelNumber > LastLevel()) PlayerPrefs::SetInt(stored_keys::kLastLevel, levelNumber);
    PlayerPrefs::Save();
}

int MapProgress::LastLevel() { return PlayerPrefs::GetInt(stored_keys::kLastLevel, 0); }

}  // namespace tt
