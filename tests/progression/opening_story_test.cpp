// The opening story of a first start: its lines type, hold and fade on time, the thinking dots
// cycle, Skip stops the chain and flies the tiles once, Play starts level 1, and a second start of
// the same data folder tells no story.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "flow/crossscene_data.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/pop_up_animation.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/intro/fade_in_out.hpp"
#include "progression/intro/tile_flying_animation.hpp"
#include "support/game_start.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using testing_support::GameStart;

// StepUntil counts this much for each step of the backend, so its times are right only while one
// step is a sixtieth of a second; the tolerances below are multiples of it.
constexpr double kFrame = 1.0 / 60;

class OpeningStory : public ::testing::Test {
protected:
    // The process id keeps test runs going on side by side out of each other's folder. Anything
    // already there is removed first, because progress left by an earlier run would make the start
    // a second one, and that tells no story.
    OpeningStory() {
        dir = fs::temp_directory_path() / ("tiletrail-opening-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~OpeningStory() override { fs::remove_all(dir); }

    // Dereferenced unchecked, so a test has to run the game until the story is up before calling
    // it.
    static FadeInOut& Story() { return *FadeInOut::Instance; }
    // Steps a frame at a time until `done` holds; the seconds it took, or -1 past `limit`.
    static double StepUntil(GameStart& run, const std::function<bool()>& done, double limit = 90) {
        // The condition is tested before each step, so one that already holds gives 0 and no frame
        // passes. Callers compare with 0 to catch the -1 of a timeout.
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return t;
            run.backend.Step();
        }
        return -1;
    }
    // Every piece of the scene the skip hides.
    static std::vector<const GameObject*> SceneParts(const FadeInOut& story) {
        return {&story.mapImage->gameObject(),         &story.rabbitObject->gameObject(),
                &story.tigerObject->gameObject(),      &story.TigerSmall->gameObject(),
                &story.RabbitSmall->gameObject(),      &story.Plane->gameObject(),
                &story.rabbitTalkBox->gameObject(),    &story.tigerTalkBox->gameObject(),
                &story.rabbitSmallDotDotChat->gameObject(), &story.tigerSmallDotDotChat->gameObject(),
                &story.rabbitScreenQuestionMark->gameObject(), &story.rabbitScreenExclamationMark->gameObject(),
                &story.SkipIntroButton->gameObject()};
    }

    // Outlives each GameStart made in a test body, so the folder is removed after the game has
    // shut down, and two starts in one test can share it.
    fs::path dir;
};

TEST(OpeningStoryLine, TypesAtItsSpeedInLettersNotBytes) {
    EXPECT_FLOAT_EQ(FadeInOut::TypingTime(std::string(30, 'a'), 20), 1.5f) << "30 characters at 20 a second";
    // Seven characters at 7 a second make one second. The ellipsis and the exclamation mark take
    // three bytes each in UTF-8, so counting bytes would give 11 / 7, about 1.57.
    EXPECT_FLOAT_EQ(FadeInOut::TypingTime("Grrr… ❗", 7), 1.0f) << "a letter of several bytes counts once";
    // A speed of 0 gives no typing time instead of a division by zero.
    EXPECT_FLOAT_EQ(FadeInOut::TypingTime("abc", 0), 0.0f);
}

TEST_F(OpeningStory, ALineTypesOverItsTimeHoldsASecondAndFadesInHalfASecond) {
    GameStart run(dir);
    run.Play(3);
    ASSERT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory));
    FadeInOut& story = Story();
    Text& said = *story.rabbitTalkBoxText;
    const std::string line = story.rabbitTexts[0];
    // Worked out from the line and speed the scene really has, so a change of wording does not
    // break the test.
    const double typing = FadeInOut::TypingTime(line, story.typeSpeed);

    // Waiting for the first letter sets the starting point. Each later StepUntil goes on from the
    // frame where the previous one stopped, so the three times are the line's typing, hold and
    // fade in a row.
    ASSERT_GE(StepUntil(run, [&] { return !said.text.empty(); }), 0) << "the rabbit speaks first";
    const double typed = StepUntil(run, [&] { return said.text == line; });
    EXPECT_NEAR(typed, typing, 3 * kFrame);
    const double held = StepUntil(run, [&] { return said.color.a < 1; });
    EXPECT_NEAR(held, 1.0, 3 * kFrame);
    const double faded = StepUntil(run, [&] { return said.color.a <= 0; });
    EXPECT_NEAR(faded, 0.5, 3 * kFrame);
}

TEST_F(OpeningStory, TheThinkingDotsCycleEveryHalfSecond) {
    GameStart run(dir);
    run.Play(3);
    Text& dots = *Story().rabbitSmallDotDotChatText;
    // Joins the cycle at one dot, wherever it stood after the start, so that the first change
    // measured below is a full half second.
    ASSERT_GE(StepUntil(run, [&] { return dots.text == "."; }), 0);
    for (const char* next : {"..", "...", "", "."}) {
        // Copied, because the label's own text changes while the wait runs.
        const std::string now = dots.text;
        EXPECT_NEAR(StepUntil(run, [&] { return dots.text != now; }), 0.5, 2 * kFrame) << "after '" << now << "'";
        EXPECT_EQ(dots.text, next);
    }
}

