/*
 * Drives the ad controller through a mediation service that the test operates by hand. The fixture
 * builds a world with the analytics sender and a controller, steps once so that the controller
 * registers as listener, then reports the service as initialised. From there each test calls the
 * controller's notification methods itself, as the service would, and reads the results from the
 * fake's counters, the recorded events and the stored settings. The reward and banner events are
 * static and outlive a test, so listeners added to them are removed again.
 */
#include "services/ad_manager.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "services/analytics_events.hpp"
#include "services/recording_analytics.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

// A mediation service the test drives by hand: it records what it was asked and lets the test
// send its notifications.
class FakeMediation : public IAdMediation {
public:
    // Not owned. It stays null until the controller registers itself, which is how the AdsOff test
    // sees that nothing was started.
    IAdMediationListener* listener = nullptr;
    std::string key;
    AdPrivacy privacy;
    int interstitialLoads = 0, rewardedLoads = 0, interstitialShows = 0, rewardedShows = 0;
    int bannerShows = 0, bannerHides = 0;
    // Set by the test alone: a load does not make an ad ready, and showing one does not use it up.
    bool interstitialReady = false, rewardedReady = false;

    void SetListener(IAdMediationListener* l) override { listener = l; }
    void SetPrivacy(const AdPrivacy& p) override { privacy = p; }
    void Initialize(std::string_view applicationKey) override { key = applicationKey; }
    void LoadInterstitial(std::string_view) override { ++interstitialLoads; }
    bool IsInterstitialReady(std::string_view) const override { return interstitialReady; }
    void ShowInterstitial(std::string_view) override { ++interstitialShows; }
    void LoadRewarded(std::string_view) override { ++rewardedLoads; }
    bool IsRewardedReady(std::string_view) const override { return rewardedReady; }
    void ShowRewarded(std::string_view) override { ++rewardedShows; }
    void CreateBanner(std::string_view, const BannerOptions&) override {}
    void SetBannerBackgroundColor(std::string_view, Color) override {}
    void StartBannerAutoRefresh(std::string_view) override {}
    void StopBannerAutoRefresh(std::string_view) override {}
    void ShowBanner(std::string_view) override { ++bannerShows; }
    void HideBanner(std::string_view) override { ++bannerHides; }
    void DestroyBanner(std::string_view) override {}
};

AdSettings TestSettings() {
    AdSettings settings;
    settings.sdkKey = std::string(86, 'K');
    // Each format has its own id, so a mix-up between formats would show in a reported unit name.
    settings.interstitialAdUnitId = "00000000000000a1";
    settings.rewardedAdUnitId = "00000000000000b2";
    settings.bannerAdUnitId = "00000000000000c3";
    settings.adPlatform = "TestPlatform";
    return settings;
}

using test::ActiveSettings;

// A world with the analytics sender and an ad controller on a fake service, initialised.
class Ads : public ::testing::Test {
protected:
    // The analytics service is set before the controller exists, so no ad notification can come
    // before there is somewhere to record it.
    Ads() {
        auto& events = world.CreateObject("AnalyticsEvents").AddComponent<AnalyticsEvents>();
        events.SetService(analytics);
        StartAds();
    }
    // A function of its own because ASSERT macros need one that returns void, and because the
    // restart test calls it again. Each call makes a fresh fake, so the load and show counts begin
    // at zero.
    void StartAds() {
        service = std::make_shared<FakeMediation>();
        ads = &world.CreateObject("AdManager").AddComponent<AdManager>();
        ads->Configure(TestSettings(), service);
        // The controller registers during this step. Without it the listener would still be null
        // and the check below would fail.
        backend.Step();
        ASSERT_EQ(service->listener, ads);
        ads->OnInitialized();
    }
    // The unit id matches none of the configured ones, so what the controller does with these
    // notifications has to follow from the format.
    AdInfo Ad(AdFormat format) const { return {.adUnitId = "u", .format = format, .networkName = "Net", .revenue = 0}; }

    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeMediation> service;
    // Owned by the world. It dangles once the object is destroyed, until StartAds points it at a
    // new controller.
    AdManager* ads = nullptr;
};

TEST_F(Ads, StartsTheServiceWithItsKeyAndPrivacyThenLoadsOneOfEach) {
    EXPECT_EQ(service->key, std::string(86, 'K'));
    EXPECT_TRUE(service->privacy.userConsent);
    EXPECT_FALSE(service->privacy.ageRestrictedUser);
    EXPECT_FALSE(service->privacy.doNotSell);
    EXPECT_EQ(service->interstitialLoads, 1);
    EXPECT_EQ(service->rewardedLoads, 1);
    EXPECT_EQ(service->bannerShows, 1);
}

