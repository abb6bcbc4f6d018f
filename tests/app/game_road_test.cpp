// The game as a player starts it: the splash, the map, the first level, a win kept across runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <memory>
#include <string>

#include "app/script_player.hpp"
#include "support/game_start.hpp"
#include "support/lesson_order.hpp"
#include "support/read_only_mount.hpp"
#include "support/test_world.hpp"
#include "board/level_file.hpp"
#include "content/game_scenes.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "flow/map_progress.hpp"
#include "progression/map/level_indicator.hpp"
#include "progression/map/level_item.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "progression/map/story_menu.hpp"
#include "services/jsonl_analytics.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

using testing_support::GameStart;
// The tests leave this folder as it is: the one that spoils level files does so in a folder of
// links it makes for itself.
const fs::path& kLevels = testing_support::kShippedLevels;

// A test here builds a GameStart on the fixture's empty data folder, hands it a script where one
// is needed, lets it play, then looks at the running game's singletons and at the files in the
// folder. A second GameStart on the same folder stands for the next start, so what it knows of the
// first has come through those files. The earlier run sits in its own block, which ends it before
// the next one begins.
class GameRoad : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folders.
    // Clearing first matters because an id can come round again, and a folder left by an aborted
    // run would turn a first start into a later one.
    GameRoad() {
        dir = fs::temp_directory_path() / ("tiletrail-road-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after the test body, so a GameStart local to the body is gone before its folder is.
    ~GameRoad() override { fs::remove_all(dir); }

    // Plays level 1 from the first start's opening story, skipped to its Play: taps every tile (one
    // layer, two faces: any order clears it), then continues.
    static std::string WinLevelOne() {
        // The tile names come from the level file itself, so the script follows the level if its
        // tiles are changed. The file must be readable, because the result is used below without a
        // check.
        LevelReadResult read = ReadLevelFile(kLevels / "level_001.json");
        std::string script = "wait 3\nexpect-state Map\npress Popup/OpeningStory/Skip\nwait 3.5\n"
                             "press Popup/OpeningStory/Panel/Play\nwait 3.5\nexpect-state Playing\n";
        // One tap and a 0.4 pause for each tile, in the order the support helper gives. The state
        // is checked after the last tap, so a tap that fails to clear its tile shows up as a
        // missing Win.
        for (const std::string& name : testing_support::LessonFirstOrder(*read.level))
            script += "tap " + name + "\nwait 0.4\n";
        script += "wait 1\nexpect-state Win\npress Menu/WinPopup/Panel/Continue\nwait 3\nexpect-state Map\n";
        return script;
    }

    // Lines of the analytics file that report level 1's first win.
    int SolvedEvents() const {
        // With no analytics file yet the stream fails to open, the loop doesn't run and the count
        // is 0.
        std::ifstream in(dir / JsonlAnalytics::kFileName);
        int count = 0;
        // The comparison adds 1 for a line that holds the name and 0 otherwise. The closing quote
        // is part of the search, so "Level_Solved_12" is not taken for level 1.
        for (std::string line; std::getline(in, line);) count += line.find("\"Level_Solved_1\"") != std::string::npos;
        return count;
    }

    // The 1-based level the map's balloon sits on.
    static int MarkedLevel() {
        // Gives 0 while there is no map, no target or the balloon is still flying. Levels count
        // from 1 here, so 0 matches no expected level and the check fails instead of reading a
        // half-finished move.
        const StoryMenu* map = StoryMenu::Instance.Get();
        if (!map || !map->Indicator || !map->Indicator->Target || map->Indicator->IsMoving) return 0;
        return map->Indicator->Target->LevelIndex + 1;
    }

    // The notice card's title and line, or empty when no notice is shown.
    static std::string Notice() {
        // The instance is checked before UIRectTrans() is used, since a test may ask when no
        // canvas manager is alive.
        if (!CanvasManager::IsInstanceValid()) return "";
        Transform* panel = CanvasManager::UIRectTrans()->Find("Popup/NoticePopup/Panel");
        // Looking at the whole hierarchy counts a panel as hidden when a parent is switched off,
        // even if its own flag is still on.
        if (!panel || !panel->gameObject().activeInHierarchy()) return "";
        // A missing child or one without a Text gives an empty part, not a crash. A shown card
        // with neither text therefore reads " | ", which still differs from the "" of no card.
        const auto text = [&](const char* name) {
            Transform* at = panel->Find(name);
            const Text* shown = at ? at->gameObject().GetComponent<Text>() : nullptr;
            return shown ? shown->text : std::string();
        };
        return text("Title") + " | " + text("Line");
    }

    // A folder as a player leaves it after two starts: level 1 won and a last good copy beside the
    // file. Returns the coins of that copy.
    int PlayTwice() {
        {
            // The first start only creates the save; the win belongs to the second, in a run of
            // its own on the same folder.
            GameStart first(dir);
            first.Play(3);
        }
        {
            GameStart second(dir);
            second.Play(3);
            // The order counts: the win is saved explicitly before the coins change the record, so
            // a settings file with level 1 won exists before anything later is written. The check
            // on the copy below depends on this.
            GameData::Instance()->SetComplete(0);
            second.settings.Save();
            GameData::Instance()->AddCoin(50);
        }
        // The copy has the same format as the settings file, so the same class can read it.
        SettingsStore lastGoodCopy(dir / "settings.json.bak");
        lastGoodCopy.Load();
        // The record is JSON text stored as a string inside the settings JSON, which is why it is
        // parsed a second time here.
        const nlohmann::json record = nlohmann::json::parse(lastGoodCopy.GetString("GameData"));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function returns an int.
        EXPECT_TRUE(record["Levels"][0]["IsCompleted"].get<bool>()) << "the copy has the level won";
        // The coins come from the copy and not from the running game, which had 50 added after the
        // save. Callers compare a restored game with this number.
        return record["Coin"].get<int>();
    }

    fs::path dir;
};

TEST_F(GameRoad, SplashShowsTheBarAfterTheLogoThenLoadsTheGame) {
    GameStart run(dir);
    // The three looks fall at 1.05, 1.15 and 1.25 seconds, on either side of the bar's 1.1 and the
    // game scene's 1.2. Changing one step moves the later looks too.
    run.backend.StepSeconds(1.05);
    GameObject* bar = run.world.Find("SplashCanvas/ProgressBar");
    ASSERT_TRUE(run.world.Find("SplashCanvas"));
    EXPECT_FALSE(bar) << "hidden until the logo has settled (1.1 s)";
    run.backend.StepSeconds(0.1);
    // Looked up afresh, since the pointer taken at 1.05 was null and stays so.
    EXPECT_TRUE(run.world.Find("SplashCanvas/ProgressBar"));
    EXPECT_FALSE(run.world.Find("GameManager")) << "the game scene loads from 1.2 s on";
    run.backend.StepSeconds(0.1);
    EXPECT_TRUE(run.world.Find("GameManager"));
    // One more frame is needed: the new scene's objects are found first, and the splash is checked
    // for after the following step.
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
    // These gifts are the starting point for sums elsewhere: 220 coins after the first win is 200
    // plus 20, and one undo left after the undo lesson is 2 less 1.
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
        // Asserted before the failure text, because an empty failure proves little about a script
        // that ran out of time before its last line.
        ASSERT_TRUE(run.player->finished());
        EXPECT_EQ(run.player->failure(), "");
        // Two ways of counting meet in this test: CurLevelIndex, MaxLevelPlayed and GetStars have
        // level 1 as 1, while IsCompleted and IsUnlocked have it as 0. Level 2 is therefore 2 in
        // one check and 1 in another.
        EXPECT_EQ(GameData::Instance()->CurLevelIndex(), 2) << "Continue goes on to level 2";
        EXPECT_EQ(GameData::Instance()->Coin(), 220) << "the map's coin pile pays 10 x 2 coins";
        EXPECT_EQ(MarkedLevel(), 2) << "the balloon has flown on to level 2";
        EXPECT_EQ(GameData::Instance()->Life(), 5) << "the opening story's start spends no life";
    }
    {
        // Nothing is played in this run, so the values below were read back from the folder.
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
    // The winning script is reused with two edits. Everything before the level is cut; the search
    // includes "expect-state Playing" because "wait 3.5" alone would stop at the earlier wait,
    // before the story's Play. Then the 14 characters of "Panel/Continue" are swapped for the
    // button a repeated win shows.
    std::string replayScript = WinLevelOne();
    replayScript.replace(0, replayScript.find("wait 3.5\nexpect-state Playing"), "");
    // Won before: the claimed mark and its own continue.
    replayScript.replace(replayScript.find("Panel/Continue"), 14, "Panel/ContinueClaimed");
    // The third argument opens level 1 directly, which is why the script can start by expecting
    // Playing with no press on the map.
    GameStart replay(dir, replayScript, 1);
    replay.Play(60);
    EXPECT_EQ(replay.player->failure(), "");
    EXPECT_EQ(SolvedEvents(), 1) << "a second win of level 1 reports nothing";
}

TEST_F(GameRoad, AnUnreadableRecordIsKeptAsideAndThePlayerIsTold) {
    {
        // The settings file written here is well formed; it is the record inside it that breaks
        // off. The next test damages the file itself.
        SettingsStore damaged(dir / "settings.json");
        damaged.SetString("GameData", "{\"Coin\": 12");
        ASSERT_TRUE(damaged.Save());
    }
    GameStart run(dir, "wait 3\npress Popup/NoticePopup/Panel/OK\nwait 0.5\n");
    run.Play(10);
    EXPECT_EQ(run.player->failure(), "");
    // The broken text must survive exactly as it was, under its own key, since the new game takes
    // over the "GameData" key.
    EXPECT_EQ(run.settings.GetString("GameData_unreadable"), "{\"Coin\": 12");
    EXPECT_EQ(GameData::Instance()->Coin(), 200) << "a new game, with the new player's gifts";
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UINoticePopup)) << "OK closes the notice";
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)) << "then the map";
}