TEST_F(OpeningStory, SkipHidesTheSceneStopsTheChainAndFliesTheTilesOnceThenPlayAppears) {
    GameStart run(dir);
    run.Play(3);
    FadeInOut& story = Story();
    // Skipped while the tiger speaks, with lines still to come.
    ASSERT_GE(StepUntil(run, [&] { return !story.tigerTalkBoxText->text.empty(); }), 0);
    // No frame is stepped between this click and the checks up to the panel's alpha, so the
    // hiding, the stop and the start of the flight all have to happen within the click itself.
    story.SkipIntroButton->onClick.Invoke();
    for (const GameObject* part : SceneParts(story)) EXPECT_FALSE(part->activeSelf()) << part->name;
    EXPECT_TRUE(story.RunAndFly->gameObject().activeSelf()) << "the rabbit has flown";
    EXPECT_FALSE(story.Playing());
    ASSERT_TRUE(story.tileFlight->HasStarted());

    // Copies of what both were saying at the skip. A chain still running would change them during
    // the minute stepped below.
    const std::string rabbitSays = story.rabbitTalkBoxText->text, tigerSays = story.tigerTalkBoxText->text;
    CanvasGroup& panel = *story.panel->canvasGroup;
    EXPECT_EQ(panel.alpha, 0) << "no Play before the tiles have flown";
    run.Play(3.5);
    EXPECT_EQ(panel.alpha, 1) << "the panel with Play comes in after the flight";
    // The rest of the story would take far longer; none of it runs behind the tiles.
    const Transform& firstTile = *story.tileFlight->tiles.front().tileObject;
    for (int second = 0; second < 60; ++second) {
        run.Play(1);
        // A second flight would show as a change in the tile's scale. Looking once every second
        // names the moment in the failure message, and the assertion stops at the first one.
        ASSERT_FLOAT_EQ(firstTile.localScale().x, 1) << "the tiles fly once; second " << second;
    }
    EXPECT_EQ(story.rabbitTalkBoxText->text, rabbitSays);
    EXPECT_EQ(story.tigerTalkBoxText->text, tigerSays);
    EXPECT_TRUE(story.playButton->gameObject().activeInHierarchy());
}

TEST_F(OpeningStory, TheWholeStoryEndsOnThePlayPanelAndPlayStartsLevelOne) {
    GameStart run(dir);
    run.Play(3);
    FadeInOut& story = Story();
    const double told = StepUntil(run, [&] { return story.tileFlight->HasStarted(); });
    // Also fails when the flight never starts, since StepUntil then gives -1.
    ASSERT_GT(told, 20) << "every step of the chain played";
    EXPECT_EQ(story.tigerTalkBoxText->text, story.tigerTexts[4]) << "the tiger has the last word";
    run.Play(3.5);
    ASSERT_EQ(story.panel->canvasGroup->alpha, 1);

    // A value Play must overwrite: if it left the selection alone, 7 would still be there instead
    // of 1.
    CrosssceneData::CurrentSelectedLevel = 7;
    story.playButton->onClick.Invoke();
    run.Play(0.5);
    EXPECT_EQ(run.levels().gameStatus(), GameState::Playing);
    EXPECT_EQ(run.levels().levelNum, 0);
    EXPECT_EQ(CrosssceneData::CurrentSelectedLevel, 1);
    EXPECT_EQ(GameData::Instance()->CurLevelIndex(), 1);
    EXPECT_EQ(GameData::Instance()->Life(), 5) << "no life spent";
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory));
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain));
}

TEST_F(OpeningStory, TheBackKeySkipsThenPutsTheStoryAwayToTheMap) {
    GameStart run(dir);
    run.Play(4);
    FadeInOut& story = Story();
    ASSERT_TRUE(story.Playing());
    // The same call does two things, depending on whether the story is still playing: the first
    // skips to the tiles, the second closes the story. No frame passes in between, so closing does
    // not wait for the flight to end.
    story.HandleSafeChoice();
    EXPECT_TRUE(story.tileFlight->HasStarted());
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory));
    story.HandleSafeChoice();
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory));
    EXPECT_EQ(run.levels().gameStatus(), GameState::Map);
}

TEST_F(OpeningStory, IsToldOnTheFirstStartOnly) {
    {
        // The inner scope ends the first game before the second one begins, so the second start
        // reads the folder as a finished run left it.
        GameStart first(dir);
        first.Play(3);
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory));
    }
    GameStart again(dir);
    again.Play(3);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::OpeningStory));
    // The other story screen must stay away too; the second start goes directly to the map.
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::Story));
    EXPECT_EQ(again.levels().gameStatus(), GameState::Map);
}

}  // namespace
}  // namespace tt
