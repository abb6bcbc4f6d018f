#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// The two tunable numbers of the interstitial rule. The last values known are kept in the
// settings store under their own names and apply from the start, connection or not.
class RemoteConfigController : public Component {
public:
    static constexpr int kDefaultAdShowFrequency = 2;
    static constexpr int kDefaultAdsStartAt = 8;

    static inline Ref<RemoteConfigController> instance;

    // One interstitial every this many wins.
    int Ad_show_frequency = kDefaultAdShowFrequency;
    // The counting starts on the first win of this level number.
    int Ads_start_at = kDefaultAdsStartAt;

    void Awake() override;

    int GetAdsCount() const { return Ad_show_frequency; }
    int GetLevelNumberForAdsStart() const { return Ads_start_at; }
};

}  // namespace tt
