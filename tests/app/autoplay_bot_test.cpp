#include "app/autoplay_bot.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/level_loader.hpp"
#include "content/game_scene.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "support/board_fixture.hpp"

namespace tt {
namespace {

using test::BoardFixture;

struct Case {
    const char* what;
    const char* row;  // a row of free tiles, named by face
    double seconds;   // how long the run lasts
    AutoplayResult result;
    int exitCode;
    std::string summary;
};

// Tiny boards played headless to the end of the run; the level is the twelfth.
TEST(AutoplayBot, ReportsWhatTheLevelReached) {
    const Case cases[] = {
        {"a board it wins", "AABABB", 8, AutoplayResult::Won, 0, "autoplay: level 12 won, 6 taps, 3.9 game seconds"},
        {"a board that runs out of space", "ABCDEFGH", 8, AutoplayResult::OutOfSpace, 3,
         "autoplay: level 12 out of space, 7 taps, 4.5 game seconds"},
        {"a run cut short", "AAABBBCCC", 2, AutoplayResult::Playing, 4,
         "autoplay: level 12 still playing when the frames ran out, 3 taps, 2.0 game seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f;
        f.levelManager->levelNum = 11;
        f.BuildRow(c.row);
        auto& bot = f.world.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
        f.Seconds(c.seconds);
        EXPECT_EQ(bot.result(), c.result);
        EXPECT_EQ(bot.ExitCode(), c.exitCode);
        EXPECT_EQ(bot.SummaryLine(), c.summary);
    }
}

// The result screen and the saved record get a second to catch up before the run ends.
TEST(AutoplayBot, AsksToQuitASecondAfterTheLevelEnds) {
    BoardFixture f;
    f.BuildRow("AAA");
    auto& bot = f.world.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
    for (int frame = 0; frame < 600 && bot.result() == AutoplayResult::Playing; ++frame) f.Frames(1);
    ASSERT_EQ(bot.result(), AutoplayResult::Won);
    EXPECT_EQ(f.state(), GameState::Win);
    f.Seconds(0.9);
    EXPECT_FALSE(f.world.QuitRequested());
    f.Seconds(0.2);
    EXPECT_TRUE(f.world.QuitRequested());
    EXPECT_EQ(bot.taps, 3) << "no tap after the end";
}

// Levels with bubbles that greedy taps lose: the solver's plan wins them.
TEST(AutoplayBot, WinsTheBubbleLevelsByFollowingThePlan) {
    RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
    for (int level : {21, 35, 36}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SettingsStore store;
        SettingsStore::SetActive(&store);
        {
            World world;
            world.SetSettings(&store);
            HeadlessBackend backend(world);
            GameScene scene = BuildGameScene(world);
            scene.levelManager.LoadLevel(level - 1);
            auto& bot = world.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
            backend.Run(60 * 300);
            EXPECT_EQ(bot.result(), AutoplayResult::Won) << bot.SummaryLine();
            EXPECT_TRUE(world.QuitRequested());
        }
        SettingsStore::SetActive(nullptr);
    }
}

}  // namespace
}  // namespace tt
