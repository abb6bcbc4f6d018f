/*
 * Sells a pack of the booster that GameManager names. OnEnable calls updateInfo, which works out
 * the price and fills the popup; OnBuyButtonClick relies on the type and price stored there. It
 * either opens the shop or takes the coins, adds the boosters, refreshes the board's button and
 * closes the popups.
 */
#include "flow/ui/buy_booster_popup.hpp"

#include <string>

#include "flow/board_control.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tt {
namespace {

// The list's order: hint, undo, shuffle.
int InfoIndex(BOOSTER_TYPE type) {
    // The result indexes the boosters list, so the two orders must agree; -1 means there is
    // nothing to sell.
    switch (type) {
        case BOOSTER_TYPE::HINT_BOOSTER: return 0;
        case BOOSTER_TYPE::UNDO_BOOSTER: return 1;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER: return 2;
        case BOOSTER_TYPE::NONE: break;
    }
    return -1;
}

}  // namespace

void BuyBoosterPopup::Awake() {
    instance = this;
    OnClick(ButtonClose, *this, &BuyBoosterPopup::OnButtonCloseClick);
    OnClick(_buyButton, *this, &BuyBoosterPopup::OnBuyButtonClick);
}

void BuyBoosterPopup::OnEnable() {
    LevelPopup::OnEnable();
    if (_txtShort) _txtShort->gameObject().SetActive(false);
    updateInfo();
}

void BuyBoosterPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    PlayResultEntrance();
}

void BuyBoosterPopup::updateInfo() {
    // Read again at each enabling, because the popup is reused and the player may now want another
    // booster.
    const auto* gm = GameManager::instance.Get();
    wantToBuyBooster = gm ? gm->wantToBuyBooster : BOOSTER_TYPE::NONE;
    const int index = InfoIndex(wantToBuyBooster);
    // A list shorter than three entries gives null here instead of a read past its end.
    const BoosterInfo* info =
        index >= 0 && index < static_cast<int>(boosters.size()) ? &boosters[static_cast<std::size_t>(index)] : nullptr;
    // Nothing is on sale for any other booster.
    needCoinForPurchase = info ? info->booster_price * kBoostersPerPurchase : 0;
    // With a booster price of 50 the pack costs 150. Without an entry the cost is 0 and the button
    // is disabled.
    if (_buyButton) _buyButton->interactable = info != nullptr;
    if (!info) return;
    if (booster_image) booster_image->sprite = info->booster_sprite;
    if (booster_deatils) booster_deatils->text = info->booster_info;
    if (_buyButton)
        if (Transform* label = _buyButton->transform().ChildAtPath({1}))
            if (auto* price = label->gameObject().GetComponent<Text>()) price->text = std::to_string(needCoinForPurchase);
}

void BuyBoosterPopup::OnBuyButtonClick() {
    // A cost of 0 is refused as well, so a missing entry or a zero price never hands out free
    // boosters.
    if (!CanAct() || InfoIndex(wantToBuyBooster) < 0 || needCoinForPurchase <= 0) return;
    Click();
    GameData* data = GameData::Instance();
    if (!data) return;
    // Act has not been called at this point, so being short of coins does not use up the showing:
    // the player can press again while this popup is open.
    if (data->Coin() < needCoinForPurchase) {
        if (BaseUIMenu* shop = CanvasManager::Push(GlobalInfo::UIInGameShopPopup)) {
            // Drawn over this popup.
            Canvas* canvas = shop->GetComponent<Canvas>();
            // The shop instance may be reused and already carry the canvas from an earlier push.
            if (!canvas) canvas = &shop->gameObject().AddComponent<Canvas>();
            canvas->overrideSorting = true;
            canvas->sortingLayerName = "UI";
            canvas->sortingOrder = 5;
        } else if (_txtShort) {
            // Reached only when the shop could not be opened. With a cost of 150 and 40 coins it
            // asks for 110 more.
            _txtShort->text = "You need " + std::to_string(needCoinForPurchase - data->Coin()) + " more coins";
            _txtShort->gameObject().SetActive(true);
        }
        return;
    }
    // Claimed before the coins are touched, so a second press cannot pay twice.
    if (!Act()) return;
    data->SetCoin(data->Coin() - needCoinForPurchase);
    switch (wantToBuyBooster) {
        case BOOSTER_TYPE::HINT_BOOSTER:
            data->AddNumberOfSHintBooster(kBoostersPerPurchase);
            break;
        case BOOSTER_TYPE::UNDO_BOOSTER:
            data->AddNumberOfUndoBooster(kBoostersPerPurchase);
            break;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER:
            data->AddNumberOfShuffleBooster(kBoostersPerPurchase);
            break;
        case BOOSTER_TYPE::NONE: break;
    }
    // Comes after the count has changed, so the button is refreshed from the new number.
    if (auto* board = BoardControl::instance.Get()) board->RefreshBoosterButton(wantToBuyBooster);
    // Closes the whole popup layer, this popup included, whereas the close button takes only this
    // popup off.
    CanvasManager::PopAllLayer(eUILayer::Popup);
}

void BuyBoosterPopup::OnButtonCloseClick() {
    if (!Act()) return;
    CloseClick();
    CanvasManager::PopSelf(*this, false);
}

}  // namespace tt
