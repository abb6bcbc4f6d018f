// Lives that come back on the clock: while playing, across a closed game, and when the stored
// time or count cannot be trusted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "content/economy.hpp"
#include "flow/game_data.hpp"
#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/local_clock.hpp"
#include "platform/settings_store.hpp"
#include "progression/lives/countdown_manager.hpp"
#include "progression/lives/local_count_down.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

using namespace std::chrono_literals;

constexpr const char* kLive = CountdownManager::kLiveCountdown;

// The general text form of a local time that older saves hold ("12/24/2026 9:05:00 AM"), made from our own.
std::string GeneralForm(LocalClock::TimePoint t) {
    int y, mo, d, h, mi, s;
    std::sscanf(LocalClock::Format(t).c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    char text[40];
    // Turns the 24-hour clock into a 12-hour one: 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1
    // PM. Month, day and hour carry no leading zero.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", mo, d, y, h % 12 == 0 ? 12 : h % 12, mi, s,
                  h < 12 ? "AM" : "PM");
    return text;
}

// Gives each test its own settings store, a clock set to kNow and a GameData. The countdown
// manager is not built here, so that a test can first store what an earlier run left behind and
// then call Open.
class Countdowns : public ::testing::Test {
protected:
    Countdowns() {
        // The store and the clock are in place before GameData is created, so it starts on them
        // and not on the real ones.
        SettingsStore::SetActive(&store);
        LocalClock::Override(kNow);
        data = &world.CreateObject("GameData").AddComponent<GameData>();
    }
    ~Countdowns() override {
        LocalClock::Override(std::nullopt);
        // The store dies with this fixture, so it must not stay active; one that somebody else has
        // set since is left alone.
        if (SettingsStore::Active() == &store) SettingsStore::SetActive(nullptr);
    }
    // The life timer as a closed game left it: `left` seconds to go, saved `away` ago.
    void ClosedWith(int lives, const std::string& savedTime, int left) {
        data->SetLife(lives);
        PlayerPrefs::SetString(stored_keys::CountdownLastTime(kLive), savedTime);
        PlayerPrefs::SetInt(stored_keys::CountdownCount(kLive), left);
        PlayerPrefs::SetInt(stored_keys::CountdownDone(kLive), 1);
    }
    CountdownManager& Open() { return *(manager = &BuildCountdownManager(world)); }
    // Valid only after Open, and not between the manager's destruction and the next Open.
    LocalCountDown& live() const { return *manager->LiveCountdown; }

    static inline const LocalClock::TimePoint kNow = LocalClock::Parse("2026-12-24 11:45:00").value();
    // Declared before world, so it is destroyed after it and outlasts the objects in there.
    SettingsStore store;
    test::TestWorld world;
    GameData* data = nullptr;
    CountdownManager* manager = nullptr;
};

