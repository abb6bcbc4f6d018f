#include "board/tile_board_control.hpp"

#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_loader.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace tt {

const LevelHolder& TileBoardControl::LevelList() const { return LevelHolderAsset().holder; }

void TileBoardControl::BlockTaps(bool blocked) {
    if (auto* atc = AllTileController::instance.Get()) atc->AllTileDeactivate(blocked);
}

void TileBoardControl::FindCovering(GameObject& levelObject) {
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

}  // namespace tt
