// The booster lessons as a new player meets them: a fresh data folder, the level started, the
// lesson reached by play and answered by a press, as a finger would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/tutorial_manager.hpp"
#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "platform/settings_store.hpp"
#include "services/jsonl_analytics.hpp"
#include "support/game_start.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using testing_support::GameStart;

// Both tests open a level directly through GameStart's third argument and play in two stretches: a
// short one that stops before the tile that brings on the lesson, to see that none is showing yet,
// and a long one to the script's end. What the lesson cost is then read from the booster counts,
// the stored keys and the analytics file. The folder is emptied before and after, since a lesson
// already done would change the outcome.
class BoosterLessons : public ::testing::Test {
protected:
    BoosterLessons() {
        dir = fs::temp_directory_path() / ("tiletrail-lessons-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BoosterLessons() override { fs::remove_all(dir); }

    // Counts lines, not occurrences. The quotes around the name keep a longer event name from
    // matching, and a file that was not written gives 0.
    int AnalyticsLines(const std::string& name) const {
        std::ifstream in(dir / JsonlAnalytics::kFileName);
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line.find("\"" + name + "\"") != std::string::npos;
        return count;
    }

    fs::path dir;
};

TEST_F(BoosterLessons, TheUndoLessonFollowsTheFirstTakeAndItsUndoIsFree) {
    GameStart run(dir,
                  "wait 4\n"
                  "tap tile_15\nwait 0.6\n"
                  "wait-lesson BoosterUndo\n"
                  "press CanvasButtons/Boosters/UndoButton/LessonPress\nwait 1\n"
                  "tap tile_15\nwait 0.6\n"
                  "press CanvasButtons/Boosters/UndoButton\nwait 1\n"
                  "expect-state Playing\n",
                  7);
    // Stops at 3.8, just before the script's first tap at 4, so this looks at the level before a
    // tile has been taken.
    run.Play(3.8);
    EXPECT_FALSE(TutorialManager::Current()) << "no lesson at the level's start";
    EXPECT_NE(PlayerPrefs::GetInt(stored_keys::kUndoUnlock), 1);
    // Carries on with the same run and script from where the first stretch stopped.
    run.Play(20);
    ASSERT_TRUE(run.player->finished());
    EXPECT_EQ(run.player->failure(), "");
    const GameData& data = *GameData::Instance();
    EXPECT_TRUE(data.IsDoneTutorialState(TutorialState::BoosterUndo));
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kUndoUnlock), 1) << "the button responds from now on";
    // Two undos are made and the gift was 2: the one in the lesson leaves 2, the one from the
    // button leaves 1.
    EXPECT_EQ(data.NumberOfUndoBooster(), 1) << "the lesson's undo cost nothing, the press after it one";
    EXPECT_EQ(AnalyticsLines("use_booster_UNDO_BOOSTER"), 1) << "only the button's press is a use";
}

TEST_F(BoosterLessons, TheTakeBackLessonShowsWhenTheTrayFirstHoldsThree) {
    GameStart run(dir,
                  "wait 4\n"
                  "tap tile_55\nwait 0.6\ntap tile_48\nwait 0.6\n"
                  "wait 1\n"
                  "tap tile_54\nwait 0.6\n"
                  "wait-lesson BoosterHint\n"
                  "press CanvasButtons/Boosters/HintButton/LessonPress\nwait 1\n"
                  "expect-state Playing\n",
                  19);
    // By the script's waits the second tile is taken at 4.6 and the third at 6.2. Stopping at 5.9
    // falls in the extra wait of 1 between them, with two tiles in the tray.
    run.Play(5.9);
    EXPECT_FALSE(TutorialManager::Current()) << "two tiles in the tray: not yet";
    run.Play(20);
    ASSERT_TRUE(run.player->finished());
    EXPECT_EQ(run.player->failure(), "");
    const GameData& data = *GameData::Instance();
    EXPECT_TRUE(data.IsDoneTutorialState(TutorialState::BoosterHint));
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kHintUnlock), 1);
    // Still the full gift of 2, although the lesson's press did take tiles back.
    EXPECT_EQ(data.NumberOfSHintBooster(), 2) << "the lesson's take-back is free";
}

}  // namespace
}  // namespace tt
