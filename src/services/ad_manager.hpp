#pragma once

#include <functional>
#include <memory>

#include "platform/component.hpp"
#include "platform/event.hpp"
#include "platform/object.hpp"
#include "platform/services/ad_mediation.hpp"
#include "services/ad_settings.hpp"
#include "common/reward_type.hpp"

namespace tt {

// The game's one controller of advertising. It starts the mediation service, keeps one
// interstitial and one rewarded ad loaded (after a failed load it tries again 2, 4, 8, ... and at
// most 64 seconds later, for ever), shows the banner at the bottom, pays the reward of a watched
// rewarded ad to whoever asked for it, and reports every impression's revenue.
//
// When to show an interstitial is the callers' decision; this only shows one when asked.
//
// For the screens:
//   AdManager::instance->ShowInterstitial();
//   AdManager::instance->ShowRewarded(RewardType::coin, [](bool rewarded) { ... });
//   Listen(AdManager::OnRewardGranted, [this](RewardType type) { if (type == RewardType::coin) ... });
//   Listen(AdManager::OnBannerPresenceChanged, [this](bool present) { MoveUp(present ? kBannerBarShift : 0); });
class AdManager : public Component, public IAdMediationListener {
public:
    enum class LoadStatus { loading = 0, succeeded = 1, failed = 2 };

    // Called once per ShowRewarded: true when the ad paid out, false when it closed early, could
    // not be shown, or none was ready (a load is then under way and the player may try again).
    // Not called when the scene ends while the ad is on screen.
    using RewardedDone = std::function<void(bool rewarded)>;

    static inline Ref<AdManager> instance;
    // A rewarded ad paid out; the screen that asked for this kind of reward takes it.
    static inline UiEvent<RewardType> OnRewardGranted;
    // The banner came (true) or went (false). Bars at the bottom of the screen sit
    // kBannerBarShift canvas units higher while it is there.
    static inline UiEvent<bool> OnBannerPresenceChanged;
    static constexpr float kBannerBarShift = 120;
    // Longest wait between two tries of a failing load: 2^6 seconds.
    static constexpr int kLongestRetryExponent = 6;

    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    LoadStatus statusOfBanner = LoadStatus::failed;
    // What the rewarded ad being shown pays for.
    RewardType rewardType = RewardType::coin;

    // Before the first frame: the service to use and its configuration. Without unit ids or a
    // service nothing is asked for and every show request answers at once that nothing is ready.
    void Configure(const AdSettings& settings, std::shared_ptr<IAdMediation> service);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial();
    bool isInterstitialReady() const;
    void LoadInterstitial();

    void ShowRewarded(RewardType rr, RewardedDone done = {});
    bool IsRewardedReady() const;
    void LoadRewardedAd();

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void StopBanner();
    void SetBannerBackgroundColor();
    // A banner has loaded and is on screen.
    bool BannerPresent() const { return m_bannerPresent; }

    // The seconds to wait before the next try after `attempt` failed loads in a row.
    static float RetryDelay(int attempt);

    // Notifications of the service, on the main loop.
    void OnInitialized() override;
    void OnAdLoaded(const AdInfo& ad) override;
    void OnAdLoadFailed(AdFormat format, std::string_view adUnitId, const AdError& error) override;
    void OnAdDisplayed(const AdInfo& ad) override;
    void OnAdDisplayFailed(const AdInfo& ad, const AdError& error) override;
    void OnAdClicked(const AdInfo& ad) override;
    void OnAdHidden(const AdInfo& ad) override;
    void OnRewardReceived(const AdInfo& ad, const AdReward& reward) override;
    void OnAdRevenuePaid(const AdInfo& ad) override;

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void SetBannerPresent(bool present);
    void FinishRewarded(bool rewarded);
    bool Usable() const { return m_service && m_settings.HasAdUnits(); }

    AdSettings m_settings;
    std::shared_ptr<IAdMediation> m_service;
    RewardedDone m_rewardedDone;
    bool m_rewardedShowing = false;
    bool m_rewardPaid = false;
    bool m_bannerPresent = false;
};

}  // namespace tt
