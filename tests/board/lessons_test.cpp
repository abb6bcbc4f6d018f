// The lessons on their levels, on the board's part of the scene with the game's own lesson overlay.
// Every case starts from a new player's record: the lessons are reached by the level being played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/levels.hpp"
#include "board/tile.hpp"
#include "board/tutorial_items.hpp"
#include "board/tutorial_manager.hpp"
#include "common/stored_keys.hpp"
#include "content/lesson_overlay.hpp"
#include "content/ui_root.hpp"
#include "flow/board_control.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/ui/button.hpp"
#include "support/board_fixture.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::Face;
using test::kW;
using test::TileSpec;

// The board fixture with a UI to put the lesson overlay in and a new player's record, on level
// `levelNumber`.
struct LessonBoard {
    // Owns the world in which data's component is created, so the data pointer below is good only
    // while this fixture lives.
    BoardFixture f;
    GameData* data = nullptr;

    // Registers the UI root and the overlay before the canvas manager is asked anything; the
    // answer of IsPopupShown is not used. A test then builds its board, adds steps if the lesson
    // has them, and runs the lesson check, in that order.
    explicit LessonBoard(int levelNumber) {
        RegisterUIRoot();
        RegisterLessonOverlay();
        CanvasManager::IsPopupShown();
        data = &f.world.CreateObject("GameData").AddComponent<GameData>();
        data->Data.CurLevel = levelNumber;
        // CurLevel counts from 1 and levelNum from 0, so level 16 is set as 16 and 15. The two
        // must name the same level.
        f.levelManager->levelNum = levelNumber - 1;
    }
    // The board's lesson steps, as a lesson level's file gives them.
    void Steps(const std::vector<std::vector<std::string>>& steps, const std::vector<std::string>& others) {
        // The steps hold references to built tiles, looked up by name, so the board must be built
        // before this call and the lesson check must come after it. Steps keep the order in which
        // they are given.
        auto& items = f.level->gameObject().AddComponent<TutorialItems>();
        for (const auto& step : steps) {
            TutorialItemList list;
            for (const std::string& name : step) list.tutorialItems.push_back(&f.tile(name));
            items.tutorialSteps.push_back(list);
        }
        for (const std::string& name : others) items.tilesOtherThenTutorial.push_back(&f.tile(name));
    }
    // Gives null both when no overlay exists and when one exists but its lesson is not shown. A
    // test that needs the overlay itself gone asks TutorialManager::Current() instead.
    static InGameTutorial1* Lesson() {
        const TutorialManager* manager = TutorialManager::Current();
        InGameTutorial1* lesson = manager ? manager->inGameTutorial1.Get() : nullptr;
        return lesson && lesson->_isShow ? lesson : nullptr;
    }
    // Looks at the tap collider alone, not at covering tiles or isClickable, since a lesson's hold
    // shows in the collider. A tile without a collider counts as taking no taps.
    bool TakesTaps(const std::string& name) const {
        const Collider2D* collider = f.tile(name).TapCollider();
        return collider && collider->enabled();
    }
    // Reads the player's record, not the overlay, so it can still be asked after the overlay has
    // gone.
    bool Done(TutorialState state) const { return data->IsDoneTutorialState(state); }
};

TEST(Lessons, ATileLessonTakesOnlyItsStepUntilTheFirstRemovalOfItsTiles) {
    // Level 1 teaches the take; 21 and 31, the first build and magic story levels, teach their
    // tiles the same way (here on a small board of those tiles).
    struct Case {
        int level;
        TileType kind;
        TutorialState lesson;
        const char* key;
    };
    for (const Case c : {Case{1, TileType::normal, TutorialState::Level1, ""},
                         Case{21, TileType::formation, TutorialState::Level21, "BuiltTileUnlock"},
                         Case{31, TileType::special_magic, TutorialState::Level31, "MagicTileUnlock"}}) {
        // A fresh board and record for each case, so a lesson finished in one case does not count
        // as done in the next.
        LessonBoard b(c.level);
        // Six tiles in one row at multiples of kW. The S tiles share face 2, so the third of them
        // taken makes the first removal; the B tiles stand outside the lesson.
        b.f.Build({{"S1", 0, 0, 0, c.kind, Face(2)}, {"S2", kW, 0, 0, c.kind, Face(2)}, {"S3", 2 * kW, 0, 0, c.kind, Face(2)},
                   {"B", 3 * kW, 0}, {"B2", 4 * kW, 0}, {"B3", 5 * kW, 0}});
        b.Steps({{"S1", "S2", "S3"}}, {"B", "B2", "B3"});
        TutorialManager::CheckInGameTutorial(0);
        b.f.Frames(2);
        ASSERT_TRUE(LessonBoard::Lesson()) << c.level;
        if (*c.key) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << c.level << ": the tile's key, stored by the check";
        }
        EXPECT_EQ(b.f.tile("S1").TileFaceView->sortingLayerName, "Tutorial") << "lifted above the shade";
        EXPECT_FALSE(b.TakesTaps("B")) << c.level << ": a tile outside the lesson waits";
        b.f.TapAndSettle("S1");
        b.f.TapAndSettle("S2");
        // Two tiles of face 2 now wait in the tray. A lesson that ended on taps instead of on a
        // removal would fail here.
        EXPECT_FALSE(b.Done(c.lesson)) << c.level << ": two of the three taken, nothing removed yet";
        EXPECT_FALSE(b.TakesTaps("B")) << c.level << ": still held while the step's tiles wait in the tray";
        b.f.TapAndSettle("S3");
        EXPECT_TRUE(b.Done(c.lesson)) << c.level;
        EXPECT_FALSE(TutorialManager::Current()) << c.level << ": the overlay goes with the lesson";
        EXPECT_TRUE(b.TakesTaps("B")) << c.level << ": every tile takes taps again";
        // The level number is unchanged, so the finished state in the record is what keeps the
        // lesson from showing a second time.
        TutorialManager::CheckInGameTutorial(0);
        b.f.Frames(2);
        EXPECT_FALSE(LessonBoard::Lesson()) << c.level << ": a lesson shows once";
    }
}

