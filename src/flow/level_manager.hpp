#pragma once

#include <memory>
#include <string_view>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

struct LevelHolder;

enum class GameState : int {
    Tutorial = 0,
    Prepare = 1,
    Playing = 2,
    OutOfSpace = 3,
    GameOver = 4,
    Win = 5,
    Pause = 6,
    Prefailed = 7,
    PreWinAnimation = 8,
    Shuffle = 9,
    Map = 10,
};
std::string_view ToString(GameState state);

// The controller of the level in play: its index in the level list and the game state.
class LevelManager : public Component {
public:
    // The first manager created; a later one removes its own object.
    static inline Ref<LevelManager> Instance;

    // 0-based index into the level list of the level being played.
    int levelNum = 1;
    std::shared_ptr<const LevelHolder> levelHolder;

    GameState gameStatus() const { return GameStatus; }
    // Stores the state and writes its name to the development log. Every assignment counts, also
    // one that repeats the current state: the per-state effects hang off this call.
    void SetGameStatus(GameState value);

    // The hasTutorial flag of the level list entry at levelNum; false while no list is loaded.
    bool IsCurrentLevelHasTutorial() const;

    void Awake() override;

private:
    GameState GameStatus = GameState::Tutorial;
};

}  // namespace tt
