#pragma once

#include "flow/ui/base_ui_menu.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class RectTransform;

// A burst of coins that fly to the coin counter and credit an amount: pushed with the amount (an
// int). The first coin to land adds it, once; when the last has landed the popup closes.
class RewardEffectPopup : public BaseUIMenu {
public:
    static constexpr int kCoins = 10;
    // Where the coins fly; the screen centre when nothing is set.
    static inline Ref<RectTransform> coinBar;

    // The picture of one flying coin.
    SpritePtr coinEffect;
    float coinSize = 90;

    void Init(const InitParams& initParams) override;

private:
    void Landed();
    int m_amount = 0;
    int m_landed = 0;
    bool m_credited = false;
    int m_burst = 0;
};

}  // namespace tt
