/*
 * Runs the remote settings controller against a file and against a local HTTP server, and checks
 * which values it applies, stores and logs. RemoteRun puts a controller on a service and steps the
 * world until the log tells how the fetch ended. The tests then compare the controller's fields
 * with the stored copies. Those copies are the fallback, so a test that needs them writes them
 * before it creates the controller. The throttling and parsing tests work without a world.
 */
#include "services/remote_config_controller.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "services/remote_sources.hpp"
#include "services/remote_values.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::ActiveSettings;

// A world with the controller on `service`, run until the fetch has been handed over (the
// stored copies are written then) or five seconds have passed.
class RemoteRun {
public:
    // Nothing is stepped here, so fields read straight after construction show what came from the
    // stored copies, before any fetch.
    explicit RemoteRun(std::shared_ptr<IRemoteConfig> service) {
        controller = &world.CreateObject("RemoteConfigController").AddComponent<RemoteConfigController>();
        controller->SetService(std::move(service));
    }
    // At most 500 steps with 10 ms of real sleep between them, because a fetch takes wall-clock
    // time that stepping alone does not pass.
    bool RunUntilStored() {
        for (int i = 0; i < 500; ++i) {
            backend.Step();
            // The end of the fetch is recognised by its log text, one phrase for each kind of
            // outcome. If such a message is reworded, this runs to the limit and returns false.
            if (log.Contains("fetched at") || log.Contains("the fetch") || log.Contains("the service is") ||
                log.Contains("none configured"))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Declared first, so it captures from before the controller is created until after the world
    // is gone.
    LogCapture log;
    World world;
    HeadlessBackend backend{world};
    RemoteConfigController* controller = nullptr;
};

class Folder : public ::testing::Test {
protected:
    Folder() {
        dir = fs::temp_directory_path() / ("tiletrail-remote-" + std::to_string(::getpid()));
        // The name depends on the process alone, so tests of one run share the path; clearing it
        // first gives each an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() override { fs::remove_all(dir); }
    // Empty text writes nothing, which gives the case of an absent file. Otherwise the stream is
    // closed before the source is made, so the source finds the whole text.
    std::shared_ptr<RemoteValues> FileService(const std::string& text = "") {
        if (!text.empty()) std::ofstream(dir / kRemoteConfigFileName) << text;
        return std::make_shared<RemoteValues>(MakeFileRemoteSource(dir / kRemoteConfigFileName, 4096));
    }

    ActiveSettings settings;
    fs::path dir;
};

TEST_F(Folder, AFreshInstallWithNoAnswerStoresTwoAndEight) {
    RemoteRun run(FileService());
    // Creating the controller must not store anything yet; the defaults 2 and 8 are written once
    // the fetch has ended.
    EXPECT_FALSE(PlayerPrefs::HasKey(stored_keys::kAdShowFrequency));
    ASSERT_TRUE(run.RunUntilStored());
    EXPECT_EQ(run.controller->Ad_show_frequency, 2);
    EXPECT_EQ(run.controller->Ads_start_at, 8);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdShowFrequency), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsStartAt), 8);
    EXPECT_EQ(run.log.Count(LogLevel::Warning), 0) << "an absent optional file is no fault: " << run.log.Text();
    EXPECT_TRUE(run.log.Contains("remote values: none configured")) << run.log.Text();
}

TEST_F(Folder, TheFileValuesApplyInTheRunThatFetchedThemAndAreKeptForTheNext) {
    {
        RemoteRun run(FileService(R"({"Ad_show_frequency": "3", "Ads_start_at": "12"})"));
        ASSERT_TRUE(run.RunUntilStored());
        EXPECT_EQ(run.controller->Ad_show_frequency, 3);
        EXPECT_EQ(run.controller->Ads_start_at, 12);
    }
    // With the file gone, 3 and 12 can only come from the copies the first run stored. This run is
    // never stepped, so they have to be there from the start.
    fs::remove(dir / kRemoteConfigFileName);
    RemoteRun next(FileService());
    EXPECT_EQ(next.controller->Ad_show_frequency, 3) << "the cached copy applies from the start";
    EXPECT_EQ(next.controller->Ads_start_at, 12);
}

