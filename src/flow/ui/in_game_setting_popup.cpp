/*
 * Pauses the mini-game while the settings are shown and resumes it on close. Quitting hands over
 * to a separate confirmation popup.
 */
#include "flow/ui/in_game_setting_popup.hpp"

#include "flow/global_info.hpp"
#include "flow/mini_game.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/ui/button.hpp"

namespace tt {

void InGameSettingPopup::Awake() {
    blocksBoard = true;
    switches.Wire();
    OnClick(_buttonQuit, *this, &InGameSettingPopup::ButtonQuitClick);
    OnClick(ButtonClose, *this, &InGameSettingPopup::OnButtonCloseClick);
}

void InGameSettingPopup::OnEnable() {
    LevelPopup::OnEnable();
    PlayStandardEntrance();
    switches.ShowMarks();
    // A story level's villains hold their attacks while the game is paused.
    mini_games::GamePause();
}

void InGameSettingPopup::OnButtonCloseClick() {
    if (!Act()) return;
    CloseClick();
    mini_games::GameResume();
    CanvasManager::PopSelf(*this, false);
}

void InGameSettingPopup::ButtonQuitClick() {
    if (!Act()) return;
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I->clickOnButtons, kQuitClickGuard);
    // Closing comes before the push: this popup's OnDisable unblocks the board, and the quit popup
    // then blocks it again. The other order would leave the board taking taps under the question.
    CanvasManager::PopAllLayer(eUILayer::Popup);
    CanvasManager::Push(GlobalInfo::UIInGameQuitPopup);
}

}  // namespace tt
