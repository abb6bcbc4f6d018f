#pragma once

#include <memory>
#include <string_view>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/ui/ui_event.hpp"

namespace tt {

class GameObject;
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

// The controller of the level in play: its index in the level list and the game state. It builds
// a level and flies its board in, and opens the result screens when the board reports an outcome.
class LevelManager : public Component {
public:
    // The first manager created; a later one removes its own object.
    static inline Ref<LevelManager> Instance;
    // Raised at the end of LoadLevel, once the state is Playing.
    static inline UiEvent<> OnEnterGame;

    // Resource paths of the result screens.
    static constexpr std::string_view kUIWinPopup = "UI/Popup/WinPopup";
    static constexpr std::string_view kUIOutOfSpacePopup = "UI/Popup/OutOfSpacePopup";

    // The level start: a new board appears off screen to the left, a little above its own place,
    // and grows to board scale; the tray waits at the same x, at its own height.
    static constexpr float kBoardStartX = -12;
    static constexpr float kBoardLift = 0.2f;
    static constexpr float kBoardScale = 1.45f;
    static constexpr float kTrayY = -5.98f;

    // 0-based index into the level list of the level being played.
    int levelNum = 1;
    std::shared_ptr<const LevelHolder> levelHolder;
    bool levelLoaded = false;

    GameState gameStatus() const { return GameStatus; }
    // Stores the state and writes its name to the development log, then opens what the state
    // calls for: the out-of-space screen at once, the win screen half a second after a Normal
    // level is won. Every assignment counts, also one that repeats the current state.
    void SetGameStatus(GameState value);

    // Builds level `num` (0-based) under the game manager's level board and starts it: the board
    // and the tray slide in while taps are blocked (1.4 s), the state becomes Playing at once. The list
    // comes from the "LevelHolder/LevelHolder" asset on first use. An index outside the list
    // throws std::out_of_range before anything is built; a level whose board was refused when the
    // content was read is reported and not started.
    void LoadLevel(int num);

    // The hasTutorial flag of the level list entry at levelNum; false while no list is loaded.
    bool IsCurrentLevelHasTutorial() const;

    void Awake() override;

private:
    // Blocks taps, settles the background, then slides board and tray in; once the board stands
    // still its covering is worked out and taps are released.
    Coroutine BoardEntry(Ref<GameObject> lvlObj);

    GameState GameStatus = GameState::Tutorial;
};

}  // namespace tt