TEST_F(GameRoad, AnUnreadableSettingsFileIsKeptAsideAndThePlayerIsTold) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game opens the file.
    std::ofstream(dir / "settings.json") << "{\"GameData\": ";
    GameStart run(dir, "wait 3\nexpect-state Map\n");
    run.Play(10);
    EXPECT_EQ(run.player->failure(), "");
    // An assertion, because the next line dereferences the optional path.
    ASSERT_TRUE(run.settings.loadProblem().keptAs);
    EXPECT_TRUE(fs::exists(*run.settings.loadProblem().keptAs)) << "the damaged file is kept, not deleted";
    // The script presses no OK, so the notice is still up at the end of the run.
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UINoticePopup));
}

TEST_F(GameRoad, AMissingOrMisshapenSaveFallsBackOnItsLastGoodCopyAndThePlayerIsTold) {
    // The notice is matched as a part of the shown text. The two "kept aside as" cases stop there
    // and leave out the name that follows.
    const struct {
        const char* name;
        const char* settings;  // nullptr: settings.json is gone
        const char* notice;
    } cases[] = {
        {"the file gone", nullptr, "Your saved game was missing | Its last good copy was found and loaded."},
        {"the record as a number", R"({"GameData": 42})", "Your saved game could not be read | It was kept aside as"},
        {"no levels in the record", R"({"GameData": "{\"Coin\": 9, \"Levels\": []}"})",
         "Your saved game could not be read | It was kept aside as"},
    };
    // Played once; each case starts from a copy.
    const int coins = PlayTwice();
    // A sibling of the data folder and not a child, because the data folder is wiped at the start
    // of each case.
    const fs::path played = fs::path(dir.string() + "-played");
    fs::remove_all(played);
    // Without options fs::copy takes the files directly in the folder and leaves out subfolders.
    fs::copy(dir, played);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has loaded, and may have rewritten, the folder, so it is rebuilt from
        // the played copy before this case's damage is done.
        fs::remove_all(dir);
        fs::copy(played, dir);
        if (c.settings)
            std::ofstream(dir / "settings.json") << c.settings;
        else
            fs::remove(dir / "settings.json");
        GameStart run(dir, "wait 3\n");
        run.Play(4);
        // Compared with the coins read from the copy itself, so the check holds whatever the
        // earlier starts added up to.
        EXPECT_EQ(GameData::Instance()->Coin(), coins) << "the last good copy, not a new game";
        EXPECT_TRUE(GameData::Instance()->IsCompleted(0)) << "the level won before is still won";
        EXPECT_TRUE(run.settings.loadProblem().restoredFromBackup);
        EXPECT_NE(Notice().find(c.notice), std::string::npos) << Notice();
        // With the file gone there was nothing to put aside, so this part applies to the two
        // damaged files.
        if (c.settings) {
            ASSERT_TRUE(run.settings.loadProblem().keptAs);
            std::ifstream kept(*run.settings.loadProblem().keptAs);
            // The empty braces make the end-of-stream iterator, so the whole kept file is
            // compared, byte for byte.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.settings) << "kept aside unchanged";
        }
    }
    // The fixture's destructor removes its own folder and knows nothing of this sibling.
    fs::remove_all(played);
}