TEST_F(Ads, FailedLoadsRetryAfterDoublingDelaysUpTo64SecondsAndASuccessStartsAgainAt2) {
    // The delay after each failure in a row; one success in between resets it.
    struct Step {
        bool loadSucceeds;
        float expectedDelay;  // 0: no retry
    };
    // The delay is 2 to the power of the failure count: the sixth failure gives 64 and the seventh
    // is held there. After the success the count is 0 again, so the next failure waits 2 seconds.
    const std::vector<Step> steps = {{false, 2},  {false, 4},  {false, 8}, {false, 16}, {false, 32},
                                     {false, 64}, {false, 64}, {true, 0},  {false, 2}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("load " + std::to_string(i + 1));
        if (steps[i].loadSucceeds) {
            ads->OnAdLoaded(Ad(AdFormat::Interstitial));
            EXPECT_EQ(ads->interstitialRetryAttempt, 0);
            continue;
        }
        // Read before the failure is reported, so a reload made at once, without waiting, would
        // also be caught.
        const int loads = service->interstitialLoads;
        ads->OnAdLoadFailed(AdFormat::Interstitial, "u", {204, "no fill"});
        // The delay is checked from both sides. For 8 seconds, nothing may be loaded at 7.9 and
        // exactly one load must have been made by 8.1.
        backend.StepSeconds(steps[i].expectedDelay - 0.1);
        EXPECT_EQ(service->interstitialLoads, loads) << "not before " << steps[i].expectedDelay << " s";
        backend.StepSeconds(0.2);
        EXPECT_EQ(service->interstitialLoads, loads + 1) << "again after " << steps[i].expectedDelay << " s";
    }
}

TEST_F(Ads, RewardedLoadsBackOffOnTheirOwnCount) {
    // Two failures with no time between them count as two attempts, so the next delay is 2 to the
    // power of 2, or 4 seconds. The interstitial count must stay at 0.
    ads->OnAdLoadFailed(AdFormat::Rewarded, "u", {-1009, "no network"});
    ads->OnAdLoadFailed(AdFormat::Rewarded, "u", {-1009, "no network"});
    EXPECT_EQ(ads->rewardedRetryAttempt, 2);
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_FLOAT_EQ(AdManager::RetryDelay(ads->rewardedRetryAttempt), 4);
}

TEST_F(Ads, EveryFifthInterstitialShownSendsItsEventAndTheCountSurvivesARestart) {
    // Of seven shows only the fifth sends an event, while the stored count moves on with each show
    // and reaches 7.
    for (int shown = 1; shown <= 7; ++shown) ads->OnAdDisplayed(Ad(AdFormat::Interstitial));
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"Ad_Show_Success_5"});
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kInterShow), 7);

    // The next start: a new controller reads the stored count.
    world.DestroyImmediate(ads->gameObject());
    StartAds();
    // Counting goes on from 7, so the third show here is the tenth and sends the next event. A
    // count begun again at zero would reach 3 and send nothing.
    for (int shown = 8; shown <= 10; ++shown) ads->OnAdDisplayed(Ad(AdFormat::Interstitial));
    ads->OnAdDisplayed(Ad(AdFormat::Rewarded));
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"Ad_Show_Success_5", "Ad_Show_Success_10"}));
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kInterShow), 10) << "rewarded ads are not counted";
}

TEST_F(Ads, TheShownCountStopsAtTheLargestIntInsteadOfWrapping) {
    // Written while the controller is already running, so the test also needs it to take the count
    // from the store at each show. The first show reaches INT_MAX and the second must leave it
    // there.
    PlayerPrefs::SetInt(stored_keys::kInterShow, INT_MAX - 1);
    ads->OnAdDisplayed(Ad(AdFormat::Interstitial));
    ads->OnAdDisplayed(Ad(AdFormat::Interstitial));
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kInterShow), INT_MAX);
}

TEST_F(Ads, AnInterstitialIsShownOnlyWhenReadyOtherwiseOneIsLoaded) {
    // One load was made at the start. Asking with nothing ready shows nothing and makes the second
    // load.
    ads->ShowInterstitial();
    EXPECT_EQ(service->interstitialShows, 0);
    EXPECT_EQ(service->interstitialLoads, 2);
    service->interstitialReady = true;
    ads->ShowInterstitial();
    EXPECT_EQ(service->interstitialShows, 1);
    // The fake keeps its flag after a show, so it is cleared by hand to match an ad that has been
    // used.
    service->interstitialReady = false;
    ads->OnAdHidden(Ad(AdFormat::Interstitial));
    EXPECT_EQ(service->interstitialLoads, 3) << "the next one is loaded as soon as this one closes";
}

// Adds the two ways a reward is reported: the static event, collected in granted, and the callback
// given with each request, collected in answers.
class RewardedAds : public Ads {
protected:
    RewardedAds() {
        granted = std::make_shared<std::vector<RewardType>>();
        // The listener holds its own share of the list instead of the fixture's address, so the
        // list lives as long as the listener does.
        auto list = granted;
        listener = AdManager::OnRewardGranted.AddListener([list](RewardType type) { list->push_back(type); });
    }
    ~RewardedAds() override { AdManager::OnRewardGranted.RemoveListener(listener); }
    void Request(RewardType type) {
        ads->ShowRewarded(type, [this](bool rewarded) { answers.push_back(rewarded); });
    }

