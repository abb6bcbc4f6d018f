#pragma once

#include <string>

namespace tt {

// Values that the screens hand to each other.
struct CrosssceneData {
    // The 1-based number of the level chosen to play; a first win stores its stars.
    static inline int CurrentSelectedLevel = 0;
    // Open the next level's start as soon as the map shows.
    static inline bool OpenNextLevel = false;
    // Levels on the map.
    static inline int TotalLevels = 0;
    static inline bool Win = false;
    static inline int PassLevelCounter = 0;
    static inline std::string SelectedLanguage;
};

}  // namespace tt
