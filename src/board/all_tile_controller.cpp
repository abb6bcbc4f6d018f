/*
 * Keeps the list of board tiles in step with the scene tree and moves tiles between board, tray
 * and return strip for the boosters. Most operations share one path: reparent or hide tiles,
 * rebuild tiles_on_board from the container's children, let the tray re-pack, then run the
 * covering refresh, often through a delayed Invoke so that moving tiles have time to travel.
 * StartLevel has to point `board` at a level first, since without it TileContainer gives null and
 * there is nothing to work on. Undo, shuffle and take-back end in BoosterUseDone, which relies on
 * the manager's `booster` field still naming the booster in progress.
 */
#include "board/all_tile_controller.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "board/booster_counter.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/easing.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"

namespace tt {
namespace {

constexpr float kUndoSeconds = 0.15f;
constexpr float kUndoRefreshDelay = 0.3f;
constexpr float kShuffleStartDelay = 0.1f;
constexpr float kShuffleMoveSeconds = 0.3f;
constexpr float kShuffleTileGap = 0.002f;
constexpr float kShuffleRefreshDelay = 0.2f;
constexpr float kReturnSeconds = 0.1f;
constexpr float kReturnRefreshDelay = 0.1f;
constexpr int kTakeBackTiles = 3;
constexpr int kGroupSize = 3;
constexpr float kClearShakeSeconds = 0.4f;
constexpr float kClearShakeStrength = 0.1f;
constexpr int kClearShakeVibrato = 1;
constexpr float kClearShakeRandomness = 90;
constexpr const char* kIngameSettingPopup = "UI/Popup/IngameSettingPopup";

// Null both for a null transform and for an object without a Tile, so callers need a single test.
Tile* TileOf(const Transform* t) { return t ? t->gameObject().GetComponent<Tile>() : nullptr; }

// The holder's child order is the tray's slot order, which the take-back and the bomb depend on.
Transform* TrayHolder() {
    const auto* gm = GameManager::instance.Get();
    return gm && gm->bottomTileHolder ? &gm->bottomTileHolder->transform() : nullptr;
}

void MakePressable(const Ref<BoosterCounter>& counter) {
    if (!counter) return;
    if (auto* button = counter->GetComponent<Button>()) button->interactable = true;
}

}  // namespace

void AllTileController::Awake() {
    instance = this;
    // Drawn from the process-wide generator, so a run started with a fixed seed shuffles alike.
    rng = SeededRandom(static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max())));
}

// Drops everything tied to the previous level. returnTilesUsingBoosters has to be emptied too: its
// size numbers the next strip place, and a leftover of 3 would start the new level's strip at
// column 3. The tile list stays empty until FindTotalTilesOnBoard runs.
void AllTileController::StartLevel(Transform& levelBoard, float columnSpacing, float rowSpacing) {
    board = &levelBoard;
    tiles_on_board.clear();
    total_tiles_on_board = 0;
    UndoTileList.clear();
    moveID = 0;
    returnTilesUsingBoosters.clear();
    tilePositions.clear();
    tempList.clear();
    xValue = columnSpacing;
    yValue = rowSpacing;
    covering.Clear();
}

Transform* AllTileController::TileContainer() const {
    if (!board || board->childCount() == 0) return nullptr;
    return board->GetChild(0);
}

void AllTileController::FindTotalTilesOnBoard() {
    tiles_on_board.clear();
    total_tiles_on_board = 0;
    Transform* container = TileContainer();
    if (!container) return;
    // Counts every child, so it exceeds the list's size when a child is not a tile.
    // RemoveFromBoard leaves it as it is, which makes it the count at the last rebuild.
    total_tiles_on_board = container->childCount();
    auto* tray = MatchObject::instance.Get();
    for (Transform* child : container->children()) {
        if (tray) tray->canDestroyObjectAtReload.push_back(&child->gameObject());
        if (Tile* tile = child->gameObject().GetComponent<Tile>())
            tiles_on_board.push_back(tile);
        else
            Log::Error("tile container: child '", child->gameObject().name, "' is not a tile");
    }
}

