#pragma once

#include <string>
#include <string_view>

#include "platform/math.hpp"

namespace tt {

// The outside ad-mediation service. The application key and the ad unit identifiers are
// configuration handed in by the caller; nothing here knows them.

enum class AdFormat { Interstitial, Rewarded, Banner };

enum class BannerPosition { BottomCenter, TopCenter };

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;  // the ad network that served the impression
    double revenue = 0;       // in US dollars; meaningful in the revenue-paid notification
};

struct AdError {
    int code = 0;
    std::string message;
};

// What the network says a rewarded ad pays; the game decides the reward itself.
struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdPrivacy {
    bool userConsent = false;
    bool ageRestrictedUser = false;
    bool doNotSell = false;
};

struct BannerOptions {
    BannerPosition position = BannerPosition::BottomCenter;
    // Height fitted to the screen width rather than the fixed standard banner height.
    bool adaptive = true;
    Color background = Color::White();
};

// Notifications of the service. A provider delivers them on the main loop, never on its own
// threads, so a listener may touch game state directly.
class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnAdLoaded(const AdInfo& ad) = 0;
    virtual void OnAdLoadFailed(AdFormat format, std::string_view adUnitId, const AdError& error) = 0;
    virtual void OnAdDisplayed(const AdInfo& ad) = 0;
    virtual void OnAdDisplayFailed(const AdInfo& ad, const AdError& error) = 0;
    virtual void OnAdClicked(const AdInfo& ad) = 0;
    virtual void OnAdHidden(const AdInfo& ad) = 0;
    virtual void OnRewardReceived(const AdInfo& ad, const AdReward& reward) = 0;
    virtual void OnAdRevenuePaid(const AdInfo& ad) = 0;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // The listener must outlive its registration; nullptr detaches it.
    virtual void SetListener(IAdMediationListener* listener) = 0;
    // Given before Initialize.
    virtual void SetPrivacy(const AdPrivacy& privacy) = 0;
    // Ends with OnInitialized.
    virtual void Initialize(std::string_view applicationKey) = 0;

    // A load ends with OnAdLoaded or OnAdLoadFailed; a show with OnAdDisplayed (then OnAdHidden)
    // or OnAdDisplayFailed. Showing an ad that is not ready reports a display failure.
    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void LoadRewarded(std::string_view adUnitId) = 0;
    virtual bool IsRewardedReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewarded(std::string_view adUnitId) = 0;

    // A created banner loads on its own and reports OnAdLoaded / OnAdLoadFailed with the banner
    // format; with auto-refresh on it loads a fresh ad now and then while shown.
    virtual void CreateBanner(std::string_view adUnitId, const BannerOptions& options) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, Color color) = 0;
    virtual void StartBannerAutoRefresh(std::string_view adUnitId) = 0;
    virtual void StopBannerAutoRefresh(std::string_view adUnitId) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
    virtual void DestroyBanner(std::string_view adUnitId) = 0;
};

}  // namespace tt