TEST_F(GameRoad, AReadOnlyDataFolderPlaysAndSaysOnceThatProgressCannotBeSaved) {
    // The returned coins are not needed; what counts is the folder with a win in it.
    PlayTwice();
    const fs::path copy = fs::path(dir.string() + "-played");
    fs::remove_all(copy);
    fs::copy(dir, copy);
    // The first callback fills the place it is given from the copy, and the second plays with the
    // folder held read-only. An empty result means the mount could not be made, which is kept
    // apart from a check that ran and gave false.
    const std::optional<bool> held = test::OnReadOnlyMount(
        dir, [&](const fs::path& at) { fs::copy(copy, at, fs::copy_options::recursive); },
        [&] {
            // Set up before the game, so that a warning logged during the start is counted too.
            LogCapture log;
            GameStart run(dir, "wait 3\n");
            run.Play(4);
            const int coins = GameData::Instance()->Coin();
            // Changes the record after the start has been seen, then plays on, so there is a
            // second reason to save. The log must still hold one warning or error in all.
            GameData::Instance()->AddCoin(5);
            run.Play(3);
            const std::string notice = Notice();
            const bool told = notice == "Progress cannot be saved | You can play on, but the data folder cannot be "
                                        "written (Read-only file system).";
            const bool playing = GameData::Instance()->Coin() == coins + 5 && GameData::Instance()->IsCompleted(0) &&
                                 run.levels().gameStatus() == GameState::Map;
            const bool once = log.Count(LogLevel::Warning) + log.Count(LogLevel::Error) == 1;
            // A single bool goes back to the caller, so the values behind a failure have to be
            // printed here.
            if (!told || !playing || !once)
                std::cerr << notice << "\n" << coins << " then " << GameData::Instance()->Coin() << " coins, level 1 won "
                          << GameData::Instance()->IsCompleted(0) << ", state "
                          << static_cast<int>(run.levels().gameStatus()) << "\n" << log.Text() << "\n";
            return told && playing && once;
        });
    // Before the skip, because GTEST_SKIP returns from the test and would leave the copy behind.
    fs::remove_all(copy);
    if (!held) GTEST_SKIP() << "this machine allows no read-only mount";
    EXPECT_TRUE(*held);
}

