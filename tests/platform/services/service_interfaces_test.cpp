/*
 * Checks that the ad, analytics and remote config interfaces can be implemented in full and called
 * through base references. Each fake answers at once on the calling thread, either by notifying a
 * listener or callback or by storing its arguments in public fields, so a test can assert right
 * after the call. The ad test joins two parts: FakeAds raises notifications and RecordingListener
 * turns them into short strings whose order is compared. A listener has to be set before the ad
 * calls that notify, because the fake dereferences its pointer without a check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/ad_mediation.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/remote_config.hpp"

namespace tt {
namespace {

// Minimal fakes: each one has to implement the whole interface, which is what this file checks.
class FakeAds : public IAdMediation {
public:
    // Only the pointer is kept, so the listener must outlive the ad calls that notify it.
    void SetListener(IAdMediationListener* l) override { listener = l; }
    void SetPrivacy(const AdPrivacy& p) override { privacy = p; }
    void Initialize(std::string_view) override { listener->OnInitialized(); }
    // Only the id and format are filled in; the remaining AdInfo members keep their defaults.
    void LoadInterstitial(std::string_view id) override { listener->OnAdLoaded({std::string(id), AdFormat::Interstitial}); }
    bool IsInterstitialReady(std::string_view) const override { return true; }
    void ShowInterstitial(std::string_view id) override {
        // The network name is set here because the recorder prints it: "house" becomes the entry
        // "revenue house".
        const AdInfo ad{std::string(id), AdFormat::Interstitial, "house", 0.01};
        listener->OnAdDisplayed(ad);
        listener->OnAdRevenuePaid(ad);
        listener->OnAdHidden(ad);
    }
    void LoadRewarded(std::string_view id) override {
        // Rewarded loads fail every time, which covers the failure callback. The recorder keeps
        // the id and the message but not the code, giving "load failed unit-b no fill".
        listener->OnAdLoadFailed(AdFormat::Rewarded, id, {204, "no fill"});
    }
    bool IsRewardedReady(std::string_view) const override { return false; }
    void ShowRewarded(std::string_view id) override {
        const AdInfo ad{std::string(id), AdFormat::Rewarded};
        // These three callbacks are raised nowhere else in the fake. They are grouped for
        // coverage, not as a realistic sequence, since a reward here comes before a display
        // failure.
        listener->OnAdClicked(ad);
        listener->OnRewardReceived(ad, {"coins", 1});
        listener->OnAdDisplayFailed(ad, {1, "test"});
    }
    void CreateBanner(std::string_view, const BannerOptions& options) override { banner = options; }
    // Replaces just the background, so the options stored by CreateBanner stay as they were.
    void SetBannerBackgroundColor(std::string_view, Color color) override { banner.background = color; }
    void StartBannerAutoRefresh(std::string_view) override {}
    void StopBannerAutoRefresh(std::string_view) override {}
    void ShowBanner(std::string_view) override {}
    void HideBanner(std::string_view) override {}
    void DestroyBanner(std::string_view) override {}

    IAdMediationListener* listener = nullptr;
    AdPrivacy privacy;
    BannerOptions banner;
};

// Flattens each notification into one string, so a whole session can be compared as a single
// vector. Only the details a test needs go into the text, such as the unit id for a load or the
// label for a reward.
class RecordingListener : public IAdMediationListener {
public:
    void OnInitialized() override { calls.push_back("initialized"); }
    void OnAdLoaded(const AdInfo& ad) override { calls.push_back("loaded " + ad.adUnitId); }
    void OnAdLoadFailed(AdFormat, std::string_view id, const AdError& error) override {
        calls.push_back("load failed " + std::string(id) + " " + error.message);
    }
    void OnAdDisplayed(const AdInfo&) override { calls.push_back("displayed"); }
    void OnAdDisplayFailed(const AdInfo&, const AdError&) override { calls.push_back("display failed"); }
    void OnAdClicked(const AdInfo&) override { calls.push_back("clicked"); }
    void OnAdHidden(const AdInfo&) override { calls.push_back("hidden"); }
    void OnRewardReceived(const AdInfo&, const AdReward& reward) override { calls.push_back("reward " + reward.label); }
    void OnAdRevenuePaid(const AdInfo& ad) override { calls.push_back("revenue " + ad.networkName); }

    std::vector<std::string> calls;
};

class FakeAnalytics : public IAnalytics {
public:
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
        // A span only borrows the caller's array, so the elements are copied into a vector that is
        // still valid when the test inspects them later.
        events.emplace_back(std::string(name), std::vector<AnalyticsParameter>(parameters.begin(), parameters.end()));
    }
    std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
};

class FakeRemoteConfig : public IRemoteConfig {
public:
    void SetLogLevel(LogLevel) override {}
    void CheckDependencies(std::function<void(RemoteConfigAvailability)> done) override {
        // Runs before CheckDependencies returns, so no waiting is needed in the test.
        done(RemoteConfigAvailability::Available);
    }
    void SetMinimumFetchInterval(std::chrono::seconds interval) override { minimumInterval = interval; }
    void Fetch(std::chrono::seconds, std::function<void(RemoteTaskResult)> done) override { done(RemoteTaskResult::Completed); }
    void Activate(std::function<void(bool)> done) override {
        // An empty std::function throws when called. The test passes an empty one here, so this
        // callback is optional, while the other methods call theirs unconditionally.
        if (done) done(true);
    }
    void FetchAndActivate(std::function<void(RemoteTaskResult)> done) override { done(RemoteTaskResult::Failed); }
    std::string GetString(std::string_view key) const override {
        const auto it = values.find(std::string(key));
        // An unknown key gives an empty string, so a caller cannot tell it from a key stored with
        // an empty value.
        return it == values.end() ? "" : it->second;
    }
    RemoteFetchInfo LastFetch() const override { return {RemoteFetchStatus::Failure, RemoteFetchFailure::Throttled}; }

    std::map<std::string, std::string> values{{"Ad_show_frequency", "3"}};
    std::chrono::seconds minimumInterval{};
};

TEST(ServiceInterfacesTest, AdNotificationsReachTheListener) {
    FakeAds fake;
    RecordingListener listener;
    // Calling through the base reference proves that the overrides are reached by virtual
    // dispatch; the concrete object is used only to read what was stored.
    IAdMediation& ads = fake;
    ads.SetListener(&listener);
    ads.SetPrivacy({.userConsent = true});
    ads.Initialize("application key from configuration");
    ads.LoadInterstitial("unit-a");
    ads.ShowInterstitial("unit-a");
    ads.LoadRewarded("unit-b");
    ads.ShowRewarded("unit-b");
    // Empty braces request the default options, which the position and adaptive checks below rely
    // on.
    ads.CreateBanner("unit-c", {});
    ads.SetBannerBackgroundColor("unit-c", Color::Black());
    // Comparing the whole vector also catches an extra, missing or reordered notification.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized", "loaded unit-a", "displayed", "revenue house",
                                                        "hidden", "load failed unit-b no fill", "clicked",
                                                        "reward coins", "display failed"}));
    EXPECT_TRUE(fake.privacy.userConsent);
    EXPECT_EQ(fake.banner.position, BannerPosition::BottomCenter);
    EXPECT_TRUE(fake.banner.adaptive);
    EXPECT_EQ(fake.banner.background, Color::Black());
}

TEST(ServiceInterfacesTest, AnalyticsParametersKeepTheirKindAndOrder) {
    FakeAnalytics fake;
    IAnalytics& analytics = fake;
    const std::string source = "network";
    // The list mixes argument types on purpose: a plain int, a value needing more than 32 bits
    // (1LL << 40 is 1,099,511,627,776), a double, a std::string and a string literal.
    const AnalyticsParameter parameters[] = {
        {"level", 12}, {"big", 1LL << 40}, {"value", 0.25}, {"ad_source", source}, {"currency", "USD"},
    };
    analytics.LogEvent("custom_ad_impression", parameters);
    // ASSERT rather than EXPECT, because indexing an empty vector on the next line would be
    // undefined.
    ASSERT_EQ(fake.events.size(), 1u);
    const auto& [name, sent] = fake.events[0];
    EXPECT_EQ(name, "custom_ad_impression");
    ASSERT_EQ(sent.size(), 5u);
    // Both integer widths must arrive as std::int64_t. A variant compares equal only when the same
    // alternative is held, so these checks cover the kind as well as the value.
    EXPECT_EQ(sent[0].value, AnalyticsValue(std::int64_t{12}));
    EXPECT_EQ(sent[1].value, AnalyticsValue(std::int64_t{1} << 40));
    EXPECT_EQ(sent[2].value, AnalyticsValue(0.25));
    EXPECT_EQ(sent[3].value, AnalyticsValue(std::string("network")));
    EXPECT_EQ(sent[4].name, "currency");
    EXPECT_EQ(sent[4].value, AnalyticsValue(std::string("USD")));
}

TEST(ServiceInterfacesTest, RemoteConfigDispatches) {
    FakeRemoteConfig fake;
    IRemoteConfig& remote = fake;
    std::vector<std::string> steps;
    remote.SetMinimumFetchInterval(std::chrono::hours(1));
    remote.CheckDependencies([&](RemoteConfigAvailability availability) {
        steps.push_back(availability == RemoteConfigAvailability::Available ? "available" : "unavailable");
    });
    remote.Fetch(std::chrono::seconds(0), [&](RemoteTaskResult result) {
        steps.push_back(result == RemoteTaskResult::Completed ? "fetched" : "not fetched");
    });
    // No callback is given, so activation must neither throw nor add a step; the list below
    // therefore has two entries.
    remote.Activate({});
    EXPECT_EQ(steps, (std::vector<std::string>{"available", "fetched"}));
    EXPECT_EQ(remote.GetString("Ad_show_frequency"), "3");
    EXPECT_EQ(remote.GetString("Ads_start_at"), "");
    EXPECT_EQ(remote.LastFetch().failure, RemoteFetchFailure::Throttled);
    // The hour was converted to the interface's seconds, so this compares 3600 s with 1 h.
    EXPECT_EQ(fake.minimumInterval, std::chrono::hours(1));
}

}  // namespace
}  // namespace tt
