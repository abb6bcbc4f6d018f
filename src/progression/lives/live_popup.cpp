/*
 * Shows the lives held, the time to the next one and a paid refill, and keeps them current while
 * the popup exists. Awake subscribes to the life events and the life timer, Start connects the
 * buttons, and Init runs for a showing and fills the texts and panels. Show redraws the part that
 * depends on the number of lives and sets the price that ButtonBuyClick later charges. A purchase
 * sets the lives and then ends the timer through its own completion event, so the other listeners
 * follow.
 */
#include "progression/lives/live_popup.hpp"

#include <string>

#include "common/short_count.hpp"
#include "flow/game_config.hpp"
#include "flow/game_data.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "progression/shop/coins.hpp"
#include "progression/lives/countdown_manager.hpp"

namespace tt {

void LivePopup::Awake() {
    // Its own drawing layer over the screens it opens from, with its own hit-testing.
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = &gameObject().AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = 5;

    Listen(GameData::OnLifeChanged, [this](bool) {
        if (_txtLive1) _txtLive1->text = std::to_string(PlayerLives());
        Show();
    });
    Listen(GameData::OnFullLive, [this] {
        if (_txtTime) _txtTime->text = "Full";
    });
    if (auto* countdowns = CountdownManager::Instance.Get(); countdowns && countdowns->LiveCountdown) {
        _countDown = countdowns->LiveCountdown;
        Listen(*_countDown, _countDown->OnTick, [this] { OnTick(); });
    }
}

void LivePopup::Start() {
    auto wire = [this](Ref<Button>& button, void (LivePopup::*action)()) {
        if (!button) return;
        // The listener holds a Ref and tests it, so a click that comes after the popup is gone
        // does nothing.
        Ref<LivePopup> self(*this);
        button->onClick.AddListener([self, action] {
            if (self) (self.Get()->*action)();
        });
    };
    wire(_buttonBuy, &LivePopup::ButtonBuyClick);
    wire(_buttonClose1, &LivePopup::OnButtonBackClick);
    wire(_buttonClose2, &LivePopup::OnButtonBackClick);
}

// A running timer supplies the text at once instead of leaving it stale until the next tick. With
// the timer done, "Full" is written if the lives really are full.
void LivePopup::OnShown() {
    if (_countDown && !_countDown->Done()) OnTick();
    else if (_countDown && _txtTime && PlayerLives() >= GameConfig::MaxLife) _txtTime->text = "Full";
    Show();
    const std::string lives = std::to_string(PlayerLives());
    if (_txtLive1) _txtLive1->text = lives;
    if (_txtLive2) _txtLive2->text = lives;
    PlayResultEntrance();
}

void LivePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Cleared first, so an action from an earlier showing cannot survive one that brings none. The
    // pointer form of any_cast gives null for another type instead of throwing.
    _onClose = nullptr;
    if (!initParams.empty()) {
        if (const auto* action = std::any_cast<std::function<void()>>(&initParams.front())) _onClose = *action;
    }
    OnShown();
}

void LivePopup::Show() {
    const int lives = PlayerLives();
    const bool short_ = lives < GameConfig::MaxLife;
    if (_notFullPanel) _notFullPanel->SetActive(short_);
    if (_fullPanel) _fullPanel->SetActive(!short_);
    if (short_) {
        if (_txtLive1) _txtLive1->text = std::to_string(lives);
        _curCoin = coins::kRefillLivesPrice;
        if (_txtCoinValue) _txtCoinValue->text = ShortCount(_curCoin);
    } else if (_txtLive2) {
        _txtLive2->text = std::to_string(lives);
    }
    // With 3 lives, hearts 0, 1 and 2 are filled and the rest are empty.
    for (std::size_t i = 0; i < _hearts.size(); ++i)
        if (_hearts[i]) _hearts[i]->sprite = static_cast<int>(i) < lives ? heartFull : heartEmpty;
}

void LivePopup::ButtonBuyClick() {
    if (!CanAct()) return;
    if (auto* sound = SoundController::I.Get()) SoundExt::PlaySoundOne(sound->clickOnButtons, 0.1f);
    // The record is looked up before paying, so no coins are taken when there is nothing to add
    // lives to.
    auto* data = GameData::Instance();
    if (!data) return;
    if (!coins::TrySpend(_curCoin, coins::ShopPlace::Map)) {
        // A refused payment leaves the lives alone and closes this popup.
        if (Act()) CanvasManager::PopSelf(*this, false);
        return;
    }
    data->SetLife(GameConfig::MaxLife);
    // The end of an interval, as if the timer had run out: the manager stops it and announces
    // "full".
    if (_countDown) {
        // SetDone changes the flag without raising OnComplete, so the event is raised by hand,
        // after the flag its listeners may read.
        _countDown->SetDone(true);
        _countDown->OnComplete.Invoke();
    }
    Show();
}

void LivePopup::OnButtonBackClick() {
    if (!Act()) return;
    if (auto* sound = SoundController::I.Get()) SoundExt::PlaySoundOne(sound->clickOnClose, 0.1f);
    CanvasManager::PopSelf(*this, false);
}

void LivePopup::OnTick() {
    if (_txtTime && _countDown) _txtTime->text = _countDown->GetTime();
}

}  // namespace tt