void AllTileController::FindTilesOverEachTile() {
    // The loop walks a copy, so coroutines or turns started here may change tiles_on_board without
    // invalidating the iteration.
    for (const Ref<Tile>& tile : std::vector<Ref<Tile>>(tiles_on_board)) {
        if (!tile) continue;
        if (tile->gameObject().activeInHierarchy()) tile->StartCoroutine(tile->FindTileOverMe_2());
        // Looks at the number of entries, not at whether they still point to anything. That is why
        // the empty references set by AllTileDeactivate hold a tile face down.
        if (tile->tiles_over_me.empty() && !tile->face_up) tile->Turn_this_tile();
    }
}

void AllTileController::EnableTileForClickable() {
    for (const Ref<Tile>& tile : tiles_on_board)
        if (tile)
            if (Collider2D* collider = tile->TapCollider()) collider->SetEnabled(true);
    Invoke("FindTilesOverEachTile", [this] { FindTilesOverEachTile(); }, 0.1f);
}

void AllTileController::JustEnableTutorialTile() {
    Invoke(
        "JustEnableTutorialTile",
        [this] {
            for (const Ref<Tile>& tile : tiles_on_board) {
                if (!tile) continue;
                Collider2D* collider = tile->TapCollider();
                if (!collider) continue;
                // Also switches off tiles that have no face renderer. EnableTileForClickable turns
                // all the listed colliders on again.
                collider->SetEnabled(tile->TileFaceView && tile->TileFaceView->sortingLayerName == "Tutorial");
            }
        },
        0.001f);
}

// The dim colour and face_up = false are applied for both values of `active`. With false the
// covering lists are emptied as well, so the next refresh finds free tiles face down with nothing
// over them and turns them up again.
void AllTileController::AllTileDeactivate(bool active) {
    FindTotalTilesOnBoard();
    const auto* gm = GameManager::instance.Get();
    for (const Ref<Tile>& tile : tiles_on_board) {
        if (!tile || !tile->gameObject().activeInHierarchy()) continue;
        if (tile->TileFaceView && gm) tile->TileFaceView->color = gm->tileDeactiveColor;
        tile->face_up = false;
        // Two empty entries keep the board-wide refresh from turning a blocked tile face up.
        tile->tiles_over_me.assign(active ? 2 : 0, Ref<Transform>());
        tile->isClickable = !active;
    }
}

// The rebuild has to come first, because the refresh only visits tiles that are in the list.
void AllTileController::CallOnlyForRestartLevel() {
    FindTotalTilesOnBoard();
    FindTilesOverEachTile();
}

void AllTileController::RemoveFromBoard(const Tile& tile) {
    // Ref holds a non-const pointer, hence the cast; the tile is only compared, not changed.
    const Ref<Tile> ref(const_cast<Tile*>(&tile));
    tiles_on_board.erase(std::remove(tiles_on_board.begin(), tiles_on_board.end(), ref), tiles_on_board.end());
}

void AllTileController::Undo_last_move() {
    if (!UndoTileList.empty() && moveID > 0) {
        // A copy, because the record is popped from the list further down.
        const TileProperties record = UndoTileList.back();
        Transform* container = TileContainer();
        if (GameObject* object = record.tileObject.Get(); object && container) {
            Transform& t = object->transform();
            // The recorded position is local to the tile container, so it is only right once the
            // tile is a child of that container again, which SetParent sees to below.
            DOLocalMove(t, record.Position, kUndoSeconds);
            Tile* tile = object->GetComponent<Tile>();
            if (tile) tile->isClickable = true;
            t.SetParent(container);
            DOScale(t, 1.0f, kUndoSeconds);
            if (tile) {
                if (Collider2D* collider = tile->TapCollider()) collider->SetEnabled(true);
                // A rebuild while the tile waited in the tray dropped it from the list; back on the
                // board it must count again, or the board could be taken for empty with it still there.
                const Ref<Tile> ref(tile);
                if (std::find(tiles_on_board.begin(), tiles_on_board.end(), ref) == tiles_on_board.end())
                    tiles_on_board.push_back(ref);
            }
        }
        // The record goes even when its tile no longer exists; otherwise a dead record would block
        // the older ones behind it.
        UndoTileList.pop_back();
        moveID -= 1;
    }
    if (auto* tray = MatchObject::instance.Get()) tray->RefreshBottomTileList();
    // The 0.3 s delay is twice the 0.15 s move, so the tile lies at rest when the covering is
    // tested.
    Invoke("FindTilesOverEachTile", [this] { FindTilesOverEachTile(); }, kUndoRefreshDelay);
    // Reached with no record too, so a caller that must not spend a booster for nothing has to
    // check UndoTileList first, as BoosterCounter::ClickDone does.
    BoosterUseDone();
}

