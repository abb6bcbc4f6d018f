#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/services/remote_config.hpp"

namespace tt {

// The two tunable numbers of the interstitial rule. The last values known are kept in the
// settings store under their own names and apply from the start, connection or not. On its first
// frame it checks the service and fetches once; the service answers on its own thread, and the
// answer is handed over to the frame loop before any field or stored key changes.
class RemoteConfigController : public Component {
public:
    static constexpr int kDefaultAdShowFrequency = 2;
    static constexpr int kDefaultAdsStartAt = 8;
    // What each value may be. An interstitial after every win is the most there can be, and one
    // in a hundred wins the fewest that still counts as a rule; the counting starts on a level of
    // the map (there are 300). A value outside is logged and the copy kept.
    struct Range {
        int low;
        int high;
    };
    static constexpr Range kAdShowFrequencyRange{1, 100};
    static constexpr Range kAdsStartAtRange{1, 300};

    static inline Ref<RemoteConfigController> instance;

    // One interstitial every this many wins.
    int Ad_show_frequency = kDefaultAdShowFrequency;
    // The counting starts on the first win of this level number.
    int Ads_start_at = kDefaultAdsStartAt;
    // What the service's start-up check found.
    RemoteConfigAvailability dependencyStatus = RemoteConfigAvailability::Other;

    // Before the first frame. Without a service the cached values stay in force.
    void SetService(std::shared_ptr<IRemoteConfig> service) { m_service = std::move(service); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int GetAdsCount() const { return Ad_show_frequency; }
    int GetLevelNumberForAdsStart() const { return Ads_start_at; }

    void FetchDataAsync();
    // On the frame loop, when a fetch has ended.
    void FetchComplete(RemoteTaskResult result);

    // A remote value as the rule reads it: a decimal integer, nothing else (no empty text, no
    // fraction, no trailing letters); blanks around it are allowed.
    static std::optional<int> ParseValue(std::string_view text);

private:
    // What the service's threads hand to the frame loop.
    struct Handoff {
        std::mutex mutex;
        std::vector<std::function<void(RemoteConfigController&)>> calls;
        void Post(std::function<void(RemoteConfigController&)> call);
    };
    void DependenciesChecked(RemoteConfigAvailability status);
    // False (and logged) when the remote value of `key` is not a decimal integer in `range`.
    bool ReadValue(std::string_view key, Range range, int& field) const;

    std::shared_ptr<IRemoteConfig> m_service;
    std::shared_ptr<Handoff> m_handoff = std::make_shared<Handoff>();
};

}  // namespace tt