// A level that cannot be read, met by a new player: its file gone or refused, or no level list at
// all (--assets pointing nowhere). Play at the end of the opening story or on the level's start
// card spends no life and leaves the current level as it was; the notice card says so over the map.
TEST_F(GameRoad, ALevelThatCannotBeReadCostsNothingAndThePlayerIsToldOnTheMap) {
    struct Case {
        const char* what;
        // Gets the case's own levels folder, after it has been filled with links to the shipped
        // files.
        std::function<void(const fs::path&)> spoil;
        // Tells whether the map still has a level button to press; without one the script ends
        // after the story.
        bool listed;
    };
    const Case cases[] = {
        {"its file missing", [](const fs::path& levels) { fs::remove(levels / "level_001.json"); }, true},
        {"its file refused",
         [](const fs::path& levels) {
             // The entry is a link to the shipped level. Opening it for writing would follow the
             // link and overwrite the real file, so the link is removed first and a plain file
             // takes its place.
             fs::remove(levels / "level_001.json");
             std::ofstream(levels / "level_001.json") << "{\"tiles\": 3}";
         },
         true},
        {"no level list", [](const fs::path& levels) { fs::remove_all(levels); }, false},
    };
    // The story's Play is followed by expect-state Map and not Playing: the refused start has to
    // leave the player where they were.
    const std::string storyPlay = "wait 3\nexpect-state Map\npress Popup/OpeningStory/Skip\nwait 3.5\n"
                                  "press Popup/OpeningStory/Panel/Play\nwait 1\nexpect-state Map\n";
    // With a list the map has the level's button: the notice put away, its start card's Play.
    const std::string cardPlay = "press Popup/NoticePopup/Panel/OK\nwait 0.5\n"
                                 "press Menu/MainMenu/Map/Viewport/Content/Zone 0/Level 1\nwait 0.5\n"
                                 "press Popup/StartPopup/Panel/Play\nwait 1\nexpect-state Map\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Levels and data are separate for each case, so each one meets a new player with the
        // opening story still to come.
        const fs::path levels = dir / c.what / "levels";
        const fs::path data = dir / c.what / "data";
        fs::create_directories(levels);
        fs::create_directories(data);
        // Links save copying the levels and let a case remove an entry without touching the file
        // behind it.
        for (const fs::directory_entry& file : fs::directory_iterator(kLevels))
            fs::create_symlink(file.path(), levels / file.path().filename());
        c.spoil(levels);

        LogCapture log;
        GameStart run(data, storyPlay + (c.listed ? cardPlay : ""), {}, {}, levels);
        run.Play(15);
        ASSERT_TRUE(run.player->finished());
        EXPECT_EQ(run.player->failure(), "");
        // In the listed cases this is the second notice: the script put the first away with OK
        // before trying the start card.
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UINoticePopup));
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIStartPopup)) << "the card makes way for it";
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)) << "the map stays";
        EXPECT_EQ(GameData::Instance()->Life(), 5);
        EXPECT_EQ(GameData::Instance()->CurLevelIndex(), 0) << "as a new save has it";
        // Position 1 is right after the opening brace, so Life must be the record's first field
        // and hold 5. This looks at the stored text, where the check above looked at the running
        // game.
        EXPECT_EQ(run.settings.GetString("GameData").find("\"Life\":5,"), 1u) << run.settings.GetString("GameData");
        EXPECT_TRUE(log.Contains("level 1 cannot be started")) << log.Text();
    }
}

