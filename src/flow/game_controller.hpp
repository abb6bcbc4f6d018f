#pragma once

#include <vector>

#include "flow/singleton.hpp"
#include "platform/event.hpp"
#include "platform/sprite.hpp"

namespace tt {

class GameController : public ManualSingleton<GameController> {
public:
    // Raised at the end of every level start; the booster buttons refresh their counts on it.
    static inline UiEvent<> OnGameStarted;

    bool IsUseTutorial = true;
};

// Pictures shared by the map's screens.
class GameReferences : public ManualSingleton<GameReferences> {
public:
    struct LevelUi {
        std::vector<SpritePtr> LevelStarSprites;
        // Backgrounds of the map's level buttons.
        std::vector<SpritePtr> LevelBgSprites;
    };
    LevelUi LevelUiRef;
};

}  // namespace tt
