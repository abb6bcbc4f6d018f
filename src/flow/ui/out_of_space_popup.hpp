#pragma once

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class Text;

// The tray is full: continue for coins (the last three tray tiles go back onto the board) or give
// up, which asks once more.
class OutOfSpacePopup : public LevelPopup {
public:
    static constexpr int kContinuePrice = 250;
    enum class PayResult { Continued, ShopOpened, TooFewCoins, NotOpen };

    Ref<Button> _playUsingCoin;
    Ref<Button> ButtonClose;
    // Says why the continue did nothing when the coin shop cannot open.
    Ref<Text> _txtShort;
    bool _isInited = false;

    void Awake() override;
    void Start() override { _isInited = true; }
    void OnEnable() override;
    void Init(const InitParams& initParams) override;
    // Escape gives up, as the back button does.
    void HandleSafeChoice() override { OnButtonBackClick(); }

    void OnButtonContinuePlayClick();
    void OnButtonBackClick();

    // The paid continue, shared with the give-up popup: with too few coins the in-game coin shop
    // opens instead (nothing is spent); otherwise the coins go, the level plays on and the board
    // takes the last three tray tiles back. `popup` is the popup offering it, which acts once.
    static PayResult ContinueForCoins(LevelPopup& popup);
    // Tells the player on `line` that the continue needs more coins.
    static void ShowShort(const Ref<Text>& line);
};

}  // namespace tt
