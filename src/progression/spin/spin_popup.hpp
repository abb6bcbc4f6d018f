#pragma once

#include "flow/ui/base_ui_menu.hpp"
#include "platform/game_object.hpp"
#include "platform/object.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/spin/spin_config.hpp"

namespace tt {

// The lucky-spin wheel ("UI/Popup/SpinPopup"). Free spins come from levels passed (one every 20)
// and stars banked (one per 90); a video gives one more whenever the ad spin is back. A spin draws
// a slot by weight, turns the wheel two full turns and then ten more, easing out onto that slot,
// and offers its prize to claim.
class SpinPopup : public BaseUIMenu {
public:
    static inline Ref<SpinPopup> I;

    Ref<Button> ButtonClose, _buttonSpin, _buttonClaim, _buttonAdsSpin;
    Ref<GameObject> _objRewardPanel;
    Ref<Transform> _objRotate;
    SpinConfig _spinConfig;
    Ref<Text> _txtFreeSpins, _txtAdsSpin, _txtRewardValue;
    // The result card's title and its button's label: a prize, or the slot that wins nothing.
    Ref<Text> _txtRewardTitle, _txtClaim;
    Ref<Image> _imgReward;
    bool IsRunning = false;
    // Degrees per second of the turn.
    float Speed = 10;
    Ref<Tween> _tween1, _tween2;
    int rewardId = 0;

    void Awake() override;
    void Start() override;
    void Init(const InitParams& initParams) override;
    void Update() override;
    void HandleSafeChoice() override { OnButtonBackClick(); }

    void UpdateCollection();
    void ButtonSpinClick();
    // A spin paid with a video, while the ad spin is back.
    void ButtonWatchAdsClick();
    void ButtonClaimClick();
    void OnButtonBackClick();
    void RotateSpin();
    void ShowReward();
    void HideAll();

    // The wheel's angle now, in degrees.
    float WheelAngle() const;

private:
    void SetWheelAngle(float degrees);
    void RefreshButtons();
    void FinishTurn();
};

}  // namespace tt