// 90061 seconds are 25 h, 1 min and 1 s: hours are not folded into days. Anything below zero reads
// as 0:00.
TEST(CountdownText, ReadsAsMinutesThenHoursWithTheHoursRunningOnPastADay) {
    const struct {
        long long seconds;
        const char* shown;
    } cases[] = {{545, "9:05"}, {3599, "59:59"}, {3600, "1:00:00"}, {90061, "25:01:01"},
                 {93600, "26:00:00"}, {0, "0:00"}, {-1, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(LocalCountDown::FormatTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(Countdowns, TimeAwayGivesTheLivesOfTheIntervalsThatEnded) {
    // An interval is 30 minutes. In the first case 45 min away use up the 10 left, then a whole
    // interval, then 5 min of the next, which leaves 25:00. The clock shows 24:59 because a timer
    // takes its first second as soon as it starts.
    const struct {
        const char* name;
        int lives;
        std::chrono::seconds away;
        int left;
        int livesAfter;
        const char* shown;
        bool ticking;
    } cases[] = {
        {"10:00 left, closed 45 min: two lives, 25:00 to the next", 2, 45min, 600, 4, "24:59", true},
        {"5 s left, closed 3 h: six intervals, clamped at five", 1, 3h, 5, 5, "Full", false},
        {"10:00 left, closed 5 min: no life yet", 3, 5min, 600, 3, "4:59", true},
        {"ended the very second the game opens", 4, 600s, 600, 5, "Full", false},
        {"nothing stored but the time: a full interval", 2, 10min, 0, 2, "19:59", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so only the values of this one count.
        store.DeleteAll();
        ClosedWith(c.lives, LocalClock::FormatUtc(kNow - c.away), c.left);
        Open();
        EXPECT_EQ(data->Life(), c.livesAfter);
        EXPECT_EQ(live().IsTicking, c.ticking);
        EXPECT_EQ(c.ticking ? live().GetTime() : std::string("Full"), c.shown);
        // The frame lets the old manager go before the next case builds its own.
        Destroy(manager->gameObject());
        world.Frames(1);
    }
}

// The rule for a clock moved back (and every stored value that cannot be trusted): no time away
// is counted, no life is added or taken, and the interval goes on from what was stored, or starts
// afresh when the stored count itself is bad.
TEST_F(Countdowns, UntrustedStoredValuesCreateAndLoseNothing) {
    // The last two cases carry a good time of three hours ago, which alone would fill up the
    // lives. The bad count cancels that as well, and a fresh interval starts at 29:59.
    const struct {
        const char* name;
        std::string savedTime;
        int left;
        const char* shown;
    } cases[] = {
        {"clock moved back an hour", LocalClock::FormatUtc(kNow + 1h), 600, "9:59"},
        {"date text that does not parse", "yesterday-ish", 600, "9:59"},
        {"a calendar date that does not exist", "2026-02-30T10:00:00Z", 600, "9:59"},
        {"negative count", LocalClock::FormatUtc(kNow - 3h), -50, "29:59"},
        {"absurd count", LocalClock::FormatUtc(kNow - 3h), 99999999, "29:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        ClosedWith(2, c.savedTime, c.left);
        Open();
        EXPECT_EQ(data->Life(), 2);
        EXPECT_TRUE(live().IsTicking);
        EXPECT_EQ(live().GetTime(), c.shown);
        Destroy(manager->gameObject());
        world.Frames(1);
    }
}

TEST_F(Countdowns, ReadsTheGeneralDateFormAndWritesAZoneFreeOne) {
    // 45 min before kNow is 11:00:00, written as "12/24/2026 11:00:00 AM". The outcome must match
    // that of the same absence stored in the newer form.
    ClosedWith(2, GeneralForm(kNow - 45min), 600);
    Open();
    EXPECT_EQ(data->Life(), 4);
    EXPECT_EQ(live().GetTime(), "24:59");

    live().SaveCountDown();
    EXPECT_EQ(PlayerPrefs::GetString(stored_keys::CountdownLastTime(kLive)), LocalClock::FormatUtc(kNow));
    EXPECT_EQ(LocalClock::ParseStored(LocalClock::FormatUtc(kNow)), kNow);
    // 24:59 in seconds.
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::CountdownCount(kLive)), 1499);
}

TEST_F(Countdowns, ALifeSpentFromFullComesBackAfterOneIntervalOfPlay) {
    Open();
    EXPECT_FALSE(live().IsTicking) << "lives are full on a new game";
    data->SetLife(4);
    EXPECT_EQ(live().GetTime(), "29:59");
    int fullEvents = 0;
    const auto id = GameData::OnFullLive.AddListener([&] { ++fullEvents; });
    // A quarter is exact in binary, so thousands of steps add up without rounding error. They make
    // 1799 seconds, which brings 29:59 down to 0:00.
    for (int i = 0; i < 1799 * 4; ++i) world.Step(0.25f);
    EXPECT_EQ(data->Life(), 4);
    EXPECT_EQ(live().GetTime(), "0:00");
    // Four quarters make the last second. The life comes when the second at 0:00 has passed, not
    // when 0:00 first shows.
    world.Step(0.25f);
    world.Step(0.25f);
    world.Step(0.25f);
    world.Step(0.25f);
    // The event is static while the listener refers to a local counter, so it has to go before the
    // test ends.
    GameData::OnFullLive.RemoveListener(id);
    EXPECT_EQ(data->Life(), 5);
    EXPECT_FALSE(live().IsTicking);
    EXPECT_EQ(fullEvents, 1);

    // A second life spent while one is already coming keeps the interval running.
    data->SetLife(4);
    for (int i = 0; i < 600; ++i) world.Step(1);
    data->SetLife(3);
    // 1799 - 600 = 1199 seconds. Starting over at the second loss would show 29:59 instead.
    EXPECT_EQ(live().GetTime(), "19:59");
}

TEST_F(Countdowns, PauseStoresTheTimerAndResumeCountsTheTimeAway) {
    Open();
    data->SetLife(3);
    for (int i = 0; i < 100; ++i) world.Step(1);
    world.SendApplicationPause(true);
    EXPECT_FALSE(live().IsTicking);
    // 100 steps from 1799 leave 1699.
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::CountdownCount(kLive)), 1699);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::CountdownDone(kLive)), 0);

    LocalClock::Advance(1800s);
    world.SendApplicationPause(false);
    EXPECT_EQ(data->Life(), 4);
    EXPECT_TRUE(live().IsTicking);
    // Of the 1800 seconds away, 1699 finish the first interval and give a life. The other 101 come
    // off the next one, leaving 1699, and the restart takes one more: 1698 seconds, or 28:18.
    EXPECT_EQ(live().GetTime(), "28:18");

    // A quit stores it the same way.
    world.SendApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::CountdownCount(kLive)), 1698);
}

