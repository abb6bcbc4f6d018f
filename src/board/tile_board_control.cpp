/*
 * Passes each request from the game flow to whichever board object does the work: the tile
 * controller, the tray, the current level, a booster counter or the lesson overlay. It keeps no
 * state of its own. The singletons are looked up and null-checked on every call, so a call made
 * while one is absent skips that part or returns an empty or zero result. Switching tap areas back
 * on has a second stage, because a lesson on show must then take its hold on the board again.
 */
#include "board/tile_board_control.hpp"

#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/booster_counter.hpp"
#include "board/level_loader.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tutorial_manager.hpp"
#include "flow/game_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/world.hpp"

namespace tt {

const LevelHolder& TileBoardControl::LevelList() const { return LevelHolderAsset().holder; }

void TileBoardControl::BlockTaps(bool blocked) {
    if (auto* atc = AllTileController::instance.Get()) atc->AllTileDeactivate(blocked);
}

void TileBoardControl::FindCovering(GameObject& levelObject) {
    // The loop walks a copy of the list, so a change to tiles_on_board during FindTileOverMe
    // cannot invalidate the iteration. Null and inactive tiles are passed over.
    if (const auto* atc = AllTileController::instance.Get())
        for (const Ref<Tile>& tile : std::vector<Ref<Tile>>(atc->tiles_on_board))
            if (tile && tile->gameObject().activeInHierarchy()) tile->FindTileOverMe();
    if (auto* level = levelObject.GetComponent<Levels>()) level->FindTilesOverEachTile();
}

std::optional<LevelType> TileBoardControl::CurrentLevelType() const {
    if (const Levels* level = Levels::instance.Get()) return level->levelType;
    return std::nullopt;
}

std::optional<LevelType> TileBoardControl::LevelTypeOf(const GameObject& levelObject) const {
    if (const auto* level = levelObject.GetComponent<Levels>()) return level->levelType;
    return std::nullopt;
}

// Destroys the tray's disposable objects before clearing their list, then resets the matching
// state. The result is the number of entries in tiles_on_board, null ones included, or 0 without a
// controller; that list itself is left untouched.
int TileBoardControl::ResetTray() {
    if (auto* tray = MatchObject::instance.Get()) {
        for (const Ref<GameObject>& object : tray->canDestroyObjectAtReload)
            if (object) Destroy(*object);
        tray->canDestroyObjectAtReload.clear();
        tray->sameTileCount = 0;
        tray->canMatch = false;
        tray->lastSelectedTile = nullptr;
        tray->bottomCollectedTile.clear();
    }
    const auto* atc = AllTileController::instance.Get();
    return atc ? static_cast<int>(atc->tiles_on_board.size()) : 0;
}

void TileBoardControl::SetTapAreasEnabled(bool enabled) {
    const auto* atc = AllTileController::instance.Get();
    if (!atc) return;
    for (const Ref<Tile>& tile : atc->tiles_on_board)
        if (tile)
            if (Collider2D* collider = tile->TapCollider()) collider->SetEnabled(enabled);
    // Must follow the loop: the lesson switches off some of the colliders just enabled, and in the
    // reverse order the loop would undo that.
    if (enabled) TutorialManager::HoldBoardForLesson();
}

void TileBoardControl::ContinueAfterOutOfSpace() {
    if (auto* atc = AllTileController::instance.Get()) atc->continueGameClick();
}

void TileBoardControl::PrepareRestartedBoard() {
    auto* atc = AllTileController::instance.Get();
    if (!atc) return;
    atc->FindTotalTilesOnBoard();
    atc->FindTilesOverEachTile();
    atc->AllTileDeactivate(true);
}

void TileBoardControl::CheckLesson() { TutorialManager::CheckInGameTutorial(0); }

void TileBoardControl::RefreshBoosterButton(BOOSTER_TYPE booster) {
    const auto* gm = GameManager::instance.Get();
    if (!gm) return;
    BoosterCounter* counter = nullptr;
    switch (booster) {
        case BOOSTER_TYPE::HINT_BOOSTER: counter = gm->hint_Booster.Get(); break;
        case BOOSTER_TYPE::UNDO_BOOSTER: counter = gm->undo_Booster.Get(); break;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER: counter = gm->shuffle_Booster.Get(); break;
        case BOOSTER_TYPE::NONE: break;
    }
    if (counter) counter->UpdateAmount();
}

}  // namespace tt
