/*
 * Checks the analytics sender that appends each event to a file as one line of JSON. The fixture
 * gives every test a temporary folder and holds the clock at a fixed moment, so whole lines can be
 * compared. SendLevel sends the same four events each time, and Lines reads the file back. The
 * tests cover the format, appending across runs, files that cannot be written, a line cut short
 * and the time zone. The clock and the TZ variable belong to the whole process, so both are put
 * back afterwards.
 */
#include "services/jsonl_analytics.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// 2024-02-29 23:59:58.123 UTC.
const LocalClock::TimePoint kLeapNight = LocalClock::TimePoint(1709251198123ms);

class JsonlAnalyticsTest : public ::testing::Test {
protected:
    JsonlAnalyticsTest() {
        fs::create_directories(folder);
        LocalClock::Override(kLeapNight);
    }
    ~JsonlAnalyticsTest() override {
        LocalClock::Override(std::nullopt);
        fs::remove_all(folder);
    }

    // A last line without a line break still counts, and a file that cannot be opened gives an
    // empty list.
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The events of a short level: a continue, coins, a spin and an ad, with awkward texts.
    static void SendLevel(IAnalytics& analytics) {
        // The literal decides the kind in the JSON: 13 is written as an integer, 25.0 below as a
        // floating-point value.
        const AnalyticsParameter playOn[] = {{"level", 13}};
        analytics.LogEvent("PlayOn_At_13", playOn);
        const AnalyticsParameter coins[] = {{"virtual_currency_name", "coins"}, {"value", 25.0}, {"item_name", "win"}};
        analytics.LogEvent("earn_virtual_currency", coins);
        analytics.LogEvent("start_spin", {});
        // Mixes quotes, a line break, valid two-byte UTF-8 and the byte ff, which is never valid
        // in UTF-8.
        const AnalyticsParameter ad[] = {{"ad_unit_name", "say \"hi\"\n\xc3\xa9t\xc3\xa9 \xff"}, {"value", 1e-7}};
        analytics.LogEvent("custom_ad_impression", ad);
    }

    // The process id and the test name keep runs side by side out of each other's folder. It must
    // be declared before file, which is built from it.
    fs::path folder = fs::temp_directory_path() / ("tiletrail_analytics_" + std::to_string(getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = folder / JsonlAnalytics::kFileName;
};

TEST_F(JsonlAnalyticsTest, EachEventIsALineThatParsesBackWithItsOrderAndKinds) {
    JsonlAnalytics analytics(file);
    SendLevel(analytics);
    // The sender is still open here, so the events have to reach the file as they are logged, not
    // when it is destroyed.
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"time":"2024-02-29T23:59:58.123Z","name":"PlayOn_At_13","parameters":{"level":13}})");

    const Json coins = Json::parse(lines[1]);
    EXPECT_EQ(coins["name"], "earn_virtual_currency");
    std::vector<std::string> order;
    // The ordered JSON type keeps the keys as they stand in the file. The default type would sort
    // them, with item_name first, and hide a wrong order.
    for (const auto& [key, value] : coins["parameters"].items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"virtual_currency_name", "value", "item_name"}));
    EXPECT_TRUE(coins["parameters"]["value"].is_number_float()) << "25.0 stays a floating-point value: " << lines[1];
    EXPECT_TRUE(coins["parameters"]["item_name"].is_string());
    EXPECT_TRUE(Json::parse(lines[0])["parameters"]["level"].is_number_integer());

    EXPECT_EQ(Json::parse(lines[2])["parameters"], Json::object());
    const Json ad = Json::parse(lines[3]);
    // The broken byte comes back as ef bf bd, the UTF-8 form of the replacement character U+FFFD.
    EXPECT_EQ(ad["parameters"]["ad_unit_name"], "say \"hi\"\n\xc3\xa9t\xc3\xa9 \xef\xbf\xbd")
        << "quotes and line breaks escaped, a broken byte replaced, the line kept whole";
    EXPECT_DOUBLE_EQ(ad["parameters"]["value"].get<double>(), 1e-7);
}