TEST_F(GameRoad, AFailingLineStopsTheScriptAndNamesIt) {
    GameStart run(dir, "wait 3\nexpect-state Win\nwait 1\n");
    run.Play(10);
    ASSERT_TRUE(run.player->finished());
    EXPECT_EQ(run.player->failure(), "road.txt:2: expect-state Win: the state is Map");
    EXPECT_TRUE(run.world.QuitRequested());
}

TEST_F(GameRoad, PressingWhatIsNotOnScreenFails) {
    // The win popup's button belongs to a level that has been won, and this run is still on the
    // map.
    GameStart run(dir, "wait 3\npress Menu/WinPopup/Panel/Continue\n");
    run.Play(10);
    EXPECT_EQ(run.player->failure(), "road.txt:2: press Menu/WinPopup/Panel/Continue: 'Menu/WinPopup/Panel/Continue' "
                                     "is not on screen");
}

// Back on the map after level 1, the back key asks "Quit game?" and again closes the question; a
// drag down the screen then scrolls the map up, and it is still up there once the glide has ended.
TEST_F(GameRoad, ScriptsPressTheBackKeyAndDragTheMap) {
    // The drag goes from 0.3 to 0.8 of the window's height in 0.4 seconds, and y grows downwards.
    // The wait of 1.5 after it lets the glide end before the position is read.
    GameStart run(dir, WinLevelOne() + "back\nwait 0.5\npress Popup/GlobalGameQuitPopup/Panel/Close\nwait 0.5\n"
                                       "drag 0.5,0.3 0.5,0.8 0.4\nwait 1.5\nexpect-state Map\n");
    run.Play(30);
    EXPECT_EQ(run.player->failure(), "");
    ASSERT_TRUE(StoryMenu::Instance);
    // The position is 0 at the bottom of the map, so anything clearly above 0 means it moved; the
    // small margin absorbs rounding.
    EXPECT_GT(StoryMenu::Instance->Scroll->verticalNormalizedPosition(), 0.001f) << "the map scrolled up";
}