TEST_F(Countdowns, UnlimitedLivesRunForTheLongestTimeGivenThenEnd) {
    Open();
    data->SetUnLimitLive(120);
    // The shorter time must neither replace the 120 seconds nor add to them.
    data->SetUnLimitLive(30);
    EXPECT_TRUE(data->IsUnLimitLive());
    EXPECT_EQ(manager->UnLimitLive->GetTime(), "1:59");
    // After 119 steps the timer has run down, but the lives stay unlimited until the following
    // second has passed too.
    for (int i = 0; i < 119; ++i) world.Step(1);
    EXPECT_TRUE(data->IsUnLimitLive());
    world.Step(1);
    EXPECT_FALSE(data->IsUnLimitLive());
}

TEST_F(Countdowns, TheAdSpinComesBackWhenItsIntervalEnds) {
    Open();
    data->SetNumOfAdsSpin(0);
    EXPECT_TRUE(manager->SpinCountdown->IsTicking);
    LocalCountDown& spin = *manager->SpinCountdown;
    // Cuts the long wait short. Two steps bring it to 0 and the third one ends it, so the spin is
    // still missing after the second.
    spin.SetTimeLeft(2);
    world.Step(1);
    world.Step(1);
    EXPECT_EQ(data->NumOfAdsSpin(), 0);
    world.Step(1);
    EXPECT_EQ(data->NumOfAdsSpin(), 1);
    EXPECT_FALSE(spin.IsTicking);
}

TEST_F(Countdowns, TheWaitForTheAdSpinGoesOnAcrossAStartOfTheGame) {
    Open();
    data->SetNumOfAdsSpin(0);
    for (int i = 0; i < 60; ++i) world.Step(1);
    world.SendApplicationQuit();
    Destroy(manager->gameObject());
    world.Frames(1);

    LocalClock::Advance(std::chrono::hours(1));
    Open();
    EXPECT_EQ(data->NumOfAdsSpin(), 0);
    EXPECT_TRUE(manager->SpinCountdown->IsTicking);
    // The interval is six hours. The start takes 1 second, play 60, the hour away 3600 and the
    // second start 1 more, which leaves 4:58:58.
    EXPECT_EQ(manager->SpinCountdown->GetTime(), "4:58:58");

    Destroy(manager->gameObject());
    world.Frames(1);
    // Six hours are more than what was left of the wait, so it ends while the game is closed.
    LocalClock::Advance(std::chrono::hours(6));
    Open();
    EXPECT_EQ(data->NumOfAdsSpin(), 1) << "a whole interval passed while closed";
}

}  // namespace
}  // namespace tt