    std::shared_ptr<std::vector<RewardType>> granted;
    UiEvent<RewardType>::ListenerId listener = 0;
    std::vector<bool> answers;
};

TEST_F(RewardedAds, ClosedBeforeTheRewardPaysNothing) {
    service->rewardedReady = true;
    Request(RewardType::coin);
    ASSERT_EQ(service->rewardedShows, 1);
    ads->OnAdDisplayed(Ad(AdFormat::Rewarded));
    // Closing the ad settles the request: no reward came before it, so the answer is false.
    ads->OnAdHidden(Ad(AdFormat::Rewarded));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(granted->empty());
    // A late reward notification for the closed ad pays nothing either.
    ads->OnRewardReceived(Ad(AdFormat::Rewarded), {"coins", 5});
    EXPECT_TRUE(granted->empty());
    // The callback was used up when the ad closed, so the late reward must not call it again.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RewardedAds, AWatchedAdPaysItsKindOnceToWhoeverAsked) {
    service->rewardedReady = true;
    for (RewardType type : {RewardType::coin, RewardType::coin2, RewardType::coin3}) {
        Request(type);
        // The kind paid is the one requested; the name and amount sent by the service play no
        // part. The repeated notification must not pay twice, and the close that follows must not
        // add a false answer, so three rounds give exactly three grants and three answers.
        ads->OnRewardReceived(Ad(AdFormat::Rewarded), {"ignored", 99});
        ads->OnRewardReceived(Ad(AdFormat::Rewarded), {"ignored", 99});
        ads->OnAdHidden(Ad(AdFormat::Rewarded));
    }
    EXPECT_EQ(*granted, (std::vector<RewardType>{RewardType::coin, RewardType::coin2, RewardType::coin3}));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
}

TEST_F(RewardedAds, NothingReadyAnswersAtOnceAndLoadsOne) {
    // With no ad ready the callback runs inside the call with false, and a load is made on top of
    // the first one, giving 2. The requested kind is remembered all the same.
    Request(RewardType::coin2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(service->rewardedShows, 0);
    EXPECT_EQ(service->rewardedLoads, 2);
    EXPECT_EQ(ads->rewardType, RewardType::coin2);
}

TEST_F(Ads, TheBannerTellsTheBottomBarsWhetherItIsThere) {
    std::vector<bool> told;
    const auto id = AdManager::OnBannerPresenceChanged.AddListener([&](bool present) { told.push_back(present); });
    // The banner was already asked to show at the start, but it does not count as present until a
    // load succeeds.
    EXPECT_FALSE(ads->BannerPresent());
    ads->OnAdLoaded(Ad(AdFormat::Banner));
    EXPECT_EQ(ads->statusOfBanner, AdManager::LoadStatus::succeeded);
    ads->OnAdLoadFailed(AdFormat::Banner, "u", {204, "no fill"});
    EXPECT_EQ(ads->statusOfBanner, AdManager::LoadStatus::failed);
    EXPECT_FALSE(ads->BannerPresent());
    EXPECT_EQ(service->bannerHides, 1);
    // The listener refers to a local vector, so it must be gone from the static event before the
    // test returns.
    AdManager::OnBannerPresenceChanged.RemoveListener(id);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(Ads, EveryImpressionReportsItsRevenueInTheSixParameters) {
    ads->OnAdRevenuePaid({.adUnitId = "00000000000000a1", .format = AdFormat::Interstitial, .networkName = "Net",
                          .revenue = 0.0125});
    const auto* event = analytics->Last("custom_ad_impression");
    ASSERT_TRUE(event);
    RecordingAnalytics::Parameters expected = {{"ad_platform", std::string("TestPlatform")},
                                               {"ad_source", std::string("Net")},
                                               {"ad_unit_name", std::string("00000000000000a1")},
                                               {"ad_format", std::string("INTER")},
                                               {"value", 0.0125},
                                               {"currency", std::string("USD")}};
    EXPECT_EQ(event->parameters, expected);
}

// Uses no fixture, because Ads insists that the controller registers as listener, and without ad
// units it must not.
TEST(AdsOff, WithoutAdUnitsNothingIsAskedForAndRewardsAnswerAtOnce) {
    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    auto service = std::make_shared<FakeMediation>();
    auto& ads = world.CreateObject("AdManager").AddComponent<AdManager>();
    ads.Configure(AdSettings{}, service);
    backend.Step();
    EXPECT_EQ(service->listener, nullptr);
    // Begins as true, so the check below proves that the callback really passed false.
    bool answered = false, paid = true;
    ads.ShowRewarded(RewardType::coin, [&](bool rewarded) {
        answered = true;
        paid = rewarded;
    });
    // With ad units this would load an interstitial when none is ready; here the load counts must
    // stay at 0.
    ads.ShowInterstitial();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(paid);
    EXPECT_EQ(service->interstitialLoads + service->rewardedLoads, 0);
}

}  // namespace
}  // namespace tt
