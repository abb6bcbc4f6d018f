/*
 * Drives AnalyticsEvents inside a TestWorld and compares what arrives at a RecordingAnalytics with
 * the expected event name and parameters. A call goes from the sender to the log and, once
 * SetService has been called, to the service, so the tests read both ends. The ad revenue event
 * takes another road: SendAdImpression is handed the service directly and needs no sender. The
 * recorded events and the static instance outlive a single call, so the order of clearing,
 * creating and attaching matters.
 */
#include "services/analytics_events.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "services/recording_analytics.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

using Std = AnalyticsStandard;
using Parameters = RecordingAnalytics::Parameters;

// The std::int64_t parameter widens a plain literal such as 4 before it becomes an AnalyticsValue,
// so the table below can be written with ordinary ints.
std::pair<std::string, AnalyticsValue> Int(std::string_view name, std::int64_t value) { return {std::string(name), value}; }
std::pair<std::string, AnalyticsValue> Real(std::string_view name, double value) { return {std::string(name), value}; }
// Both views are copied into std::string, so an expected list owns its text and can outlive the
// arguments.
std::pair<std::string, AnalyticsValue> Text(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
}

class AnalyticsEventsTest : public ::testing::Test {
protected:
    // A new object is made on each call, so calling this twice leaves two senders in the same
    // world.
    AnalyticsEvents& CreateSender() { return world.CreateObject("AnalyticsEvents").AddComponent<AnalyticsEvents>(); }

    test::TestWorld world;
    // The fixture keeps its own handle after passing a copy to SetService, which is how a test can
    // still read the recorded events.
    std::shared_ptr<RecordingAnalytics> service = std::make_shared<RecordingAnalytics>();
};

TEST_F(AnalyticsEventsTest, EveryOperationSendsItsNameAndParametersInOrder) {
    struct Case {
        const char* operation;
        // The lambdas capture nothing and receive the sender as an argument, so the table can be
        // built before a sender exists.
        std::function<void(AnalyticsEvents&)> call;
        std::string name;
        Parameters parameters;
    };
    // Amounts are floats on the way in and doubles when compared, so they must be values that
    // binary holds exactly: 25.5f widens to 25.5, whereas 0.1f would not equal 0.1.
    const Case cases[] = {
        {"LevelStart", [](AnalyticsEvents& a) { a.LevelStart(4); }, std::string(Std::EventLevelStart),
         {Int(Std::ParameterLevel, 4)}},
        {"LevelEnd", [](AnalyticsEvents& a) { a.LevelEnd(4); }, std::string(Std::EventLevelEnd),
         {Int(Std::ParameterLevel, 4)}},
        {"LevelSkip", [](AnalyticsEvents& a) { a.LevelSkip(7); }, "LevelSkip", {Int(Std::ParameterLevel, 7)}},
        {"LevelWin", [](AnalyticsEvents& a) { a.LevelWin(7); }, "LevelWin", {Int(Std::ParameterLevel, 7)}},
        {"LevelFailed", [](AnalyticsEvents& a) { a.LevelFailed(7); }, "LevelFailed", {Int(Std::ParameterLevel, 7)}},
        {"EarnCoins", [](AnalyticsEvents& a) { a.EarnCoins(25.5f, "first win"); },
         std::string(Std::EventEarnVirtualCurrency),
         {Text(Std::ParameterVirtualCurrencyName, "coins"), Real(Std::ParameterValue, 25.5),
          Text(Std::ParameterItemName, "first win")}},
        {"SpendCoins", [](AnalyticsEvents& a) { a.SpendCoins(100, "life"); }, std::string(Std::EventSpendVirtualCurrency),
         {Text(Std::ParameterVirtualCurrencyName, "coins"), Real(Std::ParameterValue, 100),
          Text(Std::ParameterItemName, "life")}},
        {"UseSpin", [](AnalyticsEvents& a) { a.UseSpin(); }, "start_spin", {}},
        {"WinRewardFromSpin", [](AnalyticsEvents& a) { a.WinRewardFromSpin("Hint"); }, "win_from_spin",
         {Text(Std::ParameterItemName, "Hint")}},
        {"WatchAds", [](AnalyticsEvents& a) { a.WatchAds("coin2"); }, "WatchAds", {Text(Std::ParameterLevel, "coin2")}},
        {"LifeBuy", [](AnalyticsEvents& a) { a.LifeBuy(5); }, "life_buy", {Int(Std::ParameterLevel, 5)}},
        {"LevelPlayed: a first win of level 12", [](AnalyticsEvents& a) { a.LevelPlayed(12); }, "Level_Solved_12",
         {Int(Std::ParameterLevel, 12)}},
        {"AdsSuccess", [](AnalyticsEvents& a) { a.AdsSuccess(10); }, "Ad_Show_Success_10",
         {Int(Std::ParameterLevel, 10)}},
        {"CheckCharacterUnlocked", [](AnalyticsEvents& a) { a.CheckCharacterUnlocked("Hipster"); },
         "character_unlocked", {Text(Std::ParameterCharacter, "Hipster")}},
        {"UseBooster: the level parameter is the booster's name", [](AnalyticsEvents& a) { a.UseBooster("HINT_BOOSTER"); },
         "use_booster_HINT_BOOSTER", {Text(Std::ParameterLevel, "HINT_BOOSTER")}},
        {"PlayOn during level 12 is sent with the level's view, 13", [](AnalyticsEvents& a) { a.PlayOn(13); },
         "PlayOn_At_13", {Int(Std::ParameterLevel, 13)}},
    };
    AnalyticsEvents& analytics = CreateSender();
    analytics.SetService(service);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // One service collects for the whole table. Without this the second case would find two
        // events, and index 0 would still be the one from LevelStart.
        service->Clear();
        // A new capture for each case keeps the count of one Info line tied to this call alone.
        LogCapture log;
        c.call(analytics);
        // This is fatal because the next lines index events()[0], which an empty list does not
        // have.
        ASSERT_EQ(service->events().size(), 1u) << "sent at once, one event";
        EXPECT_EQ(service->events()[0].name, c.name);
        EXPECT_EQ(service->events()[0].parameters, c.parameters);
        EXPECT_EQ(log.Count(LogLevel::Info), 1);
        EXPECT_TRUE(log.Contains(c.name)) << log.Text();
    }
}