TEST_F(JsonlAnalyticsTest, RunsAppendToTheFileAndWriteTheSameLinesButForTheTime) {
    {
        // The scope ends the first sender, so the second one opens a file that already has
        // content, as a later run would.
        JsonlAnalytics first(file);
        SendLevel(first);
    }
    // One day later is 1 March at the same time of day, since 29 February is the last day of the
    // month.
    LocalClock::Advance(86400s);
    JsonlAnalytics second(file);
    SendLevel(second);

    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 8u) << "the second run adds to the first";
    const std::string firstStamp = "2024-02-29T23:59:58.123Z";
    const std::string secondStamp = "2024-03-01T23:59:58.123Z";
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(lines[i].find(firstStamp), std::string::npos);
        ASSERT_NE(lines[i + 4].find(secondStamp), std::string::npos);
        std::string again = lines[i + 4];
        // With the second stamp swapped for the first, any other difference between the runs shows
        // up in the comparison.
        again.replace(again.find(secondStamp), secondStamp.size(), firstStamp);
        EXPECT_EQ(again, lines[i]) << "byte for byte";
    }
}

TEST_F(JsonlAnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
    struct Case {
        const char* name;
        fs::path target;
    };
    std::vector<Case> cases = {
        {"the folder is gone", folder / "gone" / JsonlAnalytics::kFileName},
        {"a folder stands where the file should", folder},
    };
    // On Linux every write to this device fails as if the disk were full; where it does not exist
    // the case is left out.
    if (fs::exists("/dev/full")) cases.push_back({"the disk is full", "/dev/full"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonlAnalytics analytics(c.target);
        // Captures while four events fail in turn: the first failure may warn, the other three
        // must stay quiet.
        LogCapture log;
        EXPECT_NO_THROW(SendLevel(analytics));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }

    // Left under the file's name: never written through, never waited on.
    const fs::path outside = fs::path(folder.string() + "-outside");
    std::ofstream(outside) << "not the game's";
    const fs::path link = folder / "linked.jsonl";
    fs::create_symlink(outside, link);
    const fs::path fifo = folder / "fifo.jsonl";
    // Nobody reads from this pipe, so an ordinary open for writing would block and the test would
    // hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const fs::path& leftover : {link, fifo}) {
        SCOPED_TRACE(leftover.filename().string());
        JsonlAnalytics analytics(leftover);
        LogCapture log;
        SendLevel(analytics);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    // This file lies beside the test folder, not in it, so the fixture's clean-up would miss it.
    fs::remove(outside);

    const fs::path gone = folder / "gone" / JsonlAnalytics::kFileName;
    JsonlAnalytics analytics(gone);
    LogCapture log;
    SendLevel(analytics);
    // Four events were lost while the folder was missing. Once it is back the same sender must
    // write the next two, and the log must name the 4 that were lost without a second warning.
    fs::create_directories(gone.parent_path());
    analytics.LogEvent("start_spin", {});
    analytics.LogEvent("start_spin", {});
    EXPECT_EQ(Lines(gone).size(), 2u) << "written again once the folder is back";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("4 event(s)")) << log.Text();
}

TEST_F(JsonlAnalyticsTest, AnEventNeverRunsIntoALineCutShort) {
    // The text ends in the middle of a key with no line break, and the temporary stream closes it
    // before the sender starts. The fragment must keep a line to itself, so the new event stands
    // whole on the second.
    std::ofstream(file) << R"({"time":"2024-02-29T23:59:58.123Z","name":"PlayOn_At_12","para)";
    JsonlAnalytics analytics(file);
    analytics.LogEvent("start_spin", {});
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[1])["name"], "start_spin");
}

TEST_F(JsonlAnalyticsTest, TheTimeStampIsUtcWhateverTheZone) {
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. After that the pointer only
    // tells an unset variable from an empty one.
    const std::string savedZone = saved ? saved : "";
    // Local time would show: the same moment is 05:29:58 on 1 March in Kolkata and 20:29:58 on 29
    // February in St John's.
    for (const char* zone : {"UTC", "Asia/Kolkata", "America/St_Johns"}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(JsonlAnalytics::TimeStamp(kLeapNight), "2024-02-29T23:59:58.123Z") << zone;
    }
    if (saved)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Before 1970 the seconds must round down: -1 ms is second -1 plus 999 ms. Rounding towards
    // zero would give second 0 and a negative fraction.
    EXPECT_EQ(JsonlAnalytics::TimeStamp(LocalClock::TimePoint(-1ms)), "1969-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace tt
