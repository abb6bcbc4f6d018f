#include "flow/game_manager.hpp"

#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/match_object.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {

int GameManager::ChapterOfLevel(int levelNumber, int currentChapter) {
    if (levelNumber >= 1 && levelNumber <= 15) return 0;
    if (levelNumber >= 16 && levelNumber <= 60) return 1;
    if (levelNumber >= 61 && levelNumber <= 120) return 2;
    return currentChapter;
}

void GameManager::Awake() { instance = this; }

void GameManager::Start() {
    if (tempBool && tempLevelSelectPanel) tempLevelSelectPanel->SetActive(true);
}

void GameManager::ReloadAllData() {
    auto* tray = MatchObject::instance.Get();
    if (tray) {
        for (const Ref<GameObject>& object : tray->canDestroyObjectAtReload)
            if (object) Destroy(*object);
        tray->canDestroyObjectAtReload.clear();
    }
    if (levelBoard) {
        std::vector<GameObject*> children;
        for (int i = 0; i < levelBoard->childCount(); ++i) children.push_back(&levelBoard->GetChild(i)->gameObject());
        for (GameObject* child : children) Destroy(*child);
    }
    // The camera is always orthographic here, so there is nothing to switch back.
    if (tray) {
        tray->sameTileCount = 0;
        tray->canMatch = false;
        tray->lastSelectedTile = nullptr;
        tray->bottomCollectedTile.clear();
    }
    const auto* atc = AllTileController::instance.Get();
    Log::Info("board cleared; the board list still names ", atc ? atc->tiles_on_board.size() : 0, " tiles");
}

void GameManager::NextLevel() { Log::Info("Try Another Logic for this features."); }
void GameManager::RetryLevel() { Log::Info("Try Another Logic for this features."); }

}  // namespace tt