TEST_F(AnalyticsEventsTest, WithoutAServiceEventsAreOnlyLoggedAndTheNewestSenderIsTheInstance) {
    AnalyticsEvents& first = CreateSender();
    EXPECT_EQ(AnalyticsEvents::instance.Get(), &first);
    AnalyticsEvents& second = CreateSender();
    EXPECT_EQ(AnalyticsEvents::instance.Get(), &second);

    // The capture opens after both senders exist and while no service is set, so the two calls
    // below can leave their trace in the log alone.
    LogCapture log;
    second.CheckCharacterUnlocked("Hipster");
    second.EarnCoins(3, "spin");
    EXPECT_TRUE(log.Contains("character_unlocked character=\"Hipster\"")) << log.Text();
    EXPECT_TRUE(log.Contains("value=3")) << log.Text();

    // Attaching a service does not replay what was logged earlier: of the three events sent by
    // this sender, the recorder holds just the last.
    second.SetService(service);
    second.UseSpin();
    EXPECT_EQ(service->Names(), std::vector<std::string>{"start_spin"});
    EXPECT_EQ(second.service(), service.get());
}

TEST_F(AnalyticsEventsTest, TheAdRevenueEventGoesStraightToTheService) {
    SendAdImpression(*service, {"local", "house", "Interstitial", "INTER", 0.0125});
    // A count of one also guards the Last(...)-> below. Five fields go in and six parameters come
    // out, because the currency is added while sending.
    ASSERT_EQ(service->Count("custom_ad_impression"), 1);
    const Parameters expected = {Text("ad_platform", "local"), Text("ad_source", "house"),
                                 Text("ad_unit_name", "Interstitial"), Text("ad_format", "INTER"),
                                 Real("value", 0.0125), Text("currency", "USD")};
    EXPECT_EQ(service->Last("custom_ad_impression")->parameters, expected);
}

}  // namespace
}  // namespace tt
