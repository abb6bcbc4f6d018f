#include "flow/ui/level_popup.hpp"

#include <algorithm>

#include "flow/board_control.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"

namespace tt {

void LevelPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    m_acted = false;
}

void LevelPopup::OnEnable() {
    if (blocksBoard) SetBoardTapsBlocked(true);
}

void LevelPopup::OnDisable() {
    if (blocksBoard) SetBoardTapsBlocked(false);
}

bool LevelPopup::CanAct() const {
    if (m_acted || !gameObject().activeInHierarchy() || !CanvasManager::IsInstanceValid()) return false;
    const auto open = CanvasManager::OpenedMenus(UILayer);
    return std::ranges::find(open, static_cast<const BaseUIMenu*>(this)) != open.end();
}

bool LevelPopup::Act() {
    if (!CanAct()) return false;
    m_acted = true;
    return true;
}

void LevelPopup::PlayResultEntrance() {
    if (transform().childCount() == 0) {
        Log::Error("Popup '", name(), "' has no panel (child 0) to animate");
        return;
    }
    Transform* panel = transform().GetChild(0);
    DOKill(*panel);
    Sequence& entrance = DOTween::Sequence();
    entrance.Append(DOScale(*panel, 0.0f, 0.0001f))
        .Append(DOScale(*panel, Vec3{1.15f, 1.35f, 1.35f}, 0.15f))
        .Append(DOScale(*panel, 1.3f, 0.08f))
        .Append(DOScale(*panel, 1.2f, 0.08f))
        .Append(DOScale(*panel, 1.25f, 0.08f));
    entrance.SetUpdate(true).SetTarget(*panel);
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
    const bool menuOpened = Resources::Has(GlobalInfo::UIMenuMain) && CanvasManager::Push(GlobalInfo::UIMenuMain);
    if (!menuOpened) CanvasManager::PopAllLayer(eUILayer::Popup);
    if (SoundController::I) {
        SoundController::I->StopBackgroundMusic();
        SoundController::I->PlayBackgroundMusic(SoundController::I->menu);
    }
}

}  // namespace tt
