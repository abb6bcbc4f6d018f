/*
 * Clears the level board between levels and answers two lookups: the chapter for a level number
 * and the single picture of a tile kind. Awake publishes the component through a static reference,
 * so a later one replaces an earlier one. A reload destroys the board's children, then any open
 * lesson, and resets the tray last.
 */
#include "flow/game_manager.hpp"

#include <vector>

#include "common/chapters.hpp"
#include "flow/board_control.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {

int GameManager::ChapterOfLevel(int levelNumber, int currentChapter) {
    const int chapter = chapters::IndexOf(levelNumber);
    // An index of -1, or one equal to kChaptersWithBackground, returns currentChapter as passed
    // in, without a range check.
    return chapter >= 0 && chapter < chapters::kChaptersWithBackground ? chapter : currentChapter;
}

void GameManager::Awake() { instance = this; }

void GameManager::Start() {
    if (tempBool && tempLevelSelectPanel) tempLevelSelectPanel->SetActive(true);
}

void GameManager::ReloadAllData() {
    // Children are gathered before any is destroyed, so the index loop never runs over a list that
    // is changing.
    std::vector<GameObject*> children;
    if (levelBoard)
        for (int i = 0; i < levelBoard->childCount(); ++i) children.push_back(&levelBoard->GetChild(i)->gameObject());
    for (GameObject* child : children) Destroy(*child);
    // A lesson left unfinished goes with its level; it shows again next time.
    if (auto* lm = LevelManager::Instance.Get(); lm && lm->tutorialObject) {
        Destroy(*lm->tutorialObject);
        // Cleared at once, so a second reload does not destroy the same lesson again.
        lm->tutorialObject = nullptr;
    }
    // The camera is always orthographic here, so there is nothing to switch back.
    const int listed = BoardControl::instance ? BoardControl::instance->ResetTray() : 0;
    Log::Info("board cleared; the board list still names ", listed, " tiles");
}

void GameManager::NextLevel() { Log::Info("Try Another Logic for this features."); }
void GameManager::RetryLevel() { Log::Info("Try Another Logic for this features."); }

SpritePtr GameManager::KindFace(TileType type) const {
    switch (type) {
        case TileType::magic: return magicTileSprite;
        case TileType::question: return questionTileSprite;
        case TileType::empty: return emptyTileSprite;
        case TileType::stone: return stoneTileSprite;
        case TileType::formation: return formatiionTileSprite;
        case TileType::deFormation: return deFormatiionTileSprite;
        case TileType::enemy: return enemyTileSprite;
        case TileType::special_magic: return magic2TileSprite;
        case TileType::normal:
        case TileType::bubble:
        case TileType::half:
        case TileType::gold:
        case TileType::frozen: return nullptr;
    }
    // Reached only by a value outside the cases above; callers must handle null.
    return nullptr;
}

}  // namespace tt
