/*
 * Decides whether a win is followed by an interstitial, using the remote settings or their
 * defaults, the highest level played and a stored counter that goes back to 0 when one is due.
 */
#include "flow/ui/win_interstitial.hpp"

#include "flow/game_data.hpp"
#include "common/stored_keys.hpp"
#include "platform/settings_store.hpp"
#include "services/ad_manager.hpp"
#include "services/remote_config_controller.hpp"

namespace tt {

bool ShowWinInterstitialIfDue() {
    const auto* remote = RemoteConfigController::instance.Get();
    const int startAt = remote ? remote->Ads_start_at : RemoteConfigController::kDefaultAdsStartAt;
    const int frequency = remote ? remote->Ad_show_frequency : RemoteConfigController::kDefaultAdShowFrequency;
    const auto* data = GameData::Instance();
    const int maxLevel = data ? data->MaxLevelPlayed() : 0;
    // The start level itself does not qualify: with startAt at 5, maxLevel has to be at least 6.
    if (!(startAt < maxLevel && PlayerPrefs::GetInt(stored_keys::kAdsShowingCount) == frequency)) return false;
    if (auto* ads = AdManager::instance.Get()) ads->ShowInterstitial();
    PlayerPrefs::SetInt(stored_keys::kAdsShowingCount, 0);
    return true;
}

}  // namespace tt
