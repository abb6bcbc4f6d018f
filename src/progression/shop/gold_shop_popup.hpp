/*
 * Declares a coin shop popup that is handed an action through ShowShop; the close button and the
 * back key both end in Close, which runs it.
 */
#pragma once

#include <functional>

#include "flow/ui/base_ui_menu.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/shop/rewarded_coins_offer.hpp"

namespace tt {

// A small coin shop ("UI/Popup/GoldShopPopup") that runs an action once when it closes.
class GoldShopPopup : public BaseUIMenu {
public:
    Ref<Button> ButtonClose;
    Ref<RectTransform> _container;
    Ref<RewardedCoinsOffer> freeCoins;

    void Start() override;
    void Init(const InitParams& initParams) override {
        BaseUIMenu::Init(initParams);
        PlayStandardEntrance();
    }
    void HandleSafeChoice() override { Close(); }

    // A second call before closing replaces the first action, which then never runs.
    void ShowShop(std::function<void()> callBack) { _callBack = std::move(callBack); }
    void Close();

private:
    std::function<void()> _callBack;
};

}  // namespace tt
