// The game as a player starts it: the splash, the map, the first level, a win kept across runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>
#include <string>

#include "app/script_player.hpp"
#include "support/game_start.hpp"
#include "support/lesson_order.hpp"
#include "board/level_file.hpp"
#include "content/game_scenes.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "flow/map_progress.hpp"
#include "progression/map/level_indicator.hpp"
#include "progression/map/level_item.hpp"
#include "progression/map/story_menu.hpp"
#include "services/jsonl_analytics.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

using testing_support::GameStart;
const fs::path& kLevels = testing_support::kShippedLevels;

class GameRoad : public ::testing::Test {
protected:
    GameRoad() {
        dir = fs::temp_directory_path() / ("tiletrail-road-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameRoad() override { fs::remove_all(dir); }

    // Plays level 1 from the first start's opening story, skipped to its Play: taps every tile (one
    // layer, two faces: any order clears it), then continues.
    static std::string WinLevelOne() {
        LevelReadResult read = ReadLevelFile(kLevels / "level_001.json");
        std::string script = "wait 3\nexpect-state Map\npress Popup/OpeningStory/Skip\nwait 3.5\n"
                             "press Popup/OpeningStory/Panel/Play\nwait 3.5\nexpect-state Playing\n";
        for (const std::string& name : testing_support::LessonFirstOrder(*read.level))
            script += "tap " + name + "\nwait 0.4\n";
        script += "wait 1\nexpect-state Win\npress Menu/WinPopup/Panel/Continue\nwait 3\nexpect-state Map\n";
        return script;
    }

    // Lines of the analytics file that report level 1's first win.
    int SolvedEvents() const {
        std::ifstream in(dir / JsonlAnalytics::kFileName);
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line.find("\"Level_Solved_1\"") != std::string::npos;
        return count;
    }

    // The 1-based level the map's balloon sits on.
    static int MarkedLevel() {
        const StoryMenu* map = StoryMenu::Instance.Get();
        if (!map || !map->Indicator || !map->Indicator->Target || map->Indicator->IsMoving) return 0;
        return map->Indicator->Target->LevelIndex + 1;
    }

    fs::path dir;
};

TEST_F(GameRoad, SplashShowsTheBarAfterTheLogoThenLoadsTheGame) {
    GameStart run(dir);
    run.backend.StepSeconds(1.05);
    GameObject* bar = run.world.Find("SplashCanvas/ProgressBar");
    ASSERT_TRUE(run.world.Find("SplashCanvas"));
    EXPECT_FALSE(bar) << "hidden until the logo has settled (1.1 s)";
    run.backend.StepSeconds(0.1);
    EXPECT_TRUE(run.world.Find("SplashCanvas/ProgressBar"));
    EXPECT_FALSE(run.world.Find("GameManager")) << "the game scene loads from 1.2 s on";
    run.backend.StepSeconds(0.1);
    EXPECT_TRUE(run.world.Find("GameManager"));
    run.backend.Step();
    EXPECT_FALSE(run.world.Find("SplashCanvas")) << "the splash ends with its scene";
    EXPECT_TRUE(run.world.Find("SoundController")) << "the music plays on";
}

TEST_F(GameRoad, FirstStartOpensTheMapOnLevelOneAndGivesTheNewPlayerGifts) {
    GameStart run(dir);
    run.Play(3);
    EXPECT_EQ(run.levels().gameStatus(), GameState::Map);
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain));
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory)) << "the opening story over the map";
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIStartPopup)) << "nothing is offered unasked";
    EXPECT_EQ(GameData::Instance()->Coin(), 200);
    EXPECT_EQ(GameData::Instance()->Life(), 5);
    EXPECT_EQ(GameData::Instance()->NumberOfUndoBooster(), 2);
    EXPECT_EQ(GameData::Instance()->NumberOfSHintBooster(), 2);
    EXPECT_EQ(GameData::Instance()->NumberOfShuffleBooster(), 2);
    EXPECT_EQ(run.settings.GetInt("firstTimeInstall"), 1);
    EXPECT_EQ(MarkedLevel(), 1);
}

TEST_F(GameRoad, AWonLevelIsKeptAndTheNextStartOpensTheNextLevel) {
    {
        GameStart run(dir, WinLevelOne());
        run.Play(60);
        ASSERT_TRUE(run.player->finished());
        EXPECT_EQ(run.player->failure(), "");
        EXPECT_EQ(GameData::Instance()->CurLevelIndex(), 2) << "Continue goes on to level 2";
        EXPECT_EQ(GameData::Instance()->Coin(), 220) << "the map's coin pile pays 10 x 2 coins";
        EXPECT_EQ(MarkedLevel(), 2) << "the balloon has flown on to level 2";
        EXPECT_EQ(GameData::Instance()->Life(), 5) << "the opening story's start spends no life";
    }
    {
        GameStart again(dir);
        again.Play(3);
        EXPECT_EQ(again.levels().gameStatus(), GameState::Map);
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory)) << "the story is told once";
        const GameData& data = *GameData::Instance();
        EXPECT_EQ(data.CurLevelIndex(), 2);
        EXPECT_EQ(data.MaxLevelPlayed(), 2);
        EXPECT_EQ(MarkedLevel(), 2) << "the map opens on level 2";
        EXPECT_TRUE(data.IsCompleted(0));
        EXPECT_TRUE(data.IsUnlocked(1));
        EXPECT_FALSE(data.IsCompleted(1));
        EXPECT_EQ(MapProgress::GetStars(1), 3);
        EXPECT_EQ(SolvedEvents(), 1);
    }
    std::string replayScript = WinLevelOne();
    replayScript.replace(0, replayScript.find("wait 3.5\nexpect-state Playing"), "");
    // Won before: the claimed mark and its own continue.
    replayScript.replace(replayScript.find("Panel/Continue"), 14, "Panel/ContinueClaimed");
    GameStart replay(dir, replayScript, 1);
    replay.Play(60);
    EXPECT_EQ(replay.player->failure(), "");
    EXPECT_EQ(SolvedEvents(), 1) << "a second win of level 1 reports nothing";
}