TEST_F(Folder, AValueOutsideItsRangeIsLoggedOnceAndTheStoredCopyKept) {
    // The frequency is judged first. When it is rejected the start level stays at 11 as well,
    // although 4 would be valid; when the frequency is good, a bad start level leaves the new
    // frequency in place. Both ends of a range are allowed: 1, 100 and 300 are taken, while 0, 101
    // and 301 are not.
    const struct {
        const char* answer;
        int frequency;
        int startAt;
        const char* logged;
    } cases[] = {
        {R"({"Ad_show_frequency": "0", "Ads_start_at": "4"})", 5, 11, "Ad_show_frequency 0 is outside 1 to 100"},
        {R"({"Ad_show_frequency": "-1", "Ads_start_at": "4"})", 5, 11, "Ad_show_frequency -1 is outside 1 to 100"},
        {R"({"Ad_show_frequency": "101", "Ads_start_at": "4"})", 5, 11, "outside 1 to 100"},
        {R"({"Ad_show_frequency": "1", "Ads_start_at": "0"})", 1, 11, "Ads_start_at 0 is outside 1 to 300"},
        {R"({"Ad_show_frequency": "100", "Ads_start_at": "301"})", 100, 11, "Ads_start_at 301 is outside 1 to 300"},
        {R"({"Ad_show_frequency": "100", "Ads_start_at": "300"})", 100, 300, "fetched at"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Set again for every case, since the run before may have stored new values. 5 and 11
        // differ from the defaults, so a fall back to 2 and 8 would be noticed.
        PlayerPrefs::SetInt(stored_keys::kAdShowFrequency, 5);
        PlayerPrefs::SetInt(stored_keys::kAdsStartAt, 11);
        RemoteRun run(FileService(c.answer));
        ASSERT_TRUE(run.RunUntilStored()) << run.log.Text();
        EXPECT_EQ(run.controller->Ad_show_frequency, c.frequency);
        EXPECT_EQ(run.controller->Ads_start_at, c.startAt);
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdShowFrequency), c.frequency);
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsStartAt), c.startAt);
        EXPECT_TRUE(run.log.Contains(c.logged)) << run.log.Text();
        // Not exactly one, because the last case is accepted and need not warn.
        EXPECT_LE(run.log.Count(LogLevel::Warning), 1) << run.log.Text();
    }
    // A stored copy out of range (an edited file) is brought into it from the start.
    PlayerPrefs::SetInt(stored_keys::kAdShowFrequency, 0);
    PlayerPrefs::SetInt(stored_keys::kAdsStartAt, -7);
    fs::remove(dir / kRemoteConfigFileName);
    RemoteRun edited(FileService());
    // Each value moves to the nearest end of its range, so 0 and -7 both become 1 and not the
    // defaults 2 and 8.
    EXPECT_EQ(edited.controller->Ad_show_frequency, 1);
    EXPECT_EQ(edited.controller->Ads_start_at, 1);
}

TEST_F(Folder, TheServiceIsThrottledButAFreshCopyServesTheFollowUpFetch) {
    auto service = FileService(R"({"Ad_show_frequency": "3"})");
    service->SetMinimumFetchInterval(3600s);
    // Turns the callback into a blocking call, whichever thread it runs on. The promise is a local
    // held by reference, which works because get waits for the callback.
    auto fetch = [&](std::chrono::seconds expiration) {
        std::promise<RemoteTaskResult> done;
        service->Fetch(expiration, [&](RemoteTaskResult result) { done.set_value(result); });
        return done.get_future().get();
    };
    EXPECT_EQ(fetch(0s), RemoteTaskResult::Completed);
    // An expiration of zero accepts no earlier copy, so this call needs a new fetch and runs into
    // the one-hour interval.
    EXPECT_EQ(fetch(0s), RemoteTaskResult::Failed);
    EXPECT_EQ(service->LastFetch().failure, RemoteFetchFailure::Throttled);
    // The limit lies 3600 s after the fetch; asking for more than 3500 leaves 100 s for a slow
    // test run.
    EXPECT_GT(service->LastFetch().throttledUntil, std::chrono::system_clock::now() + 3500s);
    EXPECT_EQ(service->GetString("Ad_show_frequency"), "") << "nothing is active before activation";

    std::promise<RemoteTaskResult> done;
    // Comes within the same hour yet completes, because the copy from the first fetch is still
    // fresh. Activation then makes its value readable.
    service->FetchAndActivate([&](RemoteTaskResult result) { done.set_value(result); });
    EXPECT_EQ(done.get_future().get(), RemoteTaskResult::Completed);
    EXPECT_EQ(service->GetString("Ad_show_frequency"), "3");
}

// Spaces around the number and a plus sign are accepted, but anything left over after the digits
// rejects the whole text, as does a number too large for an int. Negative numbers and 0 pass here,
// since the range is checked separately.
TEST(RemoteValue, OnlyADecimalIntegerIsTaken) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"+3", 3}, {"-1", -1}, {"0", 0}, {"", std::nullopt}, {"abc", std::nullopt},
                 {"3.5", std::nullopt}, {"12abc", std::nullopt}, {"1 2", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(RemoteConfigController::ParseValue(c.text), c.value) << '"' << c.text << '"';
}

