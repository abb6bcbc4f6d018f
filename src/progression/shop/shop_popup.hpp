#pragma once

#include "flow/ui/base_ui_menu.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/shop/rewarded_coins_offer.hpp"

namespace tt {

// The coin shop: the map's shop ("UI/Popup/ShopPopup") and the one a level opens when coins are
// short ("UI/Popup/InGameShopPopup1"). Its list offers free coins for a rewarded video, and on the
// map the lucky-spin wheel.
class ShopPopup : public BaseUIMenu {
public:
    // The last shop made.
    static inline Ref<ShopPopup> Instance;

    Ref<Button> ButtonClose;
    // The list of offers.
    Ref<RectTransform> shopContent;
    Ref<RewardedCoinsOffer> freeCoins;
    Ref<Button> spinOffer;
    // The shop a level opens: its video closes it once paid.
    bool inGame = false;

    void Awake() override;
    void Start() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { OnButtonBackClick(); }

    void OnButtonBackClick();
    void WatchVideo();
    void WatchVideoFromGame();
    // Pays the map shop's video: the coins of one pile, flown into the map's coin bar while the map
    // is up (the shop closes for it), else counted up on the balance.
    void GetRewardAfterVideoAds();
    void playSound();
};

}  // namespace tt
