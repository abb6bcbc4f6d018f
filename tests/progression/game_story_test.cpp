// The story page, opened from the chapter tab: its pictures stepped through, its close button, and
// its Play that starts level 1 with no start popup and no life spent while level 1 is still to be
// won; the bottom bar of an installed game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/stored_keys.hpp"
#include "flow/crossscene_data.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/temp_tap_to_skip.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "progression/map/chapter_popup.hpp"
#include "progression/menu/game_story.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "support/game_start.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using testing_support::GameStart;

// These tests run the started game from its own temporary folder and follow the story page the way
// a player reaches it, from the map's chapter tab. Clicks go straight to the buttons' listeners,
// and the run is played on for a while where screens need time to open or a level to start. What
// shows is then read from the page's objects, the canvas and the level manager's state. The later
// tests start a level from the command line and check the map's bottom bar.
class StoryPage : public ::testing::Test {
protected:
    StoryPage() {
        // The process number keeps test programs that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("tiletrail-story-" + std::to_string(::getpid()));
        // A folder left by an earlier process of the same number would bring its saved game along,
        // and the tests count on a new player.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~StoryPage() override { fs::remove_all(dir); }

    // The pictures' figures that show: one page at a time, by number.
    static int ShownPage(const GameStory& story) {
        // -1 means that no page shows and -2 that more than one does, so a match with a page
        // number also proves that it is alone.
        int shown = -1;
        for (std::size_t i = 0; i < story.pages.size(); ++i)
            if (story.pages[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // Invokes the listeners themselves, so a click takes effect even on a button that is hidden,
    // which the picture test makes use of.
    static void Click(const Ref<Button>& button) { button->onClick.Invoke(); }
    // From the map, as a player opens it: the chapter tab, then its story button.
    static GameStory& OpenFromTheChapterTab(GameStart& run) {
        // A story page that is already up goes first, so the page found at the end is the one
        // opened by this route.
        GameStart::PutStoryPageAway();
        auto& bar = *MapBottomController::Instance;
        bar.allButtons[MapBottomController::kChapterTab]->GetComponent<Button>()->onClick.Invoke();
        // The tab's screen gets half a second to open before its story button is looked up.
        run.Play(0.5);
        auto* chapters = bar.tabScreens[MapBottomController::kChapterTab]->GetComponent<ChapterPopup>();
        EXPECT_TRUE(chapters && chapters->storyButton);
        Click(chapters->storyButton);
        run.Play(0.5);
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::Story));
        return *GameStory::Instance;
    }

    // The folder of this test's game. The run is a local of the test body, so it is gone before
    // the fixture's destructor deletes the folder.
    fs::path dir;
};

TEST_F(StoryPage, PicturesStepForwardAndBackWithTheirOwnFiguresAndArrows) {
    GameStart run(dir);
    run.Play(3);
    GameStory& story = OpenFromTheChapterTab(run);
    ASSERT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)) << "the map lies under the page";
    const TempTapToSkip& skip = *story.pictures;
    const int last = static_cast<int>(skip.imgList.size()) - 1;
    // At least three pictures are needed, so that the second one has a neighbour on both sides.
    ASSERT_GE(last, 2);
    ASSERT_EQ(story.pages.size(), skip.imgList.size());
    EXPECT_EQ(ShownPage(story), 0);
    EXPECT_FALSE(story.backButton->gameObject().activeSelf()) << "nothing before the first picture";
    EXPECT_TRUE(story.nextButton->gameObject().activeSelf());

    Click(story.pictureButton);
    EXPECT_EQ(skip.currentBgNumber, 1) << "a tap on the picture goes on";
    EXPECT_EQ(ShownPage(story), 1);
    EXPECT_TRUE(story.backButton->gameObject().activeSelf());
    Click(story.backButton);
    EXPECT_EQ(ShownPage(story), 0);
    // Two clicks more than the way to the last picture takes: with three pictures, four clicks
    // from the first. The extra ones must neither run past the end nor wrap round.
    for (int i = 0; i < last + 2; ++i) Click(story.nextButton);
    EXPECT_EQ(ShownPage(story), last) << "the last picture stays";
    EXPECT_FALSE(story.nextButton->gameObject().activeSelf());
    EXPECT_TRUE(story.playButton->gameObject().activeInHierarchy()) << "level 1 is still to be won";
    Click(story.closeButton);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::Story));
    EXPECT_EQ(run.levels().gameStatus(), GameState::Map);
}

TEST_F(StoryPage, TheBackKeyStepsBackThenPutsTheStoryAwayToTheMap) {
    GameStart run(dir);
    run.Play(3);
    GameStory& story = OpenFromTheChapterTab(run);
    Click(story.nextButton);
    // The back key's handler steps back while there is an earlier picture, and closes the page
    // from the first one.
    story.HandleSafeChoice();
    EXPECT_EQ(ShownPage(story), 0);
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::Story));
    story.HandleSafeChoice();
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::Story));
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain));
    EXPECT_EQ(run.levels().gameStatus(), GameState::Map);
}

TEST_F(StoryPage, PlayStartsLevelOneAtOnceWithNoLifeSpentAndClosesThePageAndTheMap) {
    GameStart run(dir);
    run.Play(3);
    GameStory& story = OpenFromTheChapterTab(run);
    // Another level is left selected beforehand, so the 1 checked below can only come from Play.
    CrosssceneData::CurrentSelectedLevel = 7;
    Click(story.playButton);
    run.Play(0.5);
    EXPECT_EQ(run.levels().gameStatus(), GameState::Playing);
    // The level manager counts from 0, while the selected level and the record's index count from
    // 1: all three mean level 1.
    EXPECT_EQ(run.levels().levelNum, 0);
    EXPECT_EQ(CrosssceneData::CurrentSelectedLevel, 1);
    EXPECT_EQ(GameData::Instance()->CurLevelIndex(), 1);
    // Still the full five lives, so the start was free.
    EXPECT_EQ(GameData::Instance()->Life(), 5);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::Story));
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain));
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIStartPopup));
}

TEST_F(StoryPage, ALevelAskedForOnTheCommandLineStartsWithNoStoryPageOverIt) {
    // The last argument is the level asked for; the game goes into it without stopping at a story.
    GameStart run(dir, "", 4);
    run.Play(4.5);
    EXPECT_EQ(run.levels().gameStatus(), GameState::Playing);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory));
    EXPECT_EQ(run.settings.GetInt("firstTimeInstall"), 1) << "the new player's gifts all the same";
}

TEST_F(StoryPage, TheBottomBarIsOnTheMapOfAnInstalledGameOnly) {
    GameStart run(dir);
    run.Play(3);
    GameStart::PutStoryPageAway();
    ASSERT_TRUE(MapBottomController::Instance);
    GameObject& bar = MapBottomController::Instance->gameObject();
    EXPECT_TRUE(bar.activeSelf());
    struct Case {
        const char* name;
        int firstTimeInstall;
        bool shown;
    };
    // The bar is showing at first, so the mark 2 has to hide it and the mark 1 has to bring it
    // back: both cases need a real change.
    for (const Case& c : {Case{"a stored mark other than 1", 2, false}, Case{"installed", 1, true}}) {
        PlayerPrefs::SetInt(stored_keys::kFirstTimeInstall, c.firstTimeInstall);
        // The mark is written before the map state is set, because that is the moment when the bar
        // takes it up.
        LevelManager::Instance->SetGameStatus(GameState::Map);
        EXPECT_EQ(bar.activeSelf(), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace tt