TEST_F(GameRoad, AnUnreadableRecordIsKeptAsideAndThePlayerIsTold) {
    {
        SettingsStore damaged(dir / "settings.json");
        damaged.SetString("GameData", "{\"Coin\": 12");
        ASSERT_TRUE(damaged.Save());
    }
    GameStart run(dir, "wait 3\npress Popup/NoticePopup/Panel/OK\nwait 0.5\n");
    run.Play(10);
    EXPECT_EQ(run.player->failure(), "");
    EXPECT_EQ(run.settings.GetString("GameData_unreadable"), "{\"Coin\": 12");
    EXPECT_EQ(GameData::Instance()->Coin(), 200) << "a new game, with the new player's gifts";
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UINoticePopup)) << "OK closes the notice";
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)) << "then the map";
}

TEST_F(GameRoad, AnUnreadableSettingsFileIsKeptAsideAndThePlayerIsTold) {
    std::ofstream(dir / "settings.json") << "{\"GameData\": ";
    GameStart run(dir, "wait 3\nexpect-state Map\n");
    run.Play(10);
    EXPECT_EQ(run.player->failure(), "");
    ASSERT_TRUE(run.settings.loadProblem().keptAs);
    EXPECT_TRUE(fs::exists(*run.settings.loadProblem().keptAs)) << "the damaged file is kept, not deleted";
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UINoticePopup));
}

TEST_F(GameRoad, AFailingLineStopsTheScriptAndNamesIt) {
    GameStart run(dir, "wait 3\nexpect-state Win\nwait 1\n");
    run.Play(10);
    ASSERT_TRUE(run.player->finished());
    EXPECT_EQ(run.player->failure(), "road.txt:2: expect-state Win: the state is Map");
    EXPECT_TRUE(run.world.QuitRequested());
}

TEST_F(GameRoad, PressingWhatIsNotOnScreenFails) {
    GameStart run(dir, "wait 3\npress Menu/WinPopup/Panel/Continue\n");
    run.Play(10);
    EXPECT_EQ(run.player->failure(), "road.txt:2: press Menu/WinPopup/Panel/Continue: 'Menu/WinPopup/Panel/Continue' "
                                     "is not on screen");
}

TEST(ScriptParsing, ReadsEveryCommandAndNamesTheFirstBadLine) {
    const ParsedScript good = ParseScript("# a comment\n\nwait 1.5\ntap tile_3\npress Menu/WinPopup/Panel/Continue\n"
                                          "expect-state OutOfSpace\nscreenshot shot.png\nresize 720x960\n");
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.commands.size(), 6u);
    EXPECT_EQ(good.commands[0].seconds, 1.5);
    EXPECT_EQ(good.commands[0].line, 3);
    EXPECT_EQ(good.commands[1].argument, "tile_3");
    EXPECT_EQ(good.commands[3].state, GameState::OutOfSpace);
    EXPECT_EQ(good.commands[4].argument, "shot.png");
    EXPECT_EQ(good.commands[5].size, (WindowSize{720, 960}));

    struct Bad {
        const char* text;
        const char* error;
    };
    const Bad cases[] = {
        {"jump 3", "1: 'jump 3': unknown command 'jump' (wait, tap, press, open, expect-state, screenshot, resize, wait-lesson)"},
        {"wait\n", "1: 'wait': wait needs a number of seconds from 0 to 3600"},
        {"wait -1", "1: 'wait -1': wait needs a number of seconds from 0 to 3600"},
        {"wait 1e9", "1: 'wait 1e9': wait needs a number of seconds from 0 to 3600"},
        {"wait 2s", "1: 'wait 2s': wait needs a number of seconds from 0 to 3600"},
        {"wait 1\ntap", "2: 'tap': tap needs an argument"},
        {"expect-state Winning", "1: 'expect-state Winning': no game state is called 'Winning'"},
        {"resize 720", "1: 'resize 720': resize needs WIDTHxHEIGHT, each side from 120 to 8192"},
        {"resize 720x10", "1: 'resize 720x10': resize needs WIDTHxHEIGHT, each side from 120 to 8192"},
    };
    for (const Bad& c : cases) {
        const ParsedScript parsed = ParseScript(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_TRUE(parsed.commands.empty()) << c.text;
    }
}

}  // namespace
}  // namespace tt
