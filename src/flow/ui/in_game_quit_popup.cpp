/*
 * Confirms leaving a level and plays the breaking heart before it happens. The quit button claims
 * the popup's one action and starts a tween sequence whose last callback, GameQuit, does the
 * actual leaving.
 */
#include "flow/ui/in_game_quit_popup.hpp"

#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace tt {

void InGameQuitPopup::Awake() {
    instance = this;
    blocksBoard = true;
    Ref<InGameQuitPopup> self(this);
    OnClick(_buttonQuit, *this, &InGameQuitPopup::ButtonQuitClick);
    OnClick(ButtonClose, *this, &InGameQuitPopup::OnButtonCloseClick);
}

void InGameQuitPopup::OnEnable() {
    LevelPopup::OnEnable();
    PlayStandardEntrance();
    // A reused popup may still have a running animation, a broken sprite or a changed scale, so
    // the heart is made whole again.
    if (heart) {
        DOKill(heart->transform());
        heart->sprite = heartStart;
        heart->transform().SetLocalScale(Vec3::One());
    }
}

void InGameQuitPopup::OnButtonCloseClick() {
    if (!Act()) return;
    CloseClick();
    CanvasManager::PopSelf(*this, false);
}

void InGameQuitPopup::ButtonQuitClick() {
    if (!Act()) return;
    Click();
    Ref<InGameQuitPopup> self(this);
    if (!heart) {
        GameQuit();
        return;
    }
    Transform& shape = heart->transform();
    Ref<Image> image = heart;
    Sequence& breaking = DOTween::Sequence();
    // The shares add up to 0.9 s: a shake of 0.405 s, the swap to the broken sprite, a swell of
    // 0.225 s and a return of 0.27 s. The callbacks check their Refs because the objects may be
    // gone by then.
    breaking.Append(DOShakeScale(shape, kHeartBreakSeconds * 0.45f, 0.25f, 14))
        .AppendCallback([image, self] {
            if (image && self) image->sprite = self->heartBroken;
        })
        .Append(DOScale(shape, 1.15f, kHeartBreakSeconds * 0.25f))
        .Append(DOScale(shape, 1.0f, kHeartBreakSeconds * 0.3f))
        .AppendCallback([self] {
            if (self) self->GameQuit();
        });
    // SetUpdate(true) runs it in unscaled time, so a paused game cannot stall it; the target lets
    // DOKill in OnEnable find it.
    breaking.SetUpdate(true).SetTarget(shape);
}

void InGameQuitPopup::GameQuit() {
    auto* lm = LevelManager::Instance.Get();
    // The status and data are updated before the main menu opens, so it does not open on the
    // level's state.
    CanvasManager::PopAllLayer(eUILayer::Menu);
    if (lm) lm->creditCoin = false;
    if (lm) lm->SetGameStatus(GameState::Map);
    if (auto* gm = GameManager::instance.Get()) gm->ReloadAllData();
    CanvasManager::PopSelf(*this, false);
    GoToMainMenu();
}

}  // namespace tt
