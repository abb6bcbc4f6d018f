/*
 * Gives the level popups their shared guard against repeated input. Init arms one action per
 * showing, CanAct tests it and Act uses it up; enabling and disabling hold back the board's taps
 * where a popup asks for that.
 */
#include "flow/ui/level_popup.hpp"

#include <algorithm>

#include "flow/board_control.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/resources.hpp"
#include "platform/time.hpp"

namespace tt {

void LevelPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    m_acted = false;
    // A popup opened in frame 500 can act from frame 501 on.
    m_openedFrame = Time::FrameCount();
}

void LevelPopup::OnEnable() {
    if (blocksBoard) SetBoardTapsBlocked(true);
}

void LevelPopup::OnDisable() {
    if (blocksBoard) SetBoardTapsBlocked(false);
}

bool LevelPopup::CanAct() const {
    if (m_acted || Time::FrameCount() == m_openedFrame || !gameObject().activeInHierarchy() ||
        !CanvasManager::IsInstanceValid())
        return false;
    // Being active is not enough: the popup must also be in its layer's open list.
    const auto open = CanvasManager::OpenedMenus(UILayer);
    return std::ranges::find(open, static_cast<const BaseUIMenu*>(this)) != open.end();
}

bool LevelPopup::Act() {
    if (!CanAct()) return false;
    m_acted = true;
    return true;
}

void LevelPopup::PlayResultEntrance() { PlayEntrance({1.15f, 1.35f, 1.35f}, 1.3f, 1.2f, 1.25f); }

void LevelPopup::Play(SoundInfo SoundController::*clip) {
    // The clip is read through the controller, so the null check has to come first.
    if (SoundController::I) SoundController::I->PlaySoundEffect((*SoundController::I).*clip);
}

void LevelPopup::Click() { Play(&SoundController::clickOnButtons); }
void LevelPopup::CloseClick() { Play(&SoundController::clickOnClose); }

void SetBoardTapsBlocked(bool blocked) {
    if (auto* board = BoardControl::instance.Get()) board->SetTapAreasEnabled(!blocked);
}

void GoToMainMenu() {
    CanvasManager::PopAllLayer(eUILayer::Menu);
    // Has is asked first so that a missing main menu does not log a Push error.
    const bool menuOpened = Resources::Has(GlobalInfo::UIMenuMain) && CanvasManager::Push(GlobalInfo::UIMenuMain);
    if (!menuOpened) CanvasManager::PopAllLayer(eUILayer::Popup);
    if (SoundController::I) {
        SoundController::I->StopBackgroundMusic();
        SoundController::I->PlayBackgroundMusic(SoundController::I->menu);
    }
}

}  // namespace tt
