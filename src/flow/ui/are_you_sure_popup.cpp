/*
 * Turns the popup's presses into one of three outcomes: a lost level, a return to the out-of-space
 * card or the paid continue. Giving up and going back both pass through Act, so whichever comes
 * first in a showing shuts out the other.
 */
#include "flow/ui/are_you_sure_popup.hpp"

#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/out_of_space_popup.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tt {

void AreYouSurePopup::Awake() {
    blocksBoard = true;
    OnClick(ButtonClose, *this, &AreYouSurePopup::OnButtonBackClick);
    OnClick(_buttonSure, *this, &AreYouSurePopup::ButtonSureClick);
    OnClick(_buttonPlayOn, *this, &AreYouSurePopup::OnButtonContinuePlayClick);
}

void AreYouSurePopup::OnEnable() {
    LevelPopup::OnEnable();
    // The instance is reused, so a message left from an earlier showing has to be hidden again.
    if (_txtShort) _txtShort->gameObject().SetActive(false);
}

void AreYouSurePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    PlayResultEntrance();
}

void AreYouSurePopup::ButtonSureClick() {
    if (!CanAct()) return;
    Click();
    GiveUp();
}

void AreYouSurePopup::OnButtonBackClick() {
    if (!CanAct()) return;
    CloseClick();
    GiveUp();
}

void AreYouSurePopup::BackToOutOfSpace() {
    if (!Act()) return;
    CloseClick();
    // The layer is emptied before the push; the other way round would close the new card too.
    CanvasManager::PopAllLayer(eUILayer::Menu);
    CanvasManager::Push(GlobalInfo::UIOutOfSpacePopup);
}

void AreYouSurePopup::GiveUp() {
    if (!Act()) return;
    CanvasManager::PopAllLayer(eUILayer::Menu);
    if (auto* lm = LevelManager::Instance.Get()) lm->SetGameStatus(GameState::GameOver);
}

void AreYouSurePopup::OnButtonContinuePlayClick() {
    if (!CanAct()) return;
    Click();
    if (OutOfSpacePopup::ContinueForCoins(*this) == OutOfSpacePopup::PayResult::TooFewCoins)
        OutOfSpacePopup::ShowShort(_txtShort);
}

}  // namespace tt
