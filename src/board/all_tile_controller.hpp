#pragma once

#include <vector>

#include "board/tile_properties.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Tile;
class Transform;

// The board controller of the level being played: the list of the board's tiles, the undo
// records and the take counter, and the operations that refresh, block and release taps. One
// object of the game scene; `board` is pointed at each new level.
class AllTileController : public Component {
public:
    static inline Ref<AllTileController> instance;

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

    void Awake() override { instance = this; }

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
};

}  // namespace tt
