#pragma once

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class Text;

// The end of a won level. A first completion offers the coins (credited on the map) and, when an
// advert is ready, three times as many for watching one; a level won before shows its claimed
// mark and a plain continue. Continue goes back to the map, now and then with an interstitial.
class WinPopup : public LevelPopup {
public:
    static inline Ref<WinPopup> instance;
    // Coins each picture of the map's coin pile adds, after a plain continue and after the advert.
    static constexpr int kCoinsPerPicture = 2;
    static constexpr int kCoinsPerPictureAfterAd = 6;

    Ref<Button> _buttonContinue;
    Ref<Button> _buttonVideo;
    Ref<Button> continueBtn;
    Ref<GameObject> claimedObject;
    // The coins a first completion pays, shown with its buttons.
    Ref<GameObject> rewardObject;
    Ref<Button> ButtonClose;
    Ref<Text> _txtLevel;
    // The continue actions run once per showing.
    bool _canClick = false;
    bool _isInit = false;

    void Awake() override;
    void Start() override { _isInit = true; }
    void OnEnable() override;
    void Update() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { OnButtonContinueClick(); }

    void UpdateInfo() {}
    void OnButtonContinueClick();
    void OnButtonVideoClick();
    // The advert paid out: on to the map with the bigger reward.
    void ContinueGameAfterReward();

private:
    void ToMap(int coinsPerPicture);
    bool m_waitingForAd = false;
};

}  // namespace tt
