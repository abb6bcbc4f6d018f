#pragma once

#include <functional>
#include <vector>

#include "flow/ui/base_ui_menu.hpp"
#include "platform/game_object.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/lives/local_count_down.hpp"

namespace tt {

// The life refill popup ("UI/Popup/LivePopup"): with lives short, the lives held, the time to the
// next one and a refill of all five for 250 coins (the coin shop instead when the coins are short);
// with lives full, a panel that says so.
class LivePopup : public BaseUIMenu {
public:
    Ref<Text> _txtTitle, _txtLive1, _txtLive2, _txtCoinValue, _txtTime;
    Ref<Button> _buttonBuy, _buttonClose1, _buttonClose2;
    Ref<GameObject> _fullPanel, _notFullPanel;
    // One heart per life the player can hold, filled for the lives held.
    std::vector<Ref<Image>> _hearts;
    SpritePtr heartFull, heartEmpty;
    int _curCoin = 0;
    Ref<LocalCountDown> _countDown;
    // Kept from the push; nothing calls it.
    std::function<void()> _onClose;

    void Awake() override;
    void Start() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { OnButtonBackClick(); }

    void Show();
    void ButtonBuyClick();
    void OnButtonBackClick();

private:
    void OnTick();
    // What each showing does: the time, the panels, the lives, the entrance.
    void OnShown();
};

}  // namespace tt
