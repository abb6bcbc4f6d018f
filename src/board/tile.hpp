#pragma once

#include <vector>

#include "common/tile_types.hpp"
#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace tt {

class AllTileController;
class Collider2D;
class GameObject;
class MatchObject;
class SpriteRenderer;
class Transform;

// One picture tile of a level board. The object tree it relies on (built by BuildTile):
//   root: Tile, TileTrigger, BoxCollider2D (the tap collider)
//     child 0: visual root
//       child 0: face SpriteRenderer (TileFaceView)
//       child 1: bubble overlay (bubbleOfTile)
//     probe points (overlap_small), the optional tutorial marker
// A tile lives under the board's tile container, then in the tray (or the coin holder for gold
// tiles), and ends deactivated when matched or removed.
class Tile : public Component {
public:
    // Tray slot i is the local position (xPos + xOffset * i, yPos, zPos) under the tray holder.
    static constexpr float xPos = -4.02f;
    static constexpr float yPos = 0.0f;
    static constexpr float zPos = -4.94089f;
    static constexpr float xOffset = 1.34f;
    static Vec3 TraySlot(int index) { return {xPos + xOffset * static_cast<float>(index), yPos, zPos}; }

    Ref<AllTileController> allTileController;
    TileType tileType = TileType::normal;
    Ref<SpriteRenderer> TileFaceView;
    Ref<GameObject> bubbleOfTile;
    // Probe circle radii of the covering test, in world units.
    float big_radius = 0;
    float small_radius = 0;
    std::vector<Ref<Transform>> overlap_small;
    int layerNo = 0;
    // Computed by the covering test; nothing reads it.
    bool this_is_a_bottom_tile = false;
    // The tiles found over this one by the last covering test.
    std::vector<Ref<Transform>> tiles_over_me;
    bool face_up = false;
    WeaponType weapon_type = WeaponType::none;
    WeaponLevel weapon_level = WeaponLevel::level_1;
    TileName tileName = TileNameFromNumber(1);
    GoldValue goldValue = GoldValue::None;
    // Face colour of an uncovered tile on the board.
    Color col = Color::White();
    Color bubbleCol = Color::White();
    bool isClickable = true;
    Prefab bubbleParticle;
    Ref<GameObject> tutorialObject;
    // Bubble and empty tiles beside this one (same row or column, same layer) that react when it
    // is taken; nearestObjs_1 holds the raw contacts that nearestTileFind filters into it.
    std::vector<Ref<GameObject>> nearestObjs;
    std::vector<Ref<GameObject>> nearestObjs_1;
    // Authoring face chooser, read only by assign().
    TileName_new tiel = TileName_new::None;

    void Awake() override;
    void Start() override;
    // The tap.
    void OnMouseDown() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // Face picture from type, face and gold value. A face outside the picture lists is reported
    // (tile and face named) and the picture stays as it is.
    void AssignTileSprite();
    // The special kinds share face name_110, so three of one kind match in the tray.
    void SetSpecialTileName();
    // The covering test: fills tiles_over_me and this_is_a_bottom_tile and recolours the face; a
    // tile whose tap is pending keeps what covered it at the tap.
    void FindTileOverMe();
    // Refreshes the neighbour list, waits 0.1 s of real time, then runs the covering test.
    Coroutine FindTileOverMe_2();
    // Free: nothing in tiles_over_me still lies on the board: each is gone, hidden, taken off the
    // board or already tapped.
    bool This_tile_is_free() const;
    // Refreshes the neighbour list and turns the face up when free.
    void Turn_this_tile();
    void ListOfNearestObjectAfterShuffle();
    // Waits 0.01 s of real time, then filters nearestObjs_1 into nearestObjs.
    Coroutine nearestTileFind();
    // Authoring: a normal or bubble tile shows tileSprites[tiel].
    void assign();

    // Tap routines, each started when the tap's grow tween ends.
    Coroutine TreatItLikeANormalTile();
    Coroutine TreatItLikeAHalfTile();
    Coroutine TreatItLikeMagicTile();
    Coroutine TreatItLikeQuestionTile();
    Coroutine TreatItLikeGoldTile();
    // The take: undo record, bubble and empty neighbours, tap collider off, into the tray.
    void TempCommonFunctionForClickOnAnyTile();
    // Sibling index, position and scale of tray slot `index`.
    void SetPositionInBottomBar(int index);
    // The last two empty tiles of the board list become copies of this tile.
    void ConvertEmptyTileToNormal();
    // The remove-one-type booster: every tile of this face leaves board and tray.
    void UsedOneTileRemoveBooster();
    // Drops this tile from the current tutorial step.
    void CheckAndRemoveItemFromTutorialList();

    // A bubble tile that turned normal: the overlay shrinks away over 0.4 s. A pop by a taken
    // neighbour also plays the sound and shows the burst.
    void PopBubble(bool withBurst);
    // Copies the face and picture of `source` onto this (empty) tile and makes it normal.
    void BecomeCopyOf(const Tile& source);
    // The tap collider of the root.
    Collider2D* TapCollider() const;
    // Tapped, and growing before it goes to the tray.
    bool tapPending() const { return m_tapPending; }

private:
    enum class Routine { Normal, Half, Magic, Question, Gold };
    void Grow(Routine routine);
    void StartRoutine(Routine routine);
    // Active and a child of the tile container: not removed or taken while the tap was pending.
    bool StillOnBoard() const;
    Coroutine TakeIntoTray(Routine routine);
    void PlaceInTray(int trayLength, bool halfTile);
    void HideTutorialMarker();
    bool AcceptsNeighbour(const Tile& other, bool directPath) const;
    // The bubble and empty tiles that a take of this tile into the tray turns normal, as the board
    // stands now.
    std::vector<Tile*> TilesWokenByTake() const;

    // A tap whose grow tween has not finished yet; further taps on it go to the tile beneath.
    bool m_tapPending = false;
    // The neighbour whose last tap will wake this bubble or empty tile as it is taken.
    Ref<Tile> m_wakenBy;
};

}  // namespace tt
