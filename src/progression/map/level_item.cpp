/*
 * Draws a level button on the map from the saved progress and opens the start popup when it is
 * pressed. SetInfo assigns the level and UpdateInfo derives one of three looks, closed, open or
 * completed, from the record. LevelBtnClick refreshes that look, stops at a closed level, and
 * otherwise stores the choice before it pushes the popup. LevelIndex counts from 0, while the
 * shown number, the star lookup and the special level list count from 1.
 */
#include "progression/map/level_item.hpp"

#include <algorithm>
#include <string>

#include "flow/crossscene_data.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/map_progress.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/start_popup.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tt {

// The first level is open even without a record; other indexes outside the level list are closed.
bool LevelIsOpen(const GameData* data, int index) {
    if (index == 0) return true;
    if (!data || index < 0 || index >= static_cast<int>(data->Data.Levels.size())) return false;
    // A highest level of 5 opens indexes 0 to 4, which are levels 1 to 5, whatever their own flags
    // say.
    return data->Data.Levels[static_cast<std::size_t>(index)].IsOpen || index < data->MaxLevelPlayed();
}

void LevelItem::Start() {
    if (auto* button = gameObject().GetComponent<Button>()) {
        Ref<LevelItem> self(this);
        button->onClick.AddListener([self] {
            if (self) self->LevelBtnClick();
        });
    }
}

void LevelItem::SetInfo(int levelIndex) {
    LevelIndex = levelIndex;
    gameObject().name = "Level " + std::to_string(levelIndex + 1);
    if (TextLevel) TextLevel->text = std::to_string(levelIndex + 1);
    UpdateInfo();
}

void LevelItem::UpdateInfo() {
    const auto* data = GameData::Instance();
    // Stays null without a record or for an index outside the list, and the level then counts as
    // not completed.
    const LevelUnlockInfoItem* info = nullptr;
    if (data && LevelIndex >= 0 && LevelIndex < static_cast<int>(data->Data.Levels.size()))
        info = &data->Data.Levels[static_cast<std::size_t>(LevelIndex)];
    const bool open = LevelIsOpen(data, LevelIndex);
    const bool completed = info && info->IsCompleted;
    // Completed is tested first, so a finished level gets that look whether or not it also counts
    // as open.
    m_look = completed ? Look::Completed : open ? Look::Open : Look::Closed;
    // Clamped to the number of star images. With three images and 2 stars, the first two are lit
    // and the third is dark.
    m_stars = completed ? std::clamp(MapProgress::GetStars(LevelIndex + 1), 0, static_cast<int>(ImgStars.size())) : 0;

    if (ImgBg) ImgBg->sprite = m_look == Look::Completed ? bgCompleted : m_look == Look::Open ? bgOpen : bgClosed;
    if (TextLevel) TextLevel->gameObject().SetActive(m_look != Look::Closed);
    if (ImgBox) ImgBox->gameObject().SetActive(m_look == Look::Closed);
    for (std::size_t i = 0; i < ImgStars.size(); ++i) {
        if (!ImgStars[i]) continue;
        ImgStars[i]->gameObject().SetActive(m_look == Look::Completed);
        ImgStars[i]->sprite = static_cast<int>(i) < m_stars ? starLit : starDark;
    }
}

void LevelItem::LevelBtnClick() {
    // The look may date from an earlier draw, so it is worked out again before it decides whether
    // the press counts.
    UpdateInfo();
    if (m_look == Look::Closed) {
        Log::Info("map: level ", LevelIndex + 1, " is not open yet");
        return;
    }
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnMapButton);
    GameData* data = GameData::Instance();
    if (!data) return;
    // On the map the record names the chosen level by its 0-based index; the start popup turns it
    // into the level's number when it starts the level.
    data->SetCurLevelIndex(LevelIndex);
    const int number = LevelIndex + 1;
    // Both the record and the cross-scene data are set before the push, so the popup finds the
    // chosen level in place.
    CrosssceneData::CurrentSelectedLevel = number;
    const auto* gm = GameManager::instance.Get();
    const bool special =
        gm && std::find(gm->specialLevelNumbers.begin(), gm->specialLevelNumbers.end(), number) != gm->specialLevelNumbers.end();
    const std::string_view path = special ? GlobalInfo::UIStartPopupForSpecial : GlobalInfo::UIStartPopup;
    // UpdateUI runs only if the pushed page really is a StartPopup; the cast gives null for
    // another type or a failed push.
    if (auto* popup = dynamic_cast<StartPopup*>(CanvasManager::Push(path))) popup->UpdateUI();
}

}  // namespace tt
