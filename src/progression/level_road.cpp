#include "progression/level_road.hpp"

#include <algorithm>

#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "flow/crossscene_data.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/stored_keys.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "progression/lives.hpp"

namespace tt {

int LevelRoad::HighestOpenLevel() {
    const int count = static_cast<int>(LevelHolderAsset().holder.totalLevelObject.size());
    const auto* data = GameData::Instance();
    const int opened = data ? data->MaxLevelPlayed() : 1;
    return std::clamp(opened, 1, std::max(1, count));
}

void LevelRoad::Start() {
    if (auto* data = GameData::Instance(); data && !PlayerPrefs::HasKey(stored_keys::kFirstTimeInstall))
        data->FirstTimeInstall();
    if (auto* lm = LevelManager::Instance.Get()) lm->SetGameStatus(GameState::Map);
    StartLevel(firstLevel.value_or(HighestOpenLevel()));
}

void LevelRoad::StartLevel(int number) {
    auto* gm = GameManager::instance.Get();
    auto* lm = LevelManager::Instance.Get();
    if (!gm || !lm) {
        Log::Error("level road: the scene has no game or level manager; level ", number, " not started");
        return;
    }
    if (!lives::SpendLifeToPlay()) {
        m_waiting = number;
        return;
    }
    m_waiting.reset();
    gm->ReloadAllData();
    m_current = number;
    CrosssceneData::CurrentSelectedLevel = number;
    if (auto* data = GameData::Instance()) data->SetCurLevelIndex(number);
    gm->chapterNo = GameManager::ChapterOfLevel(number, gm->chapterNo);
    if (gm->BG && gm->chapterNo >= 0 && gm->chapterNo < static_cast<int>(gm->chapterBG_before.size()))
        gm->BG->sprite = gm->chapterBG_before[static_cast<std::size_t>(gm->chapterNo)];
    lm->creditCoin = false;
    lm->LoadLevel(number - 1);
}

void LevelRoad::Update() {
    const auto* data = GameData::Instance();
    if (m_waiting && data && data->Life() > 0 && !CanvasManager::IsPopupShown()) StartLevel(*m_waiting);
}

void LevelRoad::ContinueAfterWin() {
    if (auto* lm = LevelManager::Instance.Get()) lm->SetGameStatus(GameState::Map);
    StartLevel(HighestOpenLevel());
}

void LevelRoad::Retry() { StartLevel(m_current); }

}  // namespace tt