void AllTileController::ShuffleAllTile() {
    tilePositions.clear();
    tempList.clear();
    if (Transform* container = TileContainer())
        for (Transform* child : container->children()) {
            Tile* tile = TileOf(child);
            if (tile && tile->tileType != TileType::bubble && tile->tileType != TileType::empty &&
                tile->tileType != TileType::stone)
                tempList.push_back(tile);
        }
    if (tempList.empty()) return;
    // Positions are stored in the order before the swaps. Afterwards tempList[i] is the tile that
    // moves to tilePositions[i], so the two lists must keep the same length.
    for (const Ref<Tile>& tile : tempList) tilePositions.push_back(tile->transform().position());
    // Fisher-Yates: each k from the end swaps with a random index from 0 to k, k itself included
    // so that a tile may keep its place. With 3 tiles, k = 2 has three choices and k = 1 has two,
    // giving each of the 6 orders once.
    for (int k = static_cast<int>(tempList.size()) - 1; k >= 1; --k) {
        const int r = rng.Next(0, k + 1);
        std::swap(tempList[static_cast<std::size_t>(r)], tempList[static_cast<std::size_t>(k)]);
    }
    StartCoroutine(WaitForShuffleAllTiles());
}

Coroutine AllTileController::WaitForShuffleAllTiles() {
    co_await WaitForSeconds(kShuffleStartDelay);
    // Both sizes are read again on each pass, since StartLevel may empty the lists while the
    // coroutine is suspended.
    for (std::size_t i = 0; i < tempList.size() && i < tilePositions.size(); ++i) {
        // Taps go on during the shuffle: a tile taken meanwhile stays in the tray.
        if (const Tile* tile = tempList[i].Get(); tile && tile->transform().parent() == TileContainer())
            DOMove(tile->transform(), tilePositions[i], kShuffleMoveSeconds).SetEase(Ease::OutBack);
        // The gap is shorter than a usual frame, so in practice the next tile starts on the next
        // frame.
        co_await WaitForSeconds(kShuffleTileGap);
    }
    Invoke("FindTilesOverEachTile", [this] { FindTilesOverEachTile(); }, kShuffleRefreshDelay);
    // Called after the loop and not in ShuffleAllTile, so the booster buttons are not released
    // before the last tile has started.
    BoosterUseDone();
}

void AllTileController::SelectHintBooster2() {
    const Transform* holder = TrayHolder();
    // Leaves before ApplyBoosterEffect, so an empty tray costs no booster.
    if (!holder || holder->childCount() == 0) return;
    ApplyBoosterEffect(ReturnListOfTileUsingHintTile(holder->childCount()));
}

std::vector<Ref<Tile>> AllTileController::ReturnListOfTileUsingHintTile(int noOfTiles) const {
    std::vector<Ref<Tile>> tiles;
    const Transform* holder = TrayHolder();
    if (!holder) return tiles;
    // Limits the request to the tiles really in the tray, so that GetChild gets no index past the
    // end.
    const int n = std::min(noOfTiles, holder->childCount());
    if (n <= 0) return tiles;
    if (n < kTakeBackTiles) {
        for (int i = 0; i < n; ++i)
            if (Tile* tile = TileOf(holder->GetChild(i))) tiles.push_back(tile);
    } else {
        // With 5 tiles this reads slots 4, 3 and 2. Since n is at least 3 here, the index cannot
        // fall below 0. The order matters: it decides the order of the places on the strip.
        for (int i = n - 1; i >= n - kTakeBackTiles; --i)
            if (Tile* tile = TileOf(holder->GetChild(i))) tiles.push_back(tile);
    }
    return tiles;
}

void AllTileController::ApplyBoosterEffect(const std::vector<Ref<Tile>>& tiles) {
    ReturnFromTray(tiles);
    BoosterUseDone();
}

void AllTileController::continueGameClick() {
    const Transform* holder = TrayHolder();
    if (!holder || holder->childCount() == 0) return;
    const int n = holder->childCount();
    std::vector<Ref<Tile>> tiles;
    // Unlike the take-back booster, this goes from the last slot down for short trays too: with 2
    // tiles it takes slots 1 and 0. The max keeps the index from going negative.
    for (int i = n - 1; i >= std::max(0, n - kTakeBackTiles); --i)
        if (Tile* tile = TileOf(holder->GetChild(i))) tiles.push_back(tile);
    ReturnFromTray(tiles);
}