TEST(ScriptParsing, ReadsEveryCommandAndNamesTheFirstBadLine) {
    const ParsedScript good = ParseScript("# a comment\n\nwait 1.5\ntap tile_3\npress Menu/WinPopup/Panel/Continue\n"
                                          "expect-state OutOfSpace\nscreenshot shot.png\nresize 720x960\nback\n"
                                          "drag 0.5,0.25 0.5,1 0.75\n");
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.commands.size(), 8u);
    EXPECT_EQ(good.commands[0].seconds, 1.5);
    EXPECT_EQ(good.commands[0].line, 3);
    EXPECT_EQ(good.commands[1].argument, "tile_3");
    EXPECT_EQ(good.commands[3].state, GameState::OutOfSpace);
    EXPECT_EQ(good.commands[4].argument, "shot.png");
    EXPECT_EQ(good.commands[5].size, (WindowSize{720, 960}));
    EXPECT_EQ(good.commands[6].kind, ScriptCommand::Kind::Back);
    EXPECT_EQ(good.commands[7].from, (Vec2{0.5f, 0.25f}));
    // The far edge, exactly 1, is still accepted; the bad drags below include 1.2.
    EXPECT_EQ(good.commands[7].to, (Vec2{0.5f, 1}));
    EXPECT_EQ(good.commands[7].seconds, 0.75);
    // A drag takes as long as its own seconds, so they add to the wait: 1.5 + 0.75 = 2.25.
    EXPECT_EQ(ScriptPlayer::TotalWait(good.commands), 1.5 + 0.75);

    struct Bad {
        const char* text;
        const char* error;
    };
    const Bad cases[] = {
        {"jump 3", "1: 'jump 3': unknown command 'jump' (wait, tap, press, open, expect-state, screenshot, resize, "
                   "wait-lesson, back, drag, play-level, expect-shown)"},
        {"back now", "1: 'back now': back takes no argument"},
        {"wait\n", "1: 'wait': wait needs a number of seconds from 0 to 3600"},
        {"wait -1", "1: 'wait -1': wait needs a number of seconds from 0 to 3600"},
        {"wait 1e9", "1: 'wait 1e9': wait needs a number of seconds from 0 to 3600"},
        {"wait 2s", "1: 'wait 2s': wait needs a number of seconds from 0 to 3600"},
        {"wait 1\ntap", "2: 'tap': tap needs an argument"},
        {"expect-state Winning", "1: 'expect-state Winning': no game state is called 'Winning'"},
        {"resize 720", "1: 'resize 720': resize needs WIDTHxHEIGHT, each side from 120 to 8192"},
        {"resize 720x10", "1: 'resize 720x10': resize needs WIDTHxHEIGHT, each side from 120 to 8192"},
    };
    const char* kDragNeeds = "': drag needs FROM TO SECONDS, FROM and TO as X,Y from 0 to 1 (fractions of the window), "
                             "SECONDS from 0 to 3600";
    // In order: no seconds, a point without a comma, a fraction above 1, negative seconds, one
    // argument too many, and letters for numbers. They share one message.
    for (const char* drag : {"drag 0.5,0.2 0.5,0.8", "drag 0.5 0.5,0.8 1", "drag 0.5,1.2 0.5,0.8 1",
                             "drag 0.5,0.2 0.5,0.8 -1", "drag 0.5,0.2 0.5,0.8 1 2", "drag a,b 0.5,0.8 1"}) {
        const ParsedScript parsed = ParseScript(drag);
        EXPECT_EQ(parsed.error, "1: '" + std::string(drag) + kDragNeeds);
        EXPECT_TRUE(parsed.commands.empty()) << drag;
    }
    for (const Bad& c : cases) {
        const ParsedScript parsed = ParseScript(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // A bad line throws away the good ones before it as well: in "wait 1\ntap" the valid wait
        // is not returned, so half a script can't be played.
        EXPECT_TRUE(parsed.commands.empty()) << c.text;
    }
}

TEST(ScriptParsing, AScriptIsCheckedForTheRunAndItsFramesCountedIn64Bits) {
    std::string longWaits;
    for (int i = 0; i < 10000; ++i) longWaits += "wait 3600\n";
    const ParsedScript parsed = ParseScript(longWaits);
    ASSERT_EQ(parsed.error, "");
    // The sum is (36,000,000 + 600) x 60 = 2,160,036,000 frames, just above the 2,147,483,647 a
    // signed 32-bit int can hold. The LL keeps the expected value itself from overflowing.
    EXPECT_EQ(ScriptPlayer::HeadlessFrames(parsed.commands), (10000LL * 3600 + 600) * 60);
    // An empty script still gets the 600 seconds of margin, at 60 frames a second.
    EXPECT_EQ(ScriptPlayer::HeadlessFrames({}), 600 * 60);

    // The script parses without error, because whether a screenshot is possible depends on the
    // run. CheckForRun decides that from its second argument, which says whether there is a
    // window.
    const ParsedScript shot = ParseScript("wait 1\nscreenshot a.png\n");
    EXPECT_EQ(ScriptPlayer::CheckForRun(shot.commands, false),
              "2: 'screenshot a.png': a screenshot needs the window (run without --headless)");
    EXPECT_EQ(ScriptPlayer::CheckForRun(shot.commands, true), "");
}

}  // namespace
}  // namespace tt
