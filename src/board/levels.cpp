/*
 * Connects a board object to the scene's single AllTileController. Awake hands over the board's
 * transform and spacing, so the controller is on this board before Start prepares it. Preparing
 * rebuilds the controller's tile list first, then either restricts taps to lesson tiles or applies
 * the armed boosters; the hat finishes later in a coroutine that works on that same list.
 */
#include "board/levels.hpp"

#include <algorithm>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/tile.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"

namespace tt {
namespace {

constexpr std::size_t kHatFaces = 3;

void Show(const Ref<GameObject>& button, bool shown) {
    if (button) button->SetActive(shown);
}

}  // namespace

void Levels::Awake() {
    instance = this;
    if (auto* atc = AllTileController::instance.Get()) atc->StartLevel(transform(), xValue, yValue);
}

void Levels::PrepareTileItemOnBoard(TutorialState lessonState) {
    auto* atc = AllTileController::instance.Get();
    auto* gm = GameManager::instance.Get();
    const auto* lm = LevelManager::Instance.Get();
    const GameData* data = GameData::Instance();
    // Missing game data counts as a lesson not yet done, so the lesson runs.
    const bool lessonRunning = lm && lm->IsCurrentLevelHasTutorial() && lessonState != TutorialState::None &&
                               !(data && data->IsDoneTutorialState(lessonState));
    if (lessonRunning) {
        if (atc) {
            atc->FindTotalTilesOnBoard();
            atc->JustEnableTutorialTile();
        }
    } else {
        if (atc) atc->FindTotalTilesOnBoard();
        if (gm && gm->selectedBoosterType != Boosters::None) StartCoroutine(HatBoosterEffect());
        if (gm) {
            Show(gm->oneTypeRemoveBoosterBtn, gm->oneTypeRemoveBoosterActive);
            Show(gm->bombBoosterBtn, gm->bombBoosterActive);
        }
    }
    if (atc) atc->returnTilesUsingBoosters.clear();
}

void Levels::FindTilesOverEachTile() {
    if (auto* atc = AllTileController::instance.Get()) atc->FindTilesOverEachTile();
}

Coroutine Levels::HatBoosterEffect() {
    co_await WaitForSeconds(kHatDelay);
    if (auto* atc = AllTileController::instance.Get()) {
        // Faces are picked after the wait, from the board as it is then. Tiles with faces 5, 2, 5,
        // 9, 4 give 5, 2 and 9.
        std::vector<TileName> faces;
        for (const Ref<Tile>& tile : atc->tiles_on_board)
            if (tile && std::find(faces.begin(), faces.end(), tile->tileName) == faces.end())
                faces.push_back(tile->tileName);
        // Without the min, resize would pad a shorter list with default faces.
        faces.resize(std::min(faces.size(), kHatFaces));
        for (const Ref<Tile>& tile : atc->tiles_on_board) {
            if (!tile || tile->tileType == TileType::magic) continue;
            if (std::find(faces.begin(), faces.end(), tile->tileName) == faces.end()) continue;
            tile->tileName = kHatFace;
            tile->AssignTileSprite();
        }
    }
    // Outside the controller test, so the hat mode ends even when nothing was converted.
    if (auto* gm = GameManager::instance.Get()) gm->selectedBoosterType = Boosters::None;
}

}  // namespace tt
