#pragma once

namespace tt {

// The interstitial of a win's continue: once the player has opened a level past Ads_start_at,
// a win that brought the counter (advanced by the win state) up to Ad_show_frequency shows one
// and starts the counter again. Returns whether one was asked for.
bool ShowWinInterstitialIfDue();

}  // namespace tt