// For k = 9 the column is 2 and the row 1. With the default spacing of 1.1 and 0.1 the target is x
// = 2.2 - 3.3 = -1.1, y = 0.1 - 4.4 = -4.3 and z = -0.02.
void AllTileController::ReturnToStrip(Tile& tile, int k) {
    const int column = k % kStripColumns;
    const int row = k / kStripColumns;
    const Vec3 target{xValue * static_cast<float>(column) + kStripX, yValue * static_cast<float>(row) + kStripY,
                      kStripRowDepth * static_cast<float>(row)};
    DOMove(tile.transform(), target, kReturnSeconds);
    // Keeps its world position and size: a returned tile stays at the tray's scale.
    tile.transform().SetParent(TileContainer());
    if (Collider2D* collider = tile.TapCollider()) collider->SetEnabled(true);
}

void AllTileController::ReturnFromTray(const std::vector<Ref<Tile>>& tiles) {
    if (!TileContainer()) return;
    // Numbers continue after the tiles returned earlier in the level: with 3 already returned, the
    // next three get 3, 4 and 5. Read once before the loops, because the second one makes the list
    // grow.
    const int returned = static_cast<int>(returnTilesUsingBoosters.size());
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (Tile* tile = tiles[i].Get()) ReturnToStrip(*tile, returned + static_cast<int>(i));
    for (const Ref<Tile>& tile : tiles) {
        if (!tile) continue;
        tile->this_is_a_bottom_tile = false;
        tile->isClickable = true;
        returnTilesUsingBoosters.push_back(&tile->gameObject());
    }
    // Has to follow the reparenting in ReturnToStrip, since the rebuild lists only children of the
    // container; the returned tiles then take part in the delayed refresh.
    FindTotalTilesOnBoard();
    if (auto* tray = MatchObject::instance.Get()) tray->RefreshBottomTileList();
    Invoke("FindTilesOverEachTile", [this] { FindTilesOverEachTile(); }, kReturnRefreshDelay);
}

void AllTileController::SelectOneTileRemoveBooster() {
    // Only arms the mode; no tile is touched here.
    if (auto* gm = GameManager::instance.Get()) gm->selectedBoosterType = Boosters::RemoveOneType;
}

// Works in two phases: it first collects the tiles of all groups and only then removes them. That
// lets a group that cannot be completed end the call with board and tray unchanged.
void AllTileController::SelectBombBooster() {
    const Transform* holder = TrayHolder();
    if (!holder) return;
    std::vector<Ref<Tile>> collected;
    const int n = holder->childCount();
    for (int i = 0; i < n;) {
        Tile* first = TileOf(holder->GetChild(i));
        if (!first) {
            ++i;
            continue;
        }
        // A group is a run of neighbouring slots with the same face and type, so equal tiles that
        // are apart in the tray count as separate groups.
        int size = 1;
        while (i + size < n) {
            const Tile* next = TileOf(holder->GetChild(i + size));
            if (!next || next->tileName != first->tileName || next->tileType != first->tileType) break;
            ++size;
        }
        for (int j = i; j < i + size; ++j) collected.push_back(TileOf(holder->GetChild(j)));
        // For a tray of A A B, group A lacks 1 and group B lacks 2, so three board tiles join the
        // three tray tiles. A run of three or more lacks nothing and takes none from the board.
        int missing = kGroupSize - size;
        for (const Ref<Tile>& candidate : FindPerticularTilesOnBoard(first->tileName, first->tileType)) {
            if (missing <= 0) break;
            // Two groups of one face draw on the same board tiles; each tile goes once.
            if (std::find(collected.begin(), collected.end(), candidate) != collected.end()) continue;
            collected.push_back(candidate);
            --missing;
        }
        // A short group that is not of normal type ends here as well, because the search offers no
        // board tiles for it.
        if (missing > 0) return;
        i += size;
    }
    BombBoosterEffect(collected);
}

