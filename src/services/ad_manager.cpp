/*
 * Sits between the game and an ad mediation service, loading, showing and reloading interstitials,
 * rewarded ads and one banner. Configure has to come before Start, which registers this object as
 * listener and initializes the service; OnInitialized then begins the first loads. From there the
 * service's notifications drive the cycle: a hidden or failed full-screen ad leads to the next
 * load. A rewarded request keeps its callback in m_rewardedDone until FinishRewarded answers it,
 * while m_rewardedShowing and m_rewardPaid limit a showing to one payment.
 */
#include "services/ad_manager.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/saturating.hpp"
#include "common/stored_keys.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "services/analytics_events.hpp"

namespace tt {
namespace {

// These strings also go out as adFormat in OnAdRevenuePaid, so changing one changes the analytics
// data and not just the log.
const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
    }
    return "UNKNOWN";
}

}  // namespace

void AdManager::Configure(const AdSettings& settings, std::shared_ptr<IAdMediation> service) {
    m_settings = settings;
    m_service = std::move(service);
}

void AdManager::Awake() { instance = this; }

void AdManager::Start() {
    statusOfBanner = LoadStatus::failed;
    // Without a service or ad units nothing is registered; most later calls test Usable() again
    // and then do nothing.
    if (!Usable()) {
        Log::Info("ads: off (", m_service ? "no ad units configured" : "no ad service", ")");
        return;
    }
    // Registered before Initialize, so the listener is in place when the service reports that it
    // is ready.
    m_service->SetListener(this);
    m_service->SetPrivacy({.userConsent = true, .ageRestrictedUser = false, .doNotSell = false});
    m_service->Initialize(m_settings.sdkKey);
}

void AdManager::OnDestroy() {
    // The service may outlive this object through its shared pointer, so it must stop calling
    // here.
    if (m_service) m_service->SetListener(nullptr);
    // The scene is going: nobody is left to hear about a rewarded ad still on screen.
    m_rewardedDone = nullptr;
    // Left alone if another manager has taken the place of this one in the meantime.
    if (instance.Get() == this) instance = nullptr;
}

// Doubles with each attempt: 1 gives 2 s, 3 gives 8 s. The clamp keeps the shift in range and
// holds the wait at its longest value however many loads fail.
float AdManager::RetryDelay(int attempt) {
    return static_cast<float>(1 << std::clamp(attempt, 0, kLongestRetryExponent));
}

void AdManager::OnInitialized() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// Interstitials.

void AdManager::InitializeInterstitialAds() { LoadInterstitial(); }

bool AdManager::isInterstitialReady() const {
    return Usable() && m_service->IsInterstitialReady(m_settings.interstitialAdUnitId);
}

void AdManager::LoadInterstitial() {
    if (!Usable() || isInterstitialReady()) return;
    m_service->LoadInterstitial(m_settings.interstitialAdUnitId);
}

// With no ad ready nothing is shown; a load is started for a later call instead.
void AdManager::ShowInterstitial() {
    if (isInterstitialReady())
        m_service->ShowInterstitial(m_settings.interstitialAdUnitId);
    else
        LoadInterstitial();
}

// Rewarded ads.

void AdManager::InitializeRewardedAds() { LoadRewardedAd(); }

bool AdManager::IsRewardedReady() const {
    return Usable() && m_service->IsRewardedReady(m_settings.rewardedAdUnitId);
}

void AdManager::LoadRewardedAd() {
    if (!Usable() || IsRewardedReady()) return;
    m_service->LoadRewarded(m_settings.rewardedAdUnitId);
}

void AdManager::ShowRewarded(RewardType rr, RewardedDone done) {
    // One request at a time: an older one still waiting can no longer pay out.
    FinishRewarded(false);
    rewardType = rr;
    // The caller gets its answer at once, within this call, and the load serves a later request.
    if (!IsRewardedReady()) {
        LoadRewardedAd();
        if (done) done(false);
        return;
    }
    // Callback and flags are set before the service is called, so a notification that arrives
    // during the call finds them ready.
    m_rewardedDone = std::move(done);
    m_rewardedShowing = true;
    m_rewardPaid = false;
    m_service->ShowRewarded(m_settings.rewardedAdUnitId);
}

void AdManager::FinishRewarded(bool rewarded) {
    // After a payment the flag stays up until the ad is hidden or fails; m_rewardPaid blocks a
    // second payment meanwhile.
    if (!rewarded) m_rewardedShowing = false;
    // The member is emptied before the callback runs, so the callback may request another ad
    // without being called again or losing the new request's callback.
    if (RewardedDone done = std::exchange(m_rewardedDone, nullptr)) done(rewarded);
}

// The banner.

void AdManager::InitializeBannerAds() {
    // An existing banner is shown again rather than created twice.
    if (statusOfBanner == LoadStatus::succeeded) {
        ShowBanner();
        SetBannerPresent(true);
        return;
    }
    statusOfBanner = LoadStatus::loading;
    m_service->CreateBanner(m_settings.bannerAdUnitId,
                            {.position = BannerPosition::BottomCenter, .adaptive = true, .background = Color::White()});
    m_service->StartBannerAutoRefresh(m_settings.bannerAdUnitId);
    statusOfBanner = LoadStatus::succeeded;
    // Presence is not announced here; OnAdLoaded does that once an ad has arrived.
    ShowBanner();
}

void AdManager::ShowBanner() {
    if (Usable()) m_service->ShowBanner(m_settings.bannerAdUnitId);
}

void AdManager::HideBanner() {
    if (Usable()) m_service->HideBanner(m_settings.bannerAdUnitId);
}

