/*
 * Runs the prize wheel from earning spins to claiming the prize. Init converts stars and levels
 * into free spins; a spin button or a paid video then leads to RotateSpin, which draws the slot
 * before anything moves, so the animation merely plays out a settled result. FinishTurn fills the
 * prize panel, and ButtonClaimClick pays and hides it. IsRunning and the panel's visibility are
 * the shared state: together they hold back new spins until the turn is over and the prize is
 * dealt with.
 */
#include "progression/spin/spin_popup.hpp"

#include <string>

#include "flow/game_data.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"
#include "platform/sprite.hpp"
#include "platform/tween_shortcuts.hpp"
#include "progression/shop/coins.hpp"
#include "progression/lives/countdown_manager.hpp"
#include "progression/shop/rewarded_video.hpp"

namespace tt {

namespace {
constexpr int kLevelsPerSpin = 20;
constexpr int kStarsPerSpin = 90;
}  // namespace

void SpinPopup::Awake() {
    I = this;
}

// The buttons follow the spins held, the video's readiness and the ad-spin countdown.
void SpinPopup::Update() { RefreshButtons(); }

void SpinPopup::Start() {
    Ref<SpinPopup> self(*this);
    // A button that is not set is skipped; the others call their method through a reference tested
    // at each click.
    auto wire = [self](Ref<Button>& button, void (SpinPopup::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (self) (self.Get()->*action)();
        });
    };
    wire(ButtonClose, &SpinPopup::OnButtonBackClick);
    wire(_buttonSpin, &SpinPopup::ButtonSpinClick);
    wire(_buttonClaim, &SpinPopup::ButtonClaimClick);
    wire(_buttonAdsSpin, &SpinPopup::ButtonWatchAdsClick);
}

void SpinPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // The panel is hidden before RefreshButtons runs, because a visible prize would disable both
    // spin buttons.
    HideAll();
    UpdateCollection();
    if (auto* data = GameData::Instance(); data && data->IsFirstUseSpin() == 0) data->SetIsFirstUseSpin(1);
    RefreshButtons();
    if (transform().childCount() > 0) {
        Transform* panel = transform().GetChild(0);
        // Ends a scale tween still running on the panel, so two of them do not pull at the same
        // scale when the popup is opened again.
        DOKill(*panel);
        Sequence& pulse = DOTween::Sequence();
        pulse.Append(DOScale(*panel, 0.966f, 0.1f)).Append(DOScale(*panel, 1.0f, 0.1f));
        pulse.SetUpdate(true).SetTarget(*panel);
    }
}

void SpinPopup::UpdateCollection() {
    auto* data = GameData::Instance();
    if (!data) return;
    bool added = false;
    // Whole groups of 90 are exchanged and the rest stays banked: 200 stars give 2 spins and leave
    // 20.
    if (const int fromStars = data->CountStars() / kStarsPerSpin; fromStars > 0) {
        data->AddNumFreeSpin(fromStars);
        data->SetCountStars(data->CountStars() - kStarsPerSpin * fromStars);
        added = true;
    }
    if (data->MaxLevelPlayed() >= data->OldLevel()) {
        int milestones = 0;
        // Covers the levels from OldLevel up to, but not including, MaxLevelPlayed. Going from 18
        // to 21 checks 18, 19 and 20 and finds one milestone; the next pass starts at 21, so level
        // 20 is not counted twice.
        for (int level = data->OldLevel(); level < data->MaxLevelPlayed(); ++level)
            if (level > 0 && level % kLevelsPerSpin == 0) ++milestones;
        if (milestones > 0) data->AddNumFreeSpin(milestones);
        // Moved up even when no milestone was found, so each stretch of levels is looked at once.
        data->SetOldLevel(data->MaxLevelPlayed());
        added = added || milestones > 0;
    }
    if (added) {
        if (_buttonSpin) _buttonSpin->interactable = true;
        GameData::OnNumFreeSpinChanged.Invoke();
    }
}

void SpinPopup::ButtonSpinClick() {
    auto* data = GameData::Instance();
    if (!data || IsRunning || data->NumFreeSpin() <= 0 || !CanAct()) return;
    // Taken before the wheel turns, so closing the game in the middle of a turn does not hand the
    // spin back.
    data->SetNumFreeSpin(data->NumFreeSpin() - 1);
    RotateSpin();
    RefreshButtons();
}

void SpinPopup::ButtonWatchAdsClick() {
    auto* data = GameData::Instance();
    RewardedVideo* ads = RewardedVideo::Current();
    if (!data || IsRunning || data->NumOfAdsSpin() <= 0 || !ads || !ads->IsRewardedReady() || !CanAct()) return;
    Ref<SpinPopup> self(*this);
    // The wheel has no reward kind of its own; it pays in the kind of the coin shop, whose video
    // it is on the map.
    ads->ShowRewarded(RewardType::coin2, [self](bool paid) {
        auto* record = GameData::Instance();
        // The count is checked again here, since the video ran in between and the value tested at
        // the click may be out of date.
        if (!paid || !record || record->NumOfAdsSpin() <= 0) return;
        // Spent before the turn: the spin countdown starts at once.
        record->SetNumOfAdsSpin(record->NumOfAdsSpin() - 1);
        // The popup may have been closed or hidden during the video, so the wheel is turned only
        // if it is still on show.
        if (self && self->gameObject().activeInHierarchy()) self->RotateSpin();
    });
}

