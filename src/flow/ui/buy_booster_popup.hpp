#pragma once

#include <string>
#include <vector>

#include "common/booster_types.hpp"
#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Button;
class Image;
class Text;

// One booster on sale: its picture, the coins one costs, what it does.
struct BoosterInfo {
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    SpritePtr booster_sprite;
    int booster_price = 0;
    std::string booster_info;
};

// Offers three of the booster the player ran out of (GameManager::wantToBuyBooster) for three
// times its price; with too few coins the in-game coin shop opens instead.
class BuyBoosterPopup : public LevelPopup {
public:
    static inline Ref<BuyBoosterPopup> instance;
    static constexpr int kBoostersPerPurchase = 3;

    Ref<Button> ButtonClose;
    // Hint, undo, shuffle, in that order.
    std::vector<BoosterInfo> boosters;
    Ref<Image> booster_image;
    Ref<Text> booster_deatils;
    BOOSTER_TYPE wantToBuyBooster = BOOSTER_TYPE::NONE;
    // Its child 1 is the price label.
    Ref<Button> _buyButton;
    Ref<Text> _txtShort;
    int needCoinForPurchase = 0;

    void Awake() override;
    void OnEnable() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { OnButtonCloseClick(); }

    void updateInfo();
    void OnBuyButtonClick();
    void OnButtonCloseClick();
};

}  // namespace tt
