#pragma once

#include <vector>

#include "board/covering_relation.hpp"
#include "board/tile_properties.hpp"
#include "common/tile_types.hpp"
#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/random.hpp"

namespace tt {

class GameObject;
class Tile;
class Transform;

// The board controller of the level being played: the list of the board's tiles, the undo
// records and the take counter, the operations that refresh, block and release taps, and the
// board side of the boosters (undo, shuffle, take-back, remove-one-type, bomb), the paid
// continue and the final clearing. One object of the game scene; `board` is pointed at each new
// level (StartLevel).
class AllTileController : public Component {
public:
    static inline Ref<AllTileController> instance;

    // Tiles returned from the tray lie on a strip under the board, seven to a row, at world
    // (xValue * column + kStripX, yValue * row + kStripY, kStripRowDepth * row). These are world
    // positions for the game's camera, which shows the board around the origin.
    static constexpr int kStripColumns = 7;
    static constexpr float kStripX = -3.3f;
    static constexpr float kStripY = -4.4f;
    static constexpr float kStripRowDepth = -0.02f;

    // The board list: the tile container's children at the last rebuild, minus every tile that
    // has been matched, merged or removed since. A tile taken into the tray stays until the next
    // rebuild.
    std::vector<Ref<Tile>> tiles_on_board;
    int total_tiles_on_board = 0;
    // The level's board; its first child is the tile container.
    Ref<Transform> board;
    // One record per take still undoable, oldest first.
    std::vector<TileProperties> UndoTileList;
    // Count of takes (gold tiles included), lowered by undo and by dropped records.
    int moveID = 0;
    // Every tile taken back out of the tray in this level, in order; their count places the next
    // one on the return strip.
    std::vector<Ref<GameObject>> returnTilesUsingBoosters;
    // Draws the shuffle.
    SeededRandom rng{0};
    // Work lists of the shuffle: the positions, and the tiles that exchange them.
    std::vector<Vec3> tilePositions;
    std::vector<Ref<Tile>> tempList;
    // Column and row spacing of the return strip; the level sets them (StartLevel).
    float xValue = 1.1f;
    float yValue = 0.1f;
    // What lies over each tile of the level, kept between refreshes; every tile's covering test
    // reads it.
    CoveringRelation covering;

    void Awake() override;

    // A new level's board takes the controller over: its lists and the covering relation start
    // empty and the take counter at 0.
    void StartLevel(Transform& levelBoard, float columnSpacing, float rowSpacing);

    // The tile container (the board's first child), or nullptr while no board is set.
    Transform* TileContainer() const;

    // Rebuilds the board list from the container's children, in child order.
    void FindTotalTilesOnBoard();
    // The board-wide covering refresh.
    void FindTilesOverEachTile();
    // Enables every tap collider of the board list; refreshes 0.1 s later.
    void EnableTileForClickable();
    // After 0.001 s: only tiles whose face is on the "Tutorial" sorting layer take taps.
    void JustEnableTutorialTile();
    // Dims the board; active = true blocks every tap, false releases them.
    void AllTileDeactivate(bool active);
    // Rebuild and refresh, for a restarted level.
    void CallOnlyForRestartLevel();

    // Takes a tile out of the board list (matched, merged, gold or removed).
    void RemoveFromBoard(const Tile& tile);

    // Undo: the newest take still recorded goes back to its board position at scale 1 over
    // 0.15 s; the tray re-packs, the board refreshes 0.3 s later and the booster is spent.
    void Undo_last_move();

    // Shuffle: the board's tiles but bubble, empty and stone ones exchange their positions (depth
    // included) at random. A board with none of them spends nothing.
    void ShuffleAllTile();
    // After 0.1 s one tile a frame moves to its new position over 0.3 s (out-back); the board
    // refreshes 0.2 s after the last has started and the booster is spent.
    Coroutine WaitForShuffleAllTiles();

    // Take-back: up to three tray tiles go back to the return strip and can be taken again.
    void SelectHintBooster2();
    // With `noOfTiles` tiles in the tray: one, slot 0; two, slots 0 and 1; more, the last three,
    // last first.
    std::vector<Ref<Tile>> ReturnListOfTileUsingHintTile(int noOfTiles) const;
    // Returns the tiles to the strip, tappable, and spends the booster.
    void ApplyBoosterEffect(const std::vector<Ref<Tile>>& tiles);

    // After the player paid to go on with a full tray: the last three tray tiles, last first, go
    // back to the return strip, tappable. No booster is spent.
    void continueGameClick();

    // The next tap on a free normal-like tile removes its face from board and tray.
    void SelectOneTileRemoveBooster();
    // Bomb: every group of equal tray tiles is completed to three with board tiles and they all
    // go. When any group cannot be completed nothing is removed.
    void SelectBombBooster();
    void BombBoosterEffect(const std::vector<Ref<Tile>>& tiles);
    // The board tiles (in board-list order, tray tiles left out) of `face` that can make up a
    // tray group of type `type`: only a normal group has any, and normal, bubble and mystery
    // tiles make it up.
    std::vector<Ref<Tile>> FindPerticularTilesOnBoard(TileName face, TileType type) const;

    // Final clearing: every tile of the board list shakes and explodes.
    void SolveRemainTiles();

    // Opens the in-level settings popup.
    void PauseButtton();

    // End of undo, shuffle and take-back: spends the booster being carried out (none for a
    // lesson's free use), makes the three booster buttons pressable again and lets the counters
    // redraw.
    void BoosterUseDone();

private:
    // Places `tile` on the return strip as returned tile number `k` of the level, under the tile
    // container with the world position and size it has.
    void ReturnToStrip(Tile& tile, int k);
    // Takes tray tiles back onto the board: strip, tappable, listed; then rebuild and refresh.
    void ReturnFromTray(const std::vector<Ref<Tile>>& tiles);
};

}  // namespace tt
