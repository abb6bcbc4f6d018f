/*
 * Shows the number of lives and the life timer for a moment, then closes itself. Awake subscribes
 * to the life events and ticks that update the texts; Init fills them for a showing and starts the
 * delayed close.
 */
#include "progression/lives/sub_life_popup.hpp"

#include <string>

#include "flow/game_config.hpp"
#include "flow/game_data.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "progression/lives/countdown_manager.hpp"

namespace tt {

void SubLifePopup::Awake() {
    Listen(GameData::OnLifeChanged, [this](bool) { Show(); });
    Listen(GameData::OnFullLive, [this] {
        if (_txtTime) _txtTime->text = "Full";
    });
    if (auto* countdowns = CountdownManager::Instance.Get(); countdowns && countdowns->LiveCountdown) {
        _countDown = countdowns->LiveCountdown;
        Listen(*_countDown, _countDown->OnTick, [this] {
            if (_txtTime && _countDown) _txtTime->text = _countDown->GetTime();
        });
    }
}

void SubLifePopup::OnShown() {
    if (_countDown && _txtTime) {
        // "Full" needs both a finished timer and full lives; otherwise the timer's time is shown.
        if (!_countDown->Done() || PlayerLives() < GameConfig::MaxLife)
            _txtTime->text = _countDown->GetTime();
        else
            _txtTime->text = "Full";
    }
    Show();
}

void SubLifePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    OnShown();
    // Ends the wait of an earlier showing, which could otherwise close this one early: reopened
    // after 2 seconds, it would vanish half a second later.
    StopAllCoroutines();
    StartCoroutine(HideLater());
}

void SubLifePopup::Show() {
    if (_txtLive) _txtLive->text = std::to_string(PlayerLives());
}

Coroutine SubLifePopup::HideLater() {
    // Waits in real time, so a changed game time scale does not alter the delay.
    co_await WaitForSecondsRealtime(kShownSeconds);
    CanvasManager::PopSelf(*this, false);
}

}  // namespace tt
