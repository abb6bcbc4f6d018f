#pragma once

#include <vector>

#include "common/tile_types.hpp"
#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace tt {

class GameObject;
class Tile;

// The seven-slot tray, on the tray holder object: the tray's order is the order of the holder's
// children. It finds where a taken tile goes, removes triples, merges halves, converts magic and
// mystery tiles, packs the tray and decides whether the level is won or out of space.
class MatchObject : public Component {
public:
    static inline Ref<MatchObject> instance;

    // Slot geometry, the same as Tile's.
    static constexpr float xPos = -4.02f;
    static constexpr float yPos = 0.0f;
    static constexpr float zPos = -4.94089f;
    static constexpr float xOffset = 1.34f;
    // Scale of a tile in the tray.
    static constexpr float kTrayScale = 1.7f;

    // The tile taken last (set by the tap routines).
    Ref<Tile> lastSelectedTile;
    // The tray in slot order, rebuilt from the holder's children at every refresh.
    std::vector<Ref<GameObject>> bottomCollectedTile;
    // Insertion search result: the new tile goes after this slot when canMatch is set.
    int sameTileCount = 0;
    bool canMatch = false;
    Prefab TileDestroy;
    Prefab ExplosionDestroy;
    Prefab MergeDestroy;
    // Every tile object listed on the board in this level, destroyed when the level is torn down.
    std::vector<Ref<GameObject>> canDestroyObjectAtReload;
    // Tiles removed by matches.
    int destroyCounter = 0;
    std::vector<Ref<GameObject>> tempSameTile;
    std::vector<Ref<GameObject>> TileForDestroy;
    std::vector<Ref<GameObject>> TileForMerge;
    std::vector<Ref<Tile>> sameTiles;
    // The avatar's idle loop has been started.
    bool animastart = false;

    void Awake() override { instance = this; }
    void Start() override;

    // Insertion searches for the tile in lastSelectedTile; bottomCollectedTile still holds the
    // tray as it was before the take.
    void GetTileIndex();
    void GetHalfTileIndex();
    void GetTileIndexForMagicTile();
    // Position in bottomCollectedTile, -1 if absent.
    int GetIndexOfGameobjectFromBottomCollectedTile(const GameObject& object) const;

    // Rebuild the tray list (faces shown white), then resolve.
    void RefreshBottomTileList();
    void RefreshBottomTileListAfterHalfTilePick();
    void RefreshBottomTileListAfterMagicTilePick();
    void RefreshBottomTileListAfterQuestionTilePick();

    // End conditions: OutOfSpace with seven tiles left, Win on an empty Normal level. A level
    // already won, lost or out of space is left as it is: with quick taps two resolutions can
    // finish on the same empty tray.
    void CheckWinAndLose();
    // The level is won, lost or out of space.
    bool GameEnded() const;
    // Drops the tile's undo records and renumbers the rest.
    void ResetUndoList(const GameObject& tile);
    // When every tile left on the board list is magic, they vanish; then the end conditions.
    void MagicTileRemove();

    // Resolution routines.
    Coroutine Match_and_Destroy();
    Coroutine Match_and_Merge();
    Coroutine Match_and_MagicTileConvert();
    Coroutine Match_and_Destroy_whileLevelOfMagic();
    Coroutine ConvertFromQuestionToNormal();
    // Keeps the count of `face` a multiple of three after a magic tile became one of them: the
    // first whole board tile of that face (else two halves) leaves the board.
    void ManageOtherTiles(TileName face);

private:
    Transform& Holder() const;
    void RebuildList();
    void TripleScan();
    void BottomTilesManage();
    void BottomTileManageWithMerge();
    void RePack();
    void AdvanceLesson();
    void nearestObjectConvert(Tile& tile);
    std::vector<Ref<Tile>> Compensation(TileName face) const;
    // The magic tile becomes a copy of `source`; false when it has nothing to copy.
    bool CopyIntoMagic(Tile& magic, const Tile& source);
    void RemoveFromList(const GameObject& object);

    // Held by each resolution routine while it runs. A full tray is out of space only once the
    // last routine running has resolved it: with quick taps a merge or a triple still waiting
    // would empty slots of the tray the player sees full for a moment.
    class Resolving {
    public:
        explicit Resolving(MatchObject& tray);
        ~Resolving();
        Resolving(const Resolving&) = delete;
        Resolving& operator=(const Resolving&) = delete;

    private:
        Ref<MatchObject> m_tray;
    };
    int m_resolving = 0;
};

}  // namespace tt