void SpinPopup::RotateSpin() {
    if (IsRunning || _spinConfig.Items.empty() || _spinConfig.TotalWeight() <= 0) return;
    IsRunning = true;
    rewardId = _spinConfig.Draw();
    // Tweens of the previous turn are stopped so they cannot write the wheel's angle during this
    // one.
    if (_tween1) _tween1->Kill();
    if (_tween2) _tween2->Kill();
    // Without a wheel to turn, or with a speed that cannot be divided by, the result is shown at
    // once.
    if (!_objRotate || Speed <= 0) {
        FinishTurn();
        return;
    }
    // Ten full turns plus the slot's own angle: with 8 slots, slot 3 gives 3 * 45 + 3600 = 3735
    // degrees, which comes to rest at 135.
    const float target = static_cast<float>(rewardId) * _spinConfig.SlotAngle() + 3600.0f;
    Ref<SpinPopup> self(*this);
    SetWheelAngle(0);
    // Durations are degrees over Speed, so at 360 degrees per second these two turns take 2
    // seconds.
    Tween& first = DOTween::To([] { return 0.0f; },
                               [self](const float& a) {
                                   if (self) self->SetWheelAngle(a);
                               },
                               720.0f, 720.0f / Speed);
    first.SetEase(Ease::Linear).SetUpdate(true).SetTarget(*this);
    first.OnComplete([self, target] {
        if (!self) return;
        // Starts again from 0 without a visible jump, because the first part ended on 720 degrees,
        // the same position.
        Tween& second = DOTween::To([] { return 0.0f; },
                                    [self](const float& a) {
                                        if (self) self->SetWheelAngle(a);
                                    },
                                    target, target / self->Speed);
        second.SetEase(Ease::OutQuad).SetUpdate(true).SetTarget(*self);
        second.OnComplete([self] {
            if (self) self->FinishTurn();
        });
        self->_tween2 = &second;
    });
    _tween1 = &first;
}

// Reads the slot that RotateSpin stored in rewardId, so it relies on Items being unchanged since
// the draw.
void SpinPopup::FinishTurn() {
    const SpinItemInfo& slot = _spinConfig.Items[static_cast<std::size_t>(rewardId)];
    const bool nothing = slot.Type == SpinItemType::Live;
    if (nothing) Log::Info("lucky spin: slot ", rewardId, " wins nothing");
    if (_txtRewardTitle) _txtRewardTitle->text = nothing ? "Oops! No prize" : "You won!";
    if (_txtClaim) _txtClaim->text = nothing ? "OK" : "Claim";
    if (_txtRewardValue) _txtRewardValue->text = nothing ? "" : std::to_string(slot.RewardValue);
    const std::string icon = nothing ? "🙈" : slot.Icon;
    if (_imgReward) _imgReward->sprite = MakeEmojiSprite("SpinReward " + icon, icon);
    ShowReward();
    // Cleared after the panel is up, so RefreshButtons sees the prize and keeps both spin buttons
    // disabled.
    IsRunning = false;
    RefreshButtons();
}

void SpinPopup::ButtonClaimClick() {
    // The prize panel is up only once per turn: one claim.
    if (_spinConfig.Items.empty() || !CanAct() || !_objRewardPanel || !_objRewardPanel->activeSelf()) return;
    const SpinItemInfo& slot = _spinConfig.Items[static_cast<std::size_t>(rewardId)];
    if (slot.Type == SpinItemType::Coin) {
        coins::Credit(slot.RewardValue);
        if (SoundController::I) SoundExt::PlaySound(SoundController::I->coinCredit);
    } else if (slot.Type != SpinItemType::Live) {
        Log::Warning("lucky spin: slot ", rewardId, " offers a prize the game does not grant");
    }
    // Hiding the panel is what makes a second click on claim return at the check above.
    HideAll();
}

void SpinPopup::OnButtonBackClick() {
    // The popup cannot be closed while the wheel turns; IsRunning is tested first, so Act() is not
    // called for such a press.
    if (IsRunning || !Act()) return;
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I->clickOnClose, 0.1f);
    CanvasManager::PopSelf(*this, false);
}

void SpinPopup::ShowReward() {
    if (_objRewardPanel) _objRewardPanel->SetActive(true);
}

void SpinPopup::HideAll() {
    if (_objRewardPanel) _objRewardPanel->SetActive(false);
}

float SpinPopup::WheelAngle() const { return _objRotate ? _objRotate->localEulerAngles().z : 0.0f; }

void SpinPopup::SetWheelAngle(float degrees) {
    if (_objRotate) _objRotate->SetLocalEulerAngles({0, 0, degrees});
}

void SpinPopup::RefreshButtons() {
    const auto* data = GameData::Instance();
    const int freeSpins = data ? data->NumFreeSpin() : 0;
    // A prize waiting to be claimed is not spun away.
    const bool prizeShown = _objRewardPanel && _objRewardPanel->activeSelf();
    if (_buttonSpin) _buttonSpin->interactable = freeSpins > 0 && !IsRunning && !prizeShown;
    if (_txtFreeSpins) _txtFreeSpins->text = freeSpins > 0 ? "Spin x" + std::to_string(freeSpins) : "No free spin";

    // Decides the label as well as the button: with no ad spin left the text shows the countdown,
    // otherwise it tells whether a video is ready.
    const bool adSpinBack = data && data->NumOfAdsSpin() > 0;
    const RewardedVideo* ads = RewardedVideo::Current();
    if (_buttonAdsSpin)
        _buttonAdsSpin->interactable = adSpinBack && ads && ads->IsRewardedReady() && !IsRunning && !prizeShown;
    if (!_txtAdsSpin) return;
    if (!adSpinBack) {
        const auto* countdowns = CountdownManager::Instance.Get();
        _txtAdsSpin->text = countdowns && countdowns->SpinCountdown
                                ? "Video spin in " + countdowns->SpinCountdown->GetTime()
                                : "Video spin later";
    } else {
        _txtAdsSpin->text = ads && ads->IsRewardedReady() ? "Video spin" : "No video right now";
    }
}

}  // namespace tt