// The HTTP provider against a local server with good, bad and slow answers.
class HttpAnswers : public ::testing::Test {
protected:
    // One server serves the whole suite. It picks up the path of the port file as its argument,
    // and the port is read from there.
    static void SetUpTestSuite() {
        const fs::path script = fs::path(TILETRAIL_ASSETS_DIR).parent_path() / "tests/services/remote_values_server.py";
        portFile = fs::temp_directory_path() / ("tiletrail-http-port-" + std::to_string(::getpid()));
        // A file left by an earlier process with the same id would otherwise be read as the port
        // of this server.
        fs::remove(portFile);
        // Opened for writing so that this side holds the server's standard input. The result is
        // not null even if python3 cannot be started, so the wait for the port is the real check.
        server = popen(("python3 '" + script.string() + "' '" + portFile.string() + "'").c_str(), "w");
        ASSERT_TRUE(server);
        // Waits up to 5 seconds. While the file is absent or empty the read fails and port stays
        // empty, so the loop goes on.
        for (int i = 0; i < 500 && port.empty(); ++i) {
            std::this_thread::sleep_for(10ms);
            std::ifstream(portFile) >> port;
        }
        ASSERT_FALSE(port.empty()) << "the test server did not start";
    }
    static void TearDownTestSuite() {
        // pclose also waits for the process to exit, so the port file is removed after the server
        // has gone.
        if (server) pclose(server);  // its standard input closes: it stops
        server = nullptr;
        fs::remove(portFile);
    }
    static std::shared_ptr<RemoteValues> Service(const std::string& path) {
        // The expected log texts repeat these limits: 1 second appears as 1000 ms and the size as
        // 4096 bytes.
        RemoteConfigSettings settings{.url = "http://127.0.0.1:" + port + path, .timeoutSeconds = 1, .maxBytes = 4096};
        return std::make_shared<RemoteValues>(MakeHttpRemoteSource(settings));
    }

    // Static because the suite's set-up runs before any test object exists; inline allows the
    // definition inside the class.
    static inline FILE* server = nullptr;
    static inline fs::path portFile;
    static inline std::string port;
    ActiveSettings settings;
};

TEST_F(HttpAnswers, AGoodAnswerIsTakenAndABadOneChangesNothingAndIsLoggedOnce) {
    // A failed fetch leaves the stored 5 and 11 alone. An answer that parses is taken value by
    // value, frequency first: /letters gives a good 4 and keeps 11, while /missing fails on the
    // frequency and changes neither.
    const struct {
        const char* path;
        int frequency;
        int startAt;
        const char* logged;
    } cases[] = {
        {"/good", 3, 12, "fetched at"},
        {"/numbers", 4, 9, "fetched at"},
        {"/letters", 4, 11, "Ads_start_at is not a decimal integer (\"abc\"); Ads_start_at stays 11"},
        {"/missing", 5, 11, "Ad_show_frequency is not a decimal integer (\"\")"},
        {"/notjson", 5, 11, "the answer is not valid JSON"},
        {"/array", 5, 11, "the answer is not a JSON object"},
        {"/deep", 5, 11, "nested deeper than"},
        {"/error", 5, 11, "HTTP status 500"},
        {"/slow", 5, 11, "no answer within 1000 ms"},
        {"/huge", 5, 11, "the answer is larger than 4096 bytes"},
        {"/nowhere", 5, 11, "HTTP status 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // What an earlier run stored.
        PlayerPrefs::SetInt(stored_keys::kAdShowFrequency, 5);
        PlayerPrefs::SetInt(stored_keys::kAdsStartAt, 11);
        // Started before the run is built, so the time measured includes creating the controller
        // and its service.
        const auto started = std::chrono::steady_clock::now();
        RemoteRun run(Service(c.path));
        ASSERT_TRUE(run.RunUntilStored()) << run.log.Text();
        // Allows the 1 s timeout plus slack for stepping, and stays well below the 5 s after which
        // RunUntilStored gives up.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms) << "a slow answer is given up after the timeout";
        EXPECT_EQ(run.controller->Ad_show_frequency, c.frequency);
        EXPECT_EQ(run.controller->Ads_start_at, c.startAt);
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdShowFrequency), c.frequency);
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsStartAt), c.startAt);
        EXPECT_TRUE(run.log.Contains(c.logged)) << run.log.Text();
        EXPECT_LE(run.log.Count(LogLevel::Warning), 1) << run.log.Text();
        // A message may quote a short piece of the answer, as the /letters case does, but long
        // runs of filler from it must not reach the log.
        EXPECT_EQ(run.log.Text().find("yyyyyyyy"), std::string::npos) << "never the whole bad answer";
        EXPECT_EQ(run.log.Text().find("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace tt
