#include "board/all_tile_controller.hpp"

#include <algorithm>

#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "flow/game_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"

namespace tt {

Transform* AllTileController::TileContainer() const {
    if (!board || board->childCount() == 0) return nullptr;
    return board->GetChild(0);
}

void AllTileController::FindTotalTilesOnBoard() {
    tiles_on_board.clear();
    total_tiles_on_board = 0;
    Transform* container = TileContainer();
    if (!container) return;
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
    for (const Ref<Tile>& tile : std::vector<Ref<Tile>>(tiles_on_board)) {
        if (!tile) continue;
        if (tile->gameObject().activeInHierarchy()) tile->StartCoroutine(tile->FindTileOverMe_2());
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
                collider->SetEnabled(tile->TileFaceView && tile->TileFaceView->sortingLayerName == "Tutorial");
            }
        },
        0.001f);
}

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

void AllTileController::CallOnlyForRestartLevel() {
    FindTotalTilesOnBoard();
    FindTilesOverEachTile();
}

void AllTileController::RemoveFromBoard(const Tile& tile) {
    const Ref<Tile> ref(const_cast<Tile*>(&tile));
    tiles_on_board.erase(std::remove(tiles_on_board.begin(), tiles_on_board.end(), ref), tiles_on_board.end());
}

}  // namespace tt
