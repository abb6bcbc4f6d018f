/*
 * Blocks the board's taps while a blocking popup is shown, plays the popups' sounds and leads back
 * to the map. The board and the sound controller are looked up at each use, and a missing one just
 * skips its step.
 */
#include "flow/ui/level_popup.hpp"

#include "flow/board_control.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/resources.hpp"

namespace tt {

void LevelPopup::OnEnable() {
    if (blocksBoard) SetBoardTapsBlocked(true);
}

void LevelPopup::OnDisable() {
    if (blocksBoard) SetBoardTapsBlocked(false);
}

void LevelPopup::Play(SoundInfo SoundController::*clip) {
    if (SoundController::I) SoundController::I->PlaySoundEffect((*SoundController::I).*clip);
}

void LevelPopup::Click() { Play(&SoundController::clickOnButtons); }
void LevelPopup::CloseClick() { Play(&SoundController::clickOnClose); }

void SetBoardTapsBlocked(bool blocked) {
    if (auto* board = BoardControl::instance.Get()) board->SetTapAreasEnabled(!blocked);
}

void GoToMainMenu() {
    CanvasManager::PopAllLayer(eUILayer::Menu);
    // Has is asked first, so a missing menu doesn't reach Push and its error report.
    const bool menuOpened = Resources::Has(GlobalInfo::UIMenuMain) && CanvasManager::Push(GlobalInfo::UIMenuMain);
    if (!menuOpened) CanvasManager::PopAllLayer(eUILayer::Popup);
    if (SoundController::I) {
        SoundController::I->StopBackgroundMusic();
        SoundController::I->PlayBackgroundMusic(SoundController::I->menu);
    }
}

}  // namespace tt
