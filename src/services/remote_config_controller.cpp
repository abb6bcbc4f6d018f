#include "services/remote_config_controller.hpp"

#include "flow/stored_keys.hpp"
#include "platform/settings_store.hpp"

namespace tt {

void RemoteConfigController::Awake() {
    instance = this;
    Ad_show_frequency = PlayerPrefs::GetInt(stored_keys::kAdShowFrequency, kDefaultAdShowFrequency);
    Ads_start_at = PlayerPrefs::GetInt(stored_keys::kAdsStartAt, kDefaultAdsStartAt);
}

}  // namespace tt
