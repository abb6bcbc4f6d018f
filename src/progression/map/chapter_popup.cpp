/*
 * Draws the chapter books from the highest level played and takes the player from a book to its
 * place on the map. A book recomputes its lock and progress when it is enabled, and its button
 * goes through the popup's static MoveMapTOChapter, which needs no popup object. That method hands
 * the move to the bottom bar.
 */
#include "progression/map/chapter_popup.hpp"

#include <algorithm>
#include <string>

#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/menu/map_bottom_controller.hpp"

namespace tt {

void ChapterBook::Awake() { OnClick(goButton, *this, &ChapterBook::GoToChapter); }

void ChapterBook::OnEnable() {
    const auto* data = GameData::Instance();
    const int maxLevel = data ? data->MaxLevelPlayed() : 0;
    // A chapter starting at level 21 stays locked at a highest level of 19 and opens at 20.
    const bool locked = maxLevel + 1 < startLevelNumber;
    if (lockBook) lockBook->SetActive(locked);
    if (goButton) goButton->gameObject().SetActive(!locked);
    // With start 21, 20 levels in the chapter and a highest level of 26, the share is 5 / 20, a
    // quarter of the bar. Before the start it is negative and is clamped to 0; a chapter with no
    // levels avoids the division.
    const float share = totalLevelInChapter > 0
                            ? static_cast<float>(maxLevel - startLevelNumber) / static_cast<float>(totalLevelInChapter)
                            : 0.0f;
    if (chapterProgress) chapterProgress->fillAmount = std::clamp(share, 0.0f, 1.0f);
    if (progressText) {
        const int done = std::clamp(maxLevel - startLevelNumber, 0, totalLevelInChapter);
        progressText->text = std::to_string(done) + " / " + std::to_string(totalLevelInChapter);
    }
}

void ChapterBook::GoToChapter() { ChapterPopup::MoveMapTOChapter(startLevelNumber); }

void ChapterPopup::Awake() { OnClick(storyButton, *this, &ChapterPopup::OpenStory); }

void ChapterPopup::OpenStory() {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    CanvasManager::Push(GlobalInfo::Story);
}

void ChapterPopup::MoveMapTOChapter(int startLevelNumber) {
    auto* bar = MapBottomController::Instance.Get();
    // Without the bottom bar there is nothing to move, so not even the click sounds.
    if (!bar) return;
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    bar->currentSelectedIndex = MapBottomController::kMapTab;
    // Level numbers count from 1 and the bar takes a 0-based index, so level 21 is passed as 20.
    bar->SetNewIndex(true, startLevelNumber - 1);
}

}  // namespace tt
