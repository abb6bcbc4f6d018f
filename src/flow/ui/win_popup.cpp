/*
 * Ends a won level and leads back to the map, crediting a first completion once. The stored
 * completion key of the current level decides whether OnEnable shows the reward or the claimed
 * mark. Continue and the rewarded advert both finish in ToMap, differing only in the coins per
 * picture they pass. ToMap writes the key and then advances the level index.
 */
#include "flow/ui/win_popup.hpp"

#include <string>

#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/win_interstitial.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "services/ad_manager.hpp"

namespace tt {
namespace {

bool Claimed() {
    const auto* data = GameData::Instance();
    return data && PlayerPrefs::HasKey(stored_keys::LvlComplete(data->CurLevelIndex()));
}

void Show(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void WinPopup::Awake() {
    instance = this;
    blocksBoard = true;
    Ref<WinPopup> self(this);
    auto onContinue = [self] {
        if (self) self->OnButtonContinueClick();
    };
    // All three buttons share one handler, as only one of the two continue buttons is shown at a
    // time.
    for (const Ref<Button>& button : {_buttonContinue, continueBtn, ButtonClose})
        if (button) button->onClick.AddListener(onContinue);
    OnClick(_buttonVideo, *this, &WinPopup::OnButtonVideoClick);
}

void WinPopup::OnEnable() {
    LevelPopup::OnEnable();
    Play(&SoundController::win);
    const bool claimed = Claimed();
    if (claimedObject) claimedObject->SetActive(claimed);
    if (rewardObject) rewardObject->SetActive(!claimed);
    Show(continueBtn, claimed);
    Show(_buttonContinue, !claimed);
    // Without an advert service there is no video to offer.
    Show(_buttonVideo, !claimed && AdManager::instance);
    if (_txtLevel)
        if (const auto* data = GameData::Instance()) _txtLevel->text = "Level " + std::to_string(data->CurLevelIndex());
    if (auto* lm = LevelManager::Instance.Get()) lm->creditCoin = false;
}

// Checked each frame because an advert can become ready, or stop being so, while the popup is
// open.
void WinPopup::Update() {
    if (_buttonVideo)
        _buttonVideo->interactable =
            _canClick && !m_waitingForAd && AdManager::instance && AdManager::instance->IsRewardedReady();
}

void WinPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    _canClick = true;
    m_waitingForAd = false;
    PlayStandardEntrance();
}

void WinPopup::OnButtonContinueClick() {
    if (!_canClick || !CanAct()) return;
    ShowWinInterstitialIfDue();
    ToMap(kCoinsPerPicture);
}

void WinPopup::OnButtonVideoClick() {
    AdManager* ads = AdManager::instance.Get();
    if (!_canClick || m_waitingForAd || !CanAct() || !ads) return;
    // Set before the request, so that a callback arriving at once can still clear it. An
    // unrewarded advert leaves the popup open with both choices.
    m_waitingForAd = true;
    Ref<WinPopup> self(this);
    ads->ShowRewarded(RewardType::coin, [self](bool rewarded) {
        if (!self) return;
        self->m_waitingForAd = false;
        if (rewarded) self->ContinueGameAfterReward();
    });
}

void WinPopup::ContinueGameAfterReward() {
    // If continue was pressed while the advert was pending, _canClick is already false and a late
    // reward does not advance the level twice.
    if (!_canClick || !CanAct()) return;
    ToMap(kCoinsPerPictureAfterAd);
}

void WinPopup::ToMap(int coinsPerPicture) {
    if (!Act()) return;
    _canClick = false;
    if (auto* gm = GameManager::instance.Get()) gm->ReloadAllData();
    auto* lm = LevelManager::Instance.Get();
    GameData* data = GameData::Instance();
    PlayerPrefs::SetInt(stored_keys::kRewardCoinsGiven, coinsPerPicture);
    // Built before the index moves on: winning level 7 marks 7, then the index becomes 8.
    const std::string key = stored_keys::LvlComplete(data ? data->CurLevelIndex() : 0);
    // Must be read before the key is written below, or no win would count as a first completion.
    const bool firstCompletion = !PlayerPrefs::HasKey(key);
    if (lm) lm->creditCoin = firstCompletion;
    if (firstCompletion) PlayerPrefs::SetInt(key, 1);
    if (lm) lm->SetGameStatus(GameState::Map);
    Click();
    if (data) data->SetCurLevelIndex(data->CurLevelIndex() + 1);
    GoToMainMenu();
}

}  // namespace tt