void AdManager::DestroyBanner() {
    if (!Usable()) return;
    m_service->DestroyBanner(m_settings.bannerAdUnitId);
    // Any status but succeeded lets InitializeBannerAds create a new banner later.
    statusOfBanner = LoadStatus::failed;
    SetBannerPresent(false);
}

void AdManager::StopBanner() {
    if (!Usable()) return;
    m_service->HideBanner(m_settings.bannerAdUnitId);
    m_service->StopBannerAutoRefresh(m_settings.bannerAdUnitId);
}

void AdManager::SetBannerBackgroundColor() {
    if (Usable()) m_service->SetBannerBackgroundColor(m_settings.bannerAdUnitId, Color::White());
}

void AdManager::SetBannerPresent(bool present) {
    // Compared before the member is overwritten; listeners hear of changes alone, so repeated
    // banner loads do not notify them again.
    const bool changed = present != m_bannerPresent;
    m_bannerPresent = present;
    if (changed) OnBannerPresenceChanged.Invoke(present);
}

// Notifications.

void AdManager::OnAdLoaded(const AdInfo& ad) {
    switch (ad.format) {
        // A successful load resets the wait, so the next failure starts again at 2 s.
        case AdFormat::Interstitial: interstitialRetryAttempt = 0; break;
        case AdFormat::Rewarded: rewardedRetryAttempt = 0; break;
        case AdFormat::Banner:
            statusOfBanner = LoadStatus::succeeded;
            SetBannerPresent(true);
            ShowBanner();
            break;
    }
}

void AdManager::OnAdLoadFailed(AdFormat format, std::string_view adUnitId, const AdError& error) {
    (void)adUnitId;
    switch (format) {
        case AdFormat::Interstitial:
            // Counted before the delay is worked out, so the log and the timer use the same
            // number.
            ++interstitialRetryAttempt;
            Log::Info("ads: interstitial load failed (", error.code, " ", error.message, "), again in ",
                      RetryDelay(interstitialRetryAttempt), " s");
            Invoke("LoadInterstitial", [this] { LoadInterstitial(); }, RetryDelay(interstitialRetryAttempt));
            break;
        case AdFormat::Rewarded:
            ++rewardedRetryAttempt;
            Log::Info("ads: rewarded load failed (", error.code, " ", error.message, "), again in ",
                      RetryDelay(rewardedRetryAttempt), " s");
            Invoke("LoadRewardedAd", [this] { LoadRewardedAd(); }, RetryDelay(rewardedRetryAttempt));
            break;
        case AdFormat::Banner:
            // The banner gets no timed retry here, unlike the two formats above; it is marked
            // absent and hidden.
            statusOfBanner = LoadStatus::failed;
            SetBannerPresent(false);
            HideBanner();
            break;
    }
}

void AdManager::OnAdDisplayed(const AdInfo& ad) {
    if (ad.format != AdFormat::Interstitial) return;
    const int shown = SaturatingAdd(PlayerPrefs::GetInt(stored_keys::kInterShow), 1);
    PlayerPrefs::SetInt(stored_keys::kInterShow, shown);
    // Analytics hears of every fifth interstitial: the stored counts 5 and 10 are sent, 7 is not.
    if (shown % 5 == 0)
        if (auto* analytics = AnalyticsEvents::instance.Get()) analytics->AdsSuccess(shown);
}

void AdManager::OnAdDisplayFailed(const AdInfo& ad, const AdError& error) {
    Log::Info("ads: ", FormatName(ad.format), " could not be shown (", error.code, " ", error.message, ")");
    if (ad.format == AdFormat::Interstitial) {
        LoadInterstitial();
    } else if (ad.format == AdFormat::Rewarded) {
        // The waiting caller is told that nothing was paid before the next ad is requested.
        FinishRewarded(false);
        LoadRewardedAd();
    }
}

void AdManager::OnAdClicked(const AdInfo& ad) { (void)ad; }

void AdManager::OnAdHidden(const AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial) {
        LoadInterstitial();
    } else if (ad.format == AdFormat::Rewarded) {
        // Closed before its reward: nothing is paid.
        FinishRewarded(false);
        // Follows a paid ad as well; FinishRewarded then finds no callback left and just lowers
        // the showing flag.
        LoadRewardedAd();
    }
}

void AdManager::OnRewardReceived(const AdInfo& ad, const AdReward& reward) {
    // The game decides what a reward is worth; the network's amount and label are not used.
    (void)reward;
    // Paid once per showing, and only for an ad this controller showed.
    if (ad.format != AdFormat::Rewarded || !m_rewardedShowing || m_rewardPaid) return;
    // Set before any listener runs, so a repeated notification is turned away even while the first
    // is being handled.
    m_rewardPaid = true;
    OnRewardGranted.Invoke(rewardType);
    FinishRewarded(true);
}

void AdManager::OnAdRevenuePaid(const AdInfo& ad) {
    // An exception from the analytics side is logged here and does not travel back into the
    // service that sent the notification.
    try {
        auto* analytics = AnalyticsEvents::instance.Get();
        IAnalytics* service = analytics ? analytics->service() : nullptr;
        if (!service) return;
        SendAdImpression(*service, {.adPlatform = m_settings.adPlatform,
                                    .adSource = ad.networkName,
                                    .adUnitName = ad.adUnitId,
                                    .adFormat = FormatName(ad.format),
                                    .value = ad.revenue});
    } catch (const std::exception& e) {
        Log::Error("tROAS Error : ", e.what());
    }
}

}  // namespace tt
