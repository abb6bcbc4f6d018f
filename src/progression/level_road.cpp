/*
 * Runs the game while its state is Map. Start does the first-install step, enters the Map state,
 * may start a requested level and reports a damaged save; after that Update pays a pending first
 * win and offers a level whenever no menu or popup is open. OfferLevel and StartLevel write the
 * same current-level record with different bases: a 0-based index for an offer, the 1-based number
 * for a started level.
 */
#include "progression/level_road.hpp"

#include <algorithm>
#include <string>

#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "flow/crossscene_data.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/level_manager.hpp"
#include "common/stored_keys.hpp"
#include "flow/ui/start_popup.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"

namespace tt {

int LevelRoad::HighestOpenLevel() {
    const int count = static_cast<int>(LevelHolderAsset().holder.totalLevelObject.size());
    const auto* data = GameData::Instance();
    const int opened = data ? data->MaxLevelPlayed() : 1;
    // With 20 levels, 25 becomes 20 and 0 becomes 1. The inner max keeps the upper bound at 1 for
    // an empty list, since std::clamp needs a low bound no greater than the high one.
    return std::clamp(opened, 1, std::max(1, count));
}

void LevelRoad::Start() {
    if (auto* data = GameData::Instance(); data && !PlayerPrefs::HasKey(stored_keys::kFirstTimeInstall))
        data->FirstTimeInstall();
    auto* lm = LevelManager::Instance.Get();
    // Update does nothing until this state is set.
    if (lm) lm->SetGameStatus(GameState::Map);
    if (firstLevel) StartLevel(*firstLevel);
    TellAboutDamagedSaves();
}

void LevelRoad::Update() {
    const auto* lm = LevelManager::Instance.Get();
    if (!lm || lm->gameStatus() != GameState::Map || !CanvasManager::IsInstanceValid()) return;
    CreditFirstWin();
    // Without this test a new start popup would be pushed on every frame. It also means that
    // closing the popup brings the offer back.
    if (!CanvasManager::OpenedMenus(eUILayer::Menu).empty() || !CanvasManager::OpenedMenus(eUILayer::Popup).empty())
        return;
    OfferLevel(HighestOpenLevel());
}

void LevelRoad::CreditFirstWin() {
    auto* lm = LevelManager::Instance.Get();
    // Update has already found a level manager, so lm is not null here. While the main menu is
    // shown the flag stays set, and a later frame tries again.
    if (!lm->creditCoin || CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)) return;
    // Cleared before the push so that one win pays once. A stored reward of 5 pays 10 * 5 = 50; a
    // reward of 0 uses up the flag and shows nothing.
    lm->creditCoin = false;
    const int amount = kCoinPilePictures * PlayerPrefs::GetInt(stored_keys::kRewardCoinsGiven);
    if (amount > 0) CanvasManager::Push(GlobalInfo::UIRewardEffectPopup, {amount});
}

void LevelRoad::OfferLevel(int number) {
    GameData* data = GameData::Instance();
    if (!data) return;
    // On the map the record names the level offered by its 0-based index.
    data->SetCurLevelIndex(number - 1);
    CrosssceneData::CurrentSelectedLevel = number;
    if (auto* popup = dynamic_cast<StartPopup*>(CanvasManager::Push(GlobalInfo::UIStartPopup))) popup->UpdateUI();
}

void LevelRoad::TellAboutDamagedSaves() {
    if (!CanvasManager::IsInstanceValid()) return;
    const SettingsStore* store = SettingsStore::Active();
    const auto* data = GameData::Instance();
    std::string line;
    // The store's own load problem comes before the record kept aside by GameData, so at most one
    // notice is pushed.
    if (store && store->loadProblem().unreadable) {
        const auto& problem = store->loadProblem();
        line = problem.keptAs ? "It was kept aside as " + problem.keptAs->filename().string() + "; " : "";
        line += problem.restoredFromBackup ? "the last good copy was loaded." : "a new game has started.";
    } else if (data && data->recordKeptAside) {
        line = "It was kept aside, unchanged, and a new game has started.";
    } else {
        return;
    }
    CanvasManager::Push(GlobalInfo::UINoticePopup, {std::string("Your saved game could not be read"), line});
}

void LevelRoad::StartLevel(int number) {
    auto* gm = GameManager::instance.Get();
    auto* lm = LevelManager::Instance.Get();
    if (!gm || !lm) {
        Log::Error("level road: the scene has no game or level manager; level ", number, " not started");
        return;
    }
    gm->ReloadAllData();
    CrosssceneData::CurrentSelectedLevel = number;
    // For level 7 the record takes 7 here, while LoadLevel below takes the index 6.
    if (auto* data = GameData::Instance()) data->SetCurLevelIndex(number);
    // A chapter with no picture in chapterBG_before leaves the background as it was.
    gm->chapterNo = GameManager::ChapterOfLevel(number, gm->chapterNo);
    if (gm->BG && gm->chapterNo >= 0 && gm->chapterNo < static_cast<int>(gm->chapterBG_before.size()))
        gm->BG->sprite = gm->chapterBG_before[static_cast<std::size_t>(gm->chapterNo)];
    lm->creditCoin = false;
    lm->LoadLevel(number - 1);
}

}  // namespace tt
