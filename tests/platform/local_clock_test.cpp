/*
 * Checks how LocalClock turns time points into local text and back, which older date forms it
 * still reads, and how tests can freeze it. The fixture sets the TZ variable of the whole process,
 * so every test picks its zone before converting anything, and TearDown puts back both the zone
 * and the real clock. Zones are given as POSIX rules, which carry their own offsets and summer
 * time dates and do not depend on an installed zone database.
 */
#include "platform/local_clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tt {
namespace {

using namespace std::chrono_literals;

// Runs each test in a chosen time zone, so that local-time conversions are checked where summer
// time actually changes the offset.
class LocalClockTest : public ::testing::Test {
protected:
    void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) m_savedZone = zone;
    }
    // The zone and the override belong to the process and not to the fixture, so they would leak
    // into the next test. This also runs after a failed ASSERT.
    void TearDown() override {
        if (m_savedZone) {
            ::setenv("TZ", m_savedZone->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        LocalClock::Override(std::nullopt);
    }

    // A copy, because setenv may invalidate the pointer from getenv. Empty means TZ was not set,
    // which TearDown restores by unsetting it and not by storing an empty text.
    std::optional<std::string> m_savedZone;
};

TEST_F(LocalClockTest, FormatsLocalTimeToTheSecond) {
    UseZone("UTC0");
    const auto epoch = std::chrono::system_clock::from_time_t(0);
    EXPECT_EQ(LocalClock::Format(epoch), "1970-01-01 00:00:00");
    // The 999 ms are cut off, not rounded; rounding would give midnight of the next day.
    EXPECT_EQ(LocalClock::Format(epoch + 86399s + 999ms), "1970-01-01 23:59:59");
    // POSIX counts offsets westward, so EST5 is five hours behind UTC and the epoch falls on the
    // evening before.
    UseZone("EST5");
    EXPECT_EQ(LocalClock::Format(epoch), "1969-12-31 19:00:00");
}

TEST_F(LocalClockTest, ParseIsTheInverseOfFormatInSummerAndWinter) {
    // One hour ahead of UTC, two in summer, which runs from the last Sunday in March to the last
    // Sunday in October.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    for (const char* text : {"2026-01-15 08:00:00", "2026-07-01 12:34:56", "2024-02-29 23:59:59",
                             "2026-12-31 23:59:59"}) {
        SCOPED_TRACE(text);
        const std::optional<LocalClock::TimePoint> parsed = LocalClock::Parse(text);
        // Stops here on a failure, since the next line dereferences the result.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(LocalClock::Format(*parsed), text);
    }
    // 181 days apart on the calendar, one hour less on the clock: summer time began in between.
    const auto winter = LocalClock::Parse("2026-01-01 12:00:00");
    const auto summer = LocalClock::Parse("2026-07-01 12:00:00");
    ASSERT_TRUE(winter && summer);
    // January to June have 31 + 28 + 31 + 30 + 31 + 30 = 181 days.
    EXPECT_EQ(*summer - *winter, std::chrono::hours(181 * 24 - 1));

    // Cut to whole seconds, because the text holds no fraction and the round trip could not return
    // one.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    EXPECT_EQ(LocalClock::Parse(LocalClock::Format(now)), now);
}

TEST_F(LocalClockTest, BadTextIsRejected) {
    UseZone("UTC0");
    // The first texts break the fixed layout, the later ones have the right shape but a field out
    // of range. A day such as 31 April must be refused, where mktime would carry it over into May.
    for (const char* text : {"", "2026-07-01", "2026-07-01T12:34:56", " 2026-07-01 12:34:56", "2026-07-01 12:34:56 ",
                             "2026-7-01 12:34:56", "2026-07-0a 12:34:56", "+026-07-01 12:34:56", "2026-00-10 00:00:00",
                             "2026-13-01 00:00:00", "2026-02-29 00:00:00", "2024-04-31 00:00:00", "2026-07-00 00:00:00",
                             "2026-07-01 24:00:00", "2026-07-01 12:60:00", "2026-07-01 12:00:60"}) {
        EXPECT_EQ(LocalClock::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST_F(LocalClockTest, TestsCanFreezeAndAdvanceTheClock) {
    const auto fixed = std::chrono::system_clock::from_time_t(1'800'000'000);
    LocalClock::Override(fixed);
    EXPECT_EQ(LocalClock::Now(), fixed);
    LocalClock::Advance(90s);
    EXPECT_EQ(LocalClock::Now(), fixed + 90s);
    LocalClock::Override(std::nullopt);
    // The two clocks are read one after the other, so a small difference is allowed.
    EXPECT_LT(std::chrono::abs(LocalClock::Now() - std::chrono::system_clock::now()), 5s);
}

}  // namespace
}  // namespace tt

namespace tt {
namespace {

TEST_F(LocalClockTest, StoredDatesReadBackInEveryFormTheGameWrote) {
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Summer time is two hours ahead of UTC, so 09:05:07 here is 07:05:07 in the form ending in Z.
    const LocalClock::TimePoint summer = *LocalClock::Parse("2026-07-01 09:05:07");
    EXPECT_EQ(LocalClock::FormatUtc(summer), "2026-07-01T07:05:07Z");
    EXPECT_EQ(LocalClock::ParseStored("2026-07-01T07:05:07Z"), summer);
    UseZone("EST5");
    EXPECT_EQ(LocalClock::ParseStored("2026-07-01T07:05:07Z"), summer) << "the zone-free form ignores the zone";

    // The remaining forms carry no zone and are read as local time.
    UseZone("UTC0");
    // The slashed form puts the month first. With AM or PM the hour must be 1 to 12, and 12 AM is
    // hour 0; without them it is a 24-hour clock, so 13:00:00 is accepted alone but refused with
    // PM. A T between date and time is accepted only together with the closing Z.
    const struct {
        const char* text;
        const char* local;  // nullptr: refused
    } cases[] = {
        {"2026-12-24 09:05:00", "2026-12-24 09:05:00"},
        {"12/24/2026 9:05:00 AM", "2026-12-24 09:05:00"},
        {"12/24/2026 12:00:00 AM", "2026-12-24 00:00:00"},
        {"12/24/2026 12:30:00 PM", "2026-12-24 12:30:00"},
        {"1/2/2026 13:00:00", "2026-01-02 13:00:00"},
        {"2/29/2024 11:59:59 PM", "2024-02-29 23:59:59"},
        {"13/1/2026 1:00:00 AM", nullptr},
        {"12/24/2026 13:00:00 PM", nullptr},
        {"12/24/2026 0:00:00 AM", nullptr},
        {"12/24/26 9:05:00 AM", nullptr},
        {"12/24/2026 9:5:00 AM", nullptr},
        {"2/29/2026 9:05:00", nullptr},
        {"12/24/2026 9:05:00 AM!", nullptr},
        {"2026-12-24T09:05:00", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<LocalClock::TimePoint> parsed = LocalClock::ParseStored(c.text);
        if (!c.local) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(LocalClock::Format(*parsed), c.local) << c.text;
    }
}

}  // namespace
}  // namespace tt
