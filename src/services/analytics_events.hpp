#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/services/analytics.hpp"

namespace tt {

// The game's one sender of analytics events: each call builds one named event with its parameters
// in a fixed order and hands it to the service at once. Every event is also written to the
// development log; without a service that is all that happens.
//
// Set up by the game scene:
//   auto& analytics = world.CreateObject("AnalyticsEvents").AddComponent<AnalyticsEvents>();
//   analytics.SetService(std::make_shared<JsonlAnalytics>(dataFolder / JsonlAnalytics::kFileName));
class AnalyticsEvents : public Component {
public:
    // The newest sender.
    static inline Ref<AnalyticsEvents> instance;

    void Awake() override { instance = this; }

    void SetService(std::shared_ptr<IAnalytics> service) { m_service = std::move(service); }
    // The service events go to, or nullptr; the ad controller sends its revenue event through it.
    IAnalytics* service() const { return m_service.get(); }

    void LevelStart(int levelNumber);
    void LevelEnd(int levelNumber);
    void LevelSkip(int levelNumber);
    void LevelWin(int levelNumber);
    void LevelFailed(int levelNumber);
    void EarnCoins(float earnedCoins, std::string_view reason);
    void SpendCoins(float spentCoins, std::string_view itemBought);
    void UseSpin();
    void WinRewardFromSpin(std::string_view rewardName);
    void WatchAds(std::string_view adsType);
    void LifeBuy(int lifeCount);
    // "Level_Solved_<n>": a level won for the first time.
    void LevelPlayed(int levelNumber);
    // "Ad_Show_Success_<n>": a milestone of interstitials shown.
    void AdsSuccess(int AdsCount);
    // A skin chosen on the skin screen.
    void CheckCharacterUnlocked(std::string_view characterName);
    // "use_booster_<name>", the booster's BOOSTER_TYPE name.
    void UseBooster(std::string_view boosterName);
    // "PlayOn_At_<n>": a continue after the tray filled up or from the give-up screen.
    void PlayOn(int levelNumber);

private:
    void Send(std::string_view name, std::span<const AnalyticsParameter> parameters) const;

    std::shared_ptr<IAnalytics> m_service;
};

// What an ad network reports for one ad shown.
struct AdImpression {
    std::string adPlatform;
    std::string adSource;
    std::string adUnitName;
    std::string adFormat;
    double value = 0;
};

// The ad revenue event, "custom_ad_impression", as the ad controller sends it straight to the
// service: platform, source, unit, format, value and the currency "USD", in that order.
void SendAdImpression(IAnalytics& service, const AdImpression& impression);

}  // namespace tt
