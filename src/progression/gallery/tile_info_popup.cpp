/*
 * Fills a tile card from the first init parameter, animates its panel on every enable and closes
 * itself through the canvas manager.
 */
#include "progression/gallery/tile_info_popup.hpp"

#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tt {

void TileInfoPopup::Awake() {
    instance = this;
    OnClick(ButtonClose, *this, &TileInfoPopup::Close);
}

void TileInfoPopup::OnEnable() {
    if (transform().childCount() == 0) {
        Log::Error("Popup '", name(), "' has no panel (child 0) to animate");
        return;
    }
    Transform* panel = transform().GetChild(0);
    // Ends a sequence still running from an earlier enable, so two never drive the same scale;
    // SetTarget below ties the sequence to the panel so that this call can find it.
    DOKill(*panel);
    Sequence& entrance = DOTween::Sequence();
    entrance.Append(DOScale(*panel, 0.0f, 0.01f))
        .Append(DOScale(*panel, kGrownScale, kGrowSeconds))
        .Append(DOScale(*panel, kShownScale, kSettleSeconds));
    // Passing true runs the entrance on unscaled time, so it plays even while game time is paused;
    // its steps last 0.01 + 0.1 + 0.05 = 0.16 seconds.
    entrance.SetUpdate(true).SetTarget(*panel);
}

void TileInfoPopup::Init(const InitParams& initParams) {
    if (initParams.empty()) return;
    // The pointer form of any_cast yields null for another type instead of throwing, and the card
    // then keeps its contents.
    const auto* shown = std::any_cast<TileInfoShown>(&initParams[0]);
    if (!shown) return;
    if (title) title->text = shown->title;
    if (tileInfo) tileInfo->text = shown->description;
    if (unlockText) {
        unlockText->text = shown->unlockText;
        unlockText->gameObject().SetActive(!shown->unlockText.empty());
    }
    if (tile_img) tile_img->Show(shown->look);
}

void TileInfoPopup::Close() {
    if (!Act()) return;
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnClose, 0.1f);
    CanvasManager::PopSelf(*this, false);
}

}  // namespace tt