void AllTileController::BombBoosterEffect(const std::vector<Ref<Tile>>& tiles) {
    auto* tray = MatchObject::instance.Get();
    const Transform* holder = TrayHolder();
    for (const Ref<Tile>& tile : tiles) {
        if (!tile) continue;
        Transform& t = tile->transform();
        Transform* parent = t.parent();
        Transform* grandparent = parent ? parent->parent() : nullptr;
        const bool inTray = parent && parent == holder;
        // Lifts the tile out of the holder or the container, so that it no longer counts as a
        // child of either. A tray tile goes to the holder's parent; a board tile goes two levels
        // up, past the board. The rebuild below would otherwise list the hidden tile again.
        t.SetParent(inTray ? grandparent : (grandparent ? grandparent->parent() : nullptr));
        tile->gameObject().SetActive(false);
        // A removed tile can no longer be undone: its record would bring back a hidden tile.
        if (tray) tray->ResetUndoList(tile->gameObject());
    }
    FindTotalTilesOnBoard();
    FindTilesOverEachTile();
    if (tray) tray->RefreshBottomTileList();
}

std::vector<Ref<Tile>> AllTileController::FindPerticularTilesOnBoard(TileName face, TileType type) const {
    std::vector<Ref<Tile>> found;
    if (type != TileType::normal) return found;
    const Transform* container = TileContainer();
    for (const Ref<Tile>& tile : tiles_on_board) {
        // The parent test is needed because a taken tile stays listed until the next rebuild, and
        // it would otherwise be offered to complete its own group.
        if (!tile || tile->tileName != face || tile->transform().parent() != container) continue;
        // An empty tile is blank: the face in its data is not its own, so it cannot stand in for
        // one, and taking it would break the threes that empty tiles come in.
        if (tile->tileType == TileType::normal || tile->tileType == TileType::bubble ||
            tile->tileType == TileType::question)
            found.push_back(tile);
    }
    return found;
}

void AllTileController::SolveRemainTiles() {
    const auto* tray = MatchObject::instance.Get();
    const Prefab explosion = tray ? tray->ExplosionDestroy : Prefab();
    for (const Ref<Tile>& tile : tiles_on_board) {
        if (!tile) continue;
        Ref<Transform> shaking(tile->transform());
        // One flag per tile, held by a shared pointer because every callback has its own copy of
        // the captures. The scale shake starts a new position shake on each update, so many
        // completions follow; the flag lets only the first hide the tile and spawn the explosion.
        auto exploded = std::make_shared<bool>(false);
        Tween& scaleShake = DOShakeScale(tile->transform(), kClearShakeSeconds, kClearShakeStrength,
                                         kClearShakeVibrato, kClearShakeRandomness, true);
        scaleShake.OnUpdate([shaking, exploded, explosion] {
            // The tile may be destroyed while its tweens still run, so the reference is tested
            // before each use.
            if (!shaking) return;
            DOShakePosition(*shaking, kClearShakeSeconds, kClearShakeStrength, kClearShakeVibrato,
                            kClearShakeRandomness, false, true)
                .OnComplete([shaking, exploded, explosion] {
                    if (*exploded || !shaking) return;
                    *exploded = true;
                    shaking->gameObject().SetActive(false);
                    if (explosion) Instantiate(explosion, shaking->position());
                });
        });
    }
}

void AllTileController::PauseButtton() { CanvasManager::Push(kIngameSettingPopup); }

void AllTileController::BoosterUseDone() {
    auto* gm = GameManager::instance.Get();
    GameData* data = GameData::Instance();
    if (gm && data) {
        // The type was stored by BoosterCounter::ClickDone before the operation began. With NONE
        // no count changes, yet the buttons are still released and the counters redrawn.
        switch (gm->booster) {
            case BOOSTER_TYPE::SHUFFLE_BOOSTER: data->SetNumberOfShuffleBooster(data->NumberOfShuffleBooster() - 1); break;
            case BOOSTER_TYPE::UNDO_BOOSTER: data->SetNumberOfUndoBooster(data->NumberOfUndoBooster() - 1); break;
            case BOOSTER_TYPE::HINT_BOOSTER: data->SetNumberOfSHintBooster(data->NumberOfSHintBooster() - 1); break;
            case BOOSTER_TYPE::NONE: break;
        }
    }
    if (gm) {
        MakePressable(gm->undo_Booster);
        MakePressable(gm->shuffle_Booster);
        MakePressable(gm->hint_Booster);
        // Cleared only after the switch has read it. If it stayed set, the next press on the same
        // counter would count as a cancel.
        gm->booster = BOOSTER_TYPE::NONE;
    }
    // Comes last, so that listeners read the lowered count.
    GameData::OnNumBoosterChanged.Invoke();
}

}  // namespace tt
