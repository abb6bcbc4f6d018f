#pragma once

#include "board/level_file.hpp"
#include "board/tutorial_state.hpp"
#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"

namespace tt {

// The per-level component on a level's board object; its first child is the tile container.
// Only a Normal level is won by emptying board and tray.
//
// The scene has one board controller: when a board is created it takes the controller over (the
// controller's board, its per-level lists and take counter start afresh, the return strip's
// spacing comes from here), and when it is first shown it prepares itself.
class Levels : public Component {
public:
    // The newest board.
    static inline Ref<Levels> instance;
    // The face the hat gives to the board's first three faces.
    static constexpr TileName kHatFace = TileNameFromNumber(18);
    static constexpr float kHatDelay = 1.0f;

    LevelType levelType = LevelType::Normal;
    // Column and row spacing of tiles returned from the tray, handed to the board controller.
    float xValue = 1.1f;
    float yValue = 0.1f;

    void Awake() override;
    void Start() override { PrepareTileItemOnBoard(); }

    // First showing of the board. The lesson overlay only exists once the lesson check has run,
    // after the board has flown in, so no lesson is running yet when a board is first shown.
    void PrepareTileItemOnBoard() { PrepareTileItemOnBoard(TutorialState::None); }
    // With `lessonState` the state of the lesson overlay: a lesson of this level that is not done
    // yet lets only its tiles take taps; otherwise the board list is rebuilt, an armed hat is
    // applied a second later and the armed pre-level booster buttons are shown.
    void PrepareTileItemOnBoard(TutorialState lessonState);
    // The board-wide covering refresh.
    void FindTilesOverEachTile();
    // After kHatDelay: every tile of the board's first three faces (board order, magic tiles
    // counted but left as they are) shows kHatFace; then the hat mode ends. A board with fewer
    // faces has them all converted.
    Coroutine HatBoosterEffect();
};

}  // namespace tt
