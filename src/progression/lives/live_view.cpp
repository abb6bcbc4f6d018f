/*
 * Keeps a life counter and its timer text in step with the player record. Awake subscribes to life
 * changes, the "full" event and the life timer's ticks, while Refresh rebuilds both texts from the
 * current state on start and on enable. The timer is looked up once in Awake, so the manager must
 * have wired it by then for the view to show a time.
 */
#include "progression/lives/live_view.hpp"

#include <string>

#include "flow/game_config.hpp"
#include "flow/game_data.hpp"
#include "progression/lives/countdown_manager.hpp"

namespace tt {

void LiveView::Awake() {
    if (_txtTime) _txtTime->text.clear();
    Listen(GameData::OnLifeChanged, [this](bool) { Refresh(); });
    Listen(GameData::OnFullLive, [this] {
        if (_txtTime) _txtTime->text = "Full";
    });
    if (auto* countdowns = CountdownManager::Instance.Get(); countdowns && countdowns->LiveCountdown) {
        _countdownLive = countdowns->LiveCountdown;
        // The check on lives keeps a tick from overwriting "Full".
        Listen(*_countdownLive, _countdownLive->OnTick, [this] {
            if (_txtTime && _countdownLive && PlayerLives() < GameConfig::MaxLife) _txtTime->text = _countdownLive->GetTime();
        });
    }
}

void LiveView::OnEnable() { Refresh(); }

void LiveView::Refresh() {
    const int lives = PlayerLives();
    if (_txtLive) _txtLive->text = std::to_string(lives);
    // With lives short and the timer not ticking, the time text stays as it was.
    if (!_txtTime) return;
    if (lives >= GameConfig::MaxLife)
        _txtTime->text = "Full";
    else if (_countdownLive && _countdownLive->IsTicking)
        _txtTime->text = _countdownLive->GetTime();
}

}  // namespace tt