TEST(Lessons, HalfTilesEndTheirLessonWhenTheyJoin) {
    LessonBoard b(16);
    // The two halves stand for one whole tile, which with A and A2 makes three of face 3. The
    // lesson must end at the join, long before that triple is complete.
    b.f.Build({{"h1", 0, 0, 0, TileType::half, Face(3)}, {"h2", kW, 0, 0, TileType::half, Face(3)},
               {"A", 2 * kW, 0, 0, TileType::normal, Face(3)}, {"A2", 3 * kW, 0, 0, TileType::normal, Face(3)}});
    b.Steps({{"h1", "h2"}}, {"A", "A2"});
    TutorialManager::CheckInGameTutorial(0);
    b.f.Frames(2);
    ASSERT_TRUE(LessonBoard::Lesson());
    b.f.TapAndSettle("h1");
    EXPECT_FALSE(b.Done(TutorialState::level16));
    b.f.TapAndSettle("h2");
    EXPECT_TRUE(b.Done(TutorialState::level16)) << "the join removes a half: the step is past";
    EXPECT_TRUE(b.TakesTaps("A"));
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kHalfTileUnlock), 1);
}

TEST(Lessons, ANoticeHoldsEveryTapUntilItsCloseButton) {
    LessonBoard b(9);
    b.f.BuildRow("AAAB");
    // No steps are given to this board: the notice names no tiles and holds the whole board
    // instead of leaving some tiles open.
    TutorialManager::CheckInGameTutorial(0);
    b.f.Frames(2);
    InGameTutorial1* lesson = LessonBoard::Lesson();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kBubbleTileUnlock), 1);
    // Stops the test here if the button is missing or hidden, because it is dereferenced further
    // down to close the notice.
    ASSERT_TRUE(lesson->close && lesson->close->activeInHierarchy());
    b.f.Tap("A");
    b.f.Settle();
    EXPECT_TRUE(b.f.OnBoard("A")) << "the board takes no tap under a notice";
    // A popup over the level (the pause) closes and gives the board its taps back: not under a notice.
    BoardControl::instance->SetTapAreasEnabled(false);
    // Turning the tap areas off and on again is the pair of calls a closing popup makes. The
    // notice's hold has to outlast the second call, or a pause would let the player tap past it.
    BoardControl::instance->SetTapAreasEnabled(true);
    EXPECT_FALSE(b.TakesTaps("A")) << "a popup closing does not end the notice's hold";
    // Calls the button's click handler directly, so the test does not depend on where the button
    // lies on the screen.
    lesson->close->GetComponent<Button>()->OnPointerClick();
    b.f.Frames(2);
    EXPECT_TRUE(b.Done(TutorialState::level9));
    b.f.TapAndSettle("A");
    EXPECT_FALSE(b.f.OnBoard("A")) << "closed: the board plays on";
}

TEST(Lessons, ALessonCutShortByQuittingShowsAgainButItsKeyStays) {
    {
        LessonBoard b(9);
        b.f.BuildRow("AAAB");
        TutorialManager::CheckInGameTutorial(0);
        b.f.Frames(2);
        ASSERT_TRUE(LessonBoard::Lesson());
        // Takes the level down while the notice is still open. The lesson state is written when
        // the lesson ends, so it stays unset, while the tile's key was stored by the check and
        // survives.
        b.f.gm->ReloadAllData();
        b.f.Frames(2);
        EXPECT_FALSE(TutorialManager::Current()) << "the overlay goes with the level";
        EXPECT_FALSE(b.Done(TutorialState::level9));
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kBubbleTileUnlock), 1);
        // The same record, still on level 9, is asked again with no new row built in between.
        TutorialManager::CheckInGameTutorial(0);
        b.f.Frames(2);
        EXPECT_TRUE(LessonBoard::Lesson()) << "shown again next time";
    }
}

TEST(Lessons, ALessonWithoutItsDataIsSkippedAndTheLevelPlaysOn) {
    // Level 16 with no steps on its board, and level 14 with no shuffle button to point at.
    struct Case {
        int level;
        TutorialState lesson;
        const char* key;
    };
    // The key and the lesson state part ways here: the check stores the key even though the lesson
    // cannot be shown, and the state stays open because nobody has been through the lesson.
    for (const Case c : {Case{16, TutorialState::level16, "HalfTileUnlock"},
                         Case{14, TutorialState::BoosterShuffle, "ShuffleUnlock"}}) {
        LessonBoard b(c.level);
        b.f.BuildRow("AAAB");
        TutorialManager::CheckInGameTutorial(0);
        b.f.Frames(2);
        EXPECT_FALSE(TutorialManager::Current()) << c.level;
        EXPECT_FALSE(b.Done(c.lesson)) << c.level;
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << c.level << ": the tile is met, the booster's button responds";
        // BuildRow names repeated letters A, A2, A3. If the skipped lesson had left a hold on the
        // board, these taps would do nothing and A3 would still be there at the end.
        b.f.TapAndSettle("A");
        b.f.TapAndSettle("A2");
        b.f.TapAndSettle("A3");
        EXPECT_FALSE(b.f.OnBoard("A3")) << c.level << ": the level plays as ever";
    }
}

}  // namespace
}  // namespace tt
