/*
 * Runs the coin shop both over the map and inside a level, with inGame choosing how a watched
 * video is paid. Over the map the reward goes to MainMenu's coin pile, or straight to the record
 * if the menu is not showing; in a level it is credited directly and the level's shop closes.
 * Button presses are dropped while CanAct() or Act() refuses.
 */
#include "progression/shop/shop_popup.hpp"

#include "flow/global_info.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "progression/shop/coins.hpp"
#include "progression/menu/main_menu.hpp"

namespace tt {

// The offer's amount is what the map's pile pays.
static_assert(MainMenu::kCoinPilePictures == coins::kCoinPilePictures);

void ShopPopup::Awake() { Instance = this; }

void ShopPopup::Start() {
    Ref<ShopPopup> self(*this);
    OnClick(ButtonClose, *this, &ShopPopup::OnButtonBackClick);
    if (freeCoins && freeCoins->button)
        freeCoins->button->onClick.AddListener([self] {
            if (!self || !self->CanAct()) return;
            self->playSound();
            if (self->inGame)
                self->WatchVideoFromGame();
            else
                self->WatchVideo();
        });
    if (spinOffer)
        spinOffer->onClick.AddListener([self] {
            if (!self || !self->CanAct()) return;
            self->playSound();
            CanvasManager::Push(GlobalInfo::UISpinPopup);
        });
}

void ShopPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Puts the content back at its origin, so an earlier scroll position does not carry over.
    if (shopContent) shopContent->anchoredPosition = {0, 0};
    PlayStandardEntrance();
}

void ShopPopup::OnButtonBackClick() {
    if (!Act()) return;
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I->clickOnClose, 0.1f);
    CanvasManager::PopSelf(*this, false);
}

void ShopPopup::WatchVideo() {
    if (!freeCoins) return;
    Ref<ShopPopup> self(*this);
    freeCoins->Watch(RewardType::coin2, [self] {
        if (self) self->GetRewardAfterVideoAds();
    });
}

// The video of a level's shop pays the same pile as the map's, and the level carries on.
void ShopPopup::WatchVideoFromGame() {
    if (!freeCoins) return;
    // The callback needs no reference to this popup: it credits through the record and closes the
    // shop by name.
    freeCoins->Watch(RewardType::coin3, [] {
        coins::Credit(coins::RewardedVideoCoins());
        if (SoundController::I) SoundExt::PlaySound(SoundController::I->coinCredit);
        CanvasManager::Pop(GlobalInfo::UIInGameShopPopup);
    });
}

void ShopPopup::GetRewardAfterVideoAds() {
    // Over the map the shop gives way to the pile of coins flying into the coin bar.
    if (auto* menu = MainMenu::Instance.Get(); menu && menu->gameObject().activeInHierarchy()) {
        // The pile does the crediting itself, coin by coin, so the return below keeps the same
        // reward from being paid twice.
        CanvasManager::PopSelf(*this, false);
        menu->ShowCoinAnimationAfterRewardAds();
        return;
    }
    coins::Credit(coins::RewardedVideoCoins());
    if (SoundController::I) SoundExt::PlaySound(SoundController::I->coinCredit);
}

void ShopPopup::playSound() {
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I->clickOnMapButton, 0.1f);
}

}  // namespace tt
