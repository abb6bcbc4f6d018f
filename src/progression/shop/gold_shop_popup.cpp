/*
 * Wires the close button and the free-coins card, and runs the stored action once on closing,
 * before the popup is popped.
 */
#include "progression/shop/gold_shop_popup.hpp"

#include <utility>

#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "progression/shop/coins.hpp"

namespace tt {

void GoldShopPopup::Start() {
    Ref<GoldShopPopup> self(*this);
    if (ButtonClose)
        ButtonClose->onClick.AddListener([self] {
            if (self) self->Close();
        });
    if (freeCoins && freeCoins->button)
        freeCoins->button->onClick.AddListener([self] {
            if (!self || !self->freeCoins || !self->CanAct()) return;
            // The payment captures nothing of the popup, so it does not depend on the shop still
            // being open.
            self->freeCoins->Watch(RewardType::coin2, [] {
                coins::Credit(coins::RewardedVideoCoins());
                if (SoundController::I) SoundExt::PlaySound(SoundController::I->coinCredit);
            });
        });
}

void GoldShopPopup::Close() {
    // When Act() refuses, the stored action stays for a later close.
    if (!Act()) return;
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I->clickOnClose, 0.1f);
    // Taken before it runs, so an action that opens this popup again keeps its own.
    if (auto callBack = std::exchange(_callBack, nullptr)) callBack();
    CanvasManager::PopSelf(*this, false);
}

}  // namespace tt
