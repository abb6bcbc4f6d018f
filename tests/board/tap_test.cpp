/*
 * Drives single taps and fast series of taps on small hand-built boards and checks what they do to
 * the board list, the tray, the undo records, the move count and the game state. A test lays tiles
 * out through a new BoardFixture, taps them by name and then either lets everything settle or
 * advances the clock by fractions of a second to look at a step halfway. Many waits are measured
 * against the 0.15 s a tapped tile grows before it is taken, so changing that time shifts which
 * side of a step they fall on. Tiles placed two or three rows away often serve only to keep the
 * board from emptying, which would win the level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/gold_collector.hpp"
#include "board/level_file.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tutorial_items.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "support/board_fixture.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::Face;
using test::kH;
using test::kW;
using test::TileSpec;
using Names = std::vector<std::string>;

// Returns the name of the sprite the tile shows, or an empty string if it has none, so a tile
// without a picture fails a comparison instead of dereferencing null.
std::string Picture(const Tile& tile) { return tile.TileFaceView->sprite ? tile.TileFaceView->sprite->name : ""; }

// Runs one tap per row of the table and expects no trace of it. The scale check catches a tile
// that started to grow without being taken, and the last check makes sure an ignored tap does not
// use up the booster mode.
TEST(Taps, IgnoredTapsLeaveTheBoardAsItIs) {
    struct Case {
        const char* what;
        TileType type;
        bool covered;
        Boosters mode;
        bool clickable;
    };
    const std::vector<Case> cases = {
        {"covered", TileType::normal, true, Boosters::None, true},
        {"covered, remove-one-type mode", TileType::normal, true, Boosters::RemoveOneType, true},
        {"not clickable", TileType::normal, false, Boosters::None, false},
        {"hat mode", TileType::normal, false, Boosters::Hat, true},
        {"bubble", TileType::bubble, false, Boosters::None, true},
        {"empty", TileType::empty, false, Boosters::None, true},
        {"stone", TileType::stone, false, Boosters::None, true},
        {"frozen", TileType::frozen, false, Boosters::None, true},
        {"de-formation", TileType::deFormation, false, Boosters::None, true},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        // "other" shares Face(1) with the tapped tile, so in the remove-one-type row a tap that
        // wrongly got through the cover would clear it too and show up in the OnBoard check.
        std::vector<TileSpec> tiles = {{"t", 0, 0, 0, c.type, Face(1)}, {"other", 0, 2 * kH, 0, TileType::normal, Face(1)}};
        // Half a step right and up, one layer higher: the cover overlaps "t" without hiding it
        // completely, which is enough to block the tap.
        if (c.covered) tiles.push_back({"cover", kW / 2, kH / 2, 1, TileType::normal, Face(2)});
        f.Build(tiles);
        f.tile("t").isClickable = c.clickable;
        f.gm->selectedBoosterType = c.mode;
        f.TapAndSettle("t");
        EXPECT_TRUE(f.TrayNames().empty()) << c.what;
        EXPECT_TRUE(f.OnBoard("t") && f.OnBoard("other")) << c.what;
        EXPECT_NEAR(f.tile("t").transform().localScale().x, 1.0f, 1e-6) << c.what;
        EXPECT_EQ(f.board->moveID, 0) << c.what;
        EXPECT_EQ(f.gm->selectedBoosterType, c.mode) << c.what;
    }
}

// Hat mode makes a normal tile ignore its tap, as the table above shows; these four types are
// taken all the same and count as one move.
TEST(Taps, HalfMagicMysteryAndGoldIgnoreTheBoosterMode) {
    for (TileType type : {TileType::half, TileType::magic, TileType::question, TileType::gold}) {
        BoardFixture f;
        // "other" stays behind so that taking "t" does not empty the board.
        f.Build({{"t", 0, 0, 0, type, Face(1), GoldValue::Three}, {"other", 0, 2 * kH}});
        f.gm->selectedBoosterType = Boosters::Hat;
        f.TapAndSettle("t");
        EXPECT_FALSE(f.OnBoard("t")) << ToString(type);
        EXPECT_EQ(f.board->moveID, 1) << ToString(type);
    }
}

// A taken tile must be refused by more than its collider. Taking switches the collider off, but
// EnableTileForClickable switches it on again for tiles already in the tray, so a second tap does
// reach them.
TEST(Taps, ATrayTileIsNotTakenAgainWhenItsColliderComesBack) {
    BoardFixture f;
    f.Build({{"h", 0, 0, 0, TileType::half}, {"m", kW, 0, 0, TileType::magic}, {"x", 2 * kW, 0}});
    f.TapAndSettle("h");
    f.TapAndSettle("m");
    f.board->EnableTileForClickable();
    f.Frames(1);
    // Guards the premise: with the collider still off, the two taps below would be ignored for the
    // wrong reason and the test would prove nothing.
    ASSERT_TRUE(f.tile("h").TapCollider()->enabled());
    f.TapAndSettle("h");
    f.TapAndSettle("m");
    EXPECT_EQ(f.TrayNames(), (Names{"h", "m"}));
    EXPECT_EQ(f.board->moveID, 2);
    // One record per tile; a repeated take would also have left a second record for the same tile.
    EXPECT_EQ(f.board->UndoTileList.size(), 2u);
}

TEST(Taps, TakeWritesTheUndoRecordAndGrowsFirst) {
    BoardFixture f;
    f.Build({{"a", kW, kH, 0, TileType::normal, Face(5)}, {"b", 0, 0}});
    f.Tap("a");
    // 0.12 s falls inside the 0.15 s grow, so the tile is larger but still listed on the board.
    // The next wait brings the total to 0.18 s, just past the take.
    f.Seconds(0.12);
    EXPECT_TRUE(f.OnBoard("a")) << "taken when the 0.15 s grow ends";
    EXPECT_GT(f.tile("a").transform().localScale().x, 1.2f);
    f.Seconds(0.06);
    EXPECT_EQ(f.TrayNames(), Names{"a"});
    ASSERT_EQ(f.board->UndoTileList.size(), 1u);
    const TileProperties& record = f.board->UndoTileList[0];
    EXPECT_EQ(record.MoveIndex, 1);
    // The record holds the place on the board the tile was taken from, not its place in the tray.
    EXPECT_EQ(record.Position, (Vec3{kW, kH, 0}));
    EXPECT_EQ(record.TileSprite->name, "face_5");
    EXPECT_EQ(record.tileObject.Get(), &f.tile("a").gameObject());
    EXPECT_FALSE(f.tile("a").TapCollider()->enabled());
    EXPECT_FALSE(f.tile("a").isClickable);
    EXPECT_EQ(f.tray->lastSelectedTile.Get(), &f.tile("a"));
}

// Follows one pop on the clock. The take lands at about 0.15 s and the pop ends about 0.4 s later,
// near 0.55 s; the checks stand at 0.18, 0.51 and 0.59 s.
TEST(Taps, NeighbourBubblePopsAfterPointFourSecondsAndCanThenBeTaken) {
    BoardFixture f;
    f.Build({{"t", 0, 0, 0, TileType::normal, Face(1)}, {"bubble", kW, 0, 0, TileType::bubble, Face(2)},
             {"diagonal", kW, kH, 0, TileType::bubble, Face(2)}, {"x", 0, 3 * kH, 0, TileType::normal, Face(3)}});
    Tile& bubble = f.tile("bubble");
    ASSERT_TRUE(bubble.bubbleOfTile->activeSelf());
    EXPECT_EQ(bubble.bubbleOfTile->GetComponent<SpriteRenderer>()->sprite, f.gm->bubbleTile);
    f.Tap("bubble");
    f.Frames(12);
    EXPECT_EQ(f.board->moveID, 0) << "a bubble takes no tap";

    f.Tap("t");
    f.Seconds(0.18);
    // The type changes as soon as the neighbour is taken, while the bubble picture is still
    // shrinking; tileType alone does not tell whether the animation has ended.
    EXPECT_EQ(bubble.tileType, TileType::normal);
    // The bubble is drawn one order higher while it shrinks and returns to 0 once hidden, as
    // checked below.
    EXPECT_EQ(bubble.bubbleOfTile->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    f.Seconds(0.33);
    EXPECT_TRUE(bubble.bubbleOfTile->activeSelf()) << "still shrinking";
    EXPECT_EQ(f.world.Find("BubbleBlast1"), nullptr);
    EXPECT_EQ(f.PlayingSounds(), Names{"tapOnTile@0.1"});
    f.Seconds(0.08);
    EXPECT_EQ(f.PlayingSounds(), (Names{"tapOnTile@0.1", "bubblePop@0.1"}));
    EXPECT_FALSE(bubble.bubbleOfTile->activeSelf());
    EXPECT_EQ(bubble.bubbleOfTile->GetComponent<SpriteRenderer>()->sortingOrder, 0);
    const GameObject* burst = f.world.Find("BubbleBlast1");
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->transform().localScale().x, 1.5f, 1e-6);
    // Only neighbours in the row or column are woken; this one touches "t" at a corner and stays a
    // bubble.
    EXPECT_EQ(f.tile("diagonal").tileType, TileType::bubble);

    f.TapAndSettle("bubble");
    EXPECT_EQ(f.TrayNames(), (Names{"t", "bubble"}));
}

// A quick finger taps the bubble (or empty tile) beside a tile it has just tapped, then the tile
// under the bubble, before the first one has left: a take into the tray wakes the bubble, so both
// taps are taken. A gold tile goes to the coins and wakes nothing.
TEST(Taps, QuickTapsOnATileBeingWokenAndOnWhatItCoversAreTaken) {
    struct Case {
        const char* what;
        TileType first;
        TileType woken;
        Names tray;
    };
    const std::vector<Case> cases = {
        {"bubble", TileType::normal, TileType::bubble, {"t", "w", "under"}},
        {"empty", TileType::normal, TileType::empty, {"t", "w", "under"}},
        {"bubble beside a half tile", TileType::half, TileType::bubble, {"t", "w", "under"}},
        {"bubble beside a gold tile", TileType::gold, TileType::bubble, {}},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        // "t" and "w" are exactly one step apart in the upper layer, which makes them neighbours,
        // and both overlap "under", so "under" can be taken only when both are on their way out.
        f.Build({{"under", 0, 0, 0, TileType::normal, Face(3)},
                 {"t", -kW / 2, kH / 2, 1, c.first, Face(1), GoldValue::Three},
                 {"w", kW / 2, kH / 2, 1, c.woken, Face(2)},
                 {"x", 0, 3 * kH, 0, TileType::normal, Face(4)}});
        f.Tap("t");
        f.Seconds(0.1);
        // At 0.1 s "t" is still growing, so "w" has not been woken yet and its tap has to count
        // ahead of that.
        f.Tap("w");
        f.Seconds(0.1);
        f.Tap("under");
        f.Settle();
        EXPECT_EQ(f.TrayNames(), c.tray) << c.what;
        // An empty expected tray marks the gold row: "w" is not woken, keeps its place at scale 1,
        // and goes on covering "under", whose tap is lost too. In the other rows "w" ends at the
        // tray scale.
        EXPECT_EQ(f.OnBoard("w"), c.tray.empty()) << c.what;
        EXPECT_NEAR(f.tile("w").transform().localScale().x, c.tray.empty() ? 1.0f : MatchObject::kTrayScale, 1e-4)
            << c.what;
    }
}

// A blank beside the tile taken takes its face, and so do the last two blanks of the board list,
// wherever they lie: a quick finger that taps one of those far blanks before the take has landed
// has its tap taken as well, while a blank the take leaves alone stays where it is.
TEST(Taps, QuickTapOnAFarBlankTheTakeTurnsIsTaken) {
    struct Case {
        const char* tapped;
        bool taken;
    };
    // The blanks are listed in the order next, far1, far2, far3, so the last two are far2 and
    // far3, and far1 is the one left alone.
    for (const Case& c : {Case{"far2", true}, Case{"far3", true}, Case{"far1", false}}) {
        BoardFixture f;
        f.Build({{"t", 0, 0, 0, TileType::normal, Face(3)},
                 {"next", kW, 0, 0, TileType::empty, Face(9)},
                 {"far1", 0, 3 * kH, 0, TileType::empty},
                 {"far2", 2 * kW, 3 * kH, 0, TileType::empty},
                 {"far3", 4 * kW, 3 * kH, 0, TileType::empty}});
        f.Tap("t");
        // Short of the 0.15 s grow: the tapped blank still has type empty when the finger reaches
        // it.
        f.Seconds(0.1);
        f.Tap(c.tapped);
        f.Settle();
        EXPECT_EQ(!f.OnBoard(c.tapped), c.taken) << c.tapped;
        EXPECT_EQ(f.tile(c.tapped).tileType, c.taken ? TileType::normal : TileType::empty) << c.tapped;
        EXPECT_EQ(f.TrayNames(), c.taken ? (Names{"t", c.tapped}) : (Names{"t"})) << c.tapped;
    }
}

// The last tiles tapped as fast as a finger goes: their resolutions finish one after another on
// the empty tray, and the level is won once (one win popup, one life given back).
TEST(Taps, QuickTapsOnTheLastTilesWinTheLevelOnce) {
    // With a gap of 0.1 s the last tap comes at 0.5 s, after the first takes have landed; with
    // 0.05 s the fourth tap falls about where the first grow ends; with 0.0 all six come with no
    // time between them.
    for (double gap : {0.1, 0.05, 0.0}) {
        BoardFixture f;
        f.BuildRow("AAABBB");
        int wins = 0;
        // The event belongs to LevelManager itself and not to the fixture, and the listener refers
        // to the local counter. It must be removed before the round ends, or a later win would
        // write to a variable that no longer exists.
        const auto counting = LevelManager::OnMenuComplete.AddListener([&wins] { ++wins; });
        for (const char* name : {"A", "A2", "A3", "B", "B2", "B3"}) {
            f.Tap(name);
            f.Seconds(gap);
        }
        f.Settle();
        LevelManager::OnMenuComplete.RemoveListener(counting);
        EXPECT_EQ(f.state(), GameState::Win) << gap;
        EXPECT_EQ(wins, 1) << "a tap every " << gap << " s";
    }
}

TEST(Taps, EmptyNeighbourTakesTheFaceAndTheLastTwoEmptiesFollow) {
    struct Case {
        const char* what;
        std::vector<TileSpec> extra;
        Names converted;
        Names stillEmpty;
    };
    // Besides the neighbour "next", the last two blanks of the list are converted. With three
    // blanks that reaches all of them; with one there is nothing further to convert; with six, e4
    // and e5 change while e1 to e3 stay blank.
    const std::vector<Case> cases = {
        {"three empties",
         {{"far1", 0, 3 * kH, 0, TileType::empty}, {"far2", 2 * kW, 3 * kH, 0, TileType::empty}},
         {"next", "far1", "far2"},
         {}},
        {"the only empty", {}, {"next"}, {}},
        {"six empties: the last two of the list",
         {{"e1", 0, 3 * kH, 0, TileType::empty}, {"e2", 2 * kW, 3 * kH, 0, TileType::empty},
          {"e3", 4 * kW, 3 * kH, 0, TileType::empty}, {"e4", 7.68f, 3 * kH, 0, TileType::empty},
          {"e5", 10.24f, 3 * kH, 0, TileType::empty}},
         {"next", "e4", "e5"},
         {"e1", "e2", "e3"}},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        // "next" starts with Face(9), so finding Face(3) on it afterwards proves the face was
        // copied from the taken tile.
        std::vector<TileSpec> tiles = {{"t", 0, 0, 0, TileType::normal, Face(3)},
                                       {"next", kW, 0, 0, TileType::empty, Face(9)}};
        tiles.insert(tiles.end(), c.extra.begin(), c.extra.end());
        f.Build(tiles);
        f.TapAndSettle("t");
        for (const std::string& name : c.converted) {
            EXPECT_EQ(f.tile(name).tileType, TileType::normal) << c.what << " " << name;
            EXPECT_EQ(f.tile(name).tileName, Face(3)) << c.what << " " << name;
            EXPECT_EQ(Picture(f.tile(name)), "face_3") << c.what << " " << name;
        }
        for (const std::string& name : c.stillEmpty)
            EXPECT_EQ(f.tile(name).tileType, TileType::empty) << c.what << " " << name;
    }
}

// Q hides Face(1), the face of A and A2, so its reveal completes a match of three and leaves only
// B in the tray.
TEST(Taps, MysteryTileIsRevealedInTheTrayAndMatches) {
    BoardFixture f;
    f.Build({{"A", 0, 0}, {"A2", kW, 0}, {"Q", 2 * kW, 0, 0, TileType::question, Face(1)},
             {"B", 3 * kW, 0, 0, TileType::normal, Face(2)}, {"X", 4 * kW, 0, 0, TileType::normal, Face(9)}});
    EXPECT_EQ(Picture(f.tile("Q")), "question");
    f.TapAndSettle("A");
    f.Tap("A2");
    f.Seconds(0.05);
    f.Tap("Q");
    f.Frames(3);
    // B is taken before Q is revealed, so the reveal must hold on to its own tile and not act on
    // whichever was taken last.
    f.Tap("B");
    // Q was tapped three frames before B, so its reveal is expected between 0.22 and 0.32 s plus
    // those frames.
    f.Seconds(0.22);
    EXPECT_EQ(f.tile("Q").tileType, TileType::question);
    f.Seconds(0.1);
    EXPECT_EQ(f.tile("Q").tileType, TileType::normal) << "revealed though another tile was taken after it";
    EXPECT_EQ(Picture(f.tile("Q")), "face_1");
    f.Settle();
    EXPECT_EQ(f.TrayNames(), Names{"B"});
}

// Coins, move count and board list change when the grow ends, but the win waits until the tile is
// put away 0.2 s later, at about 0.35 s. The checks at 0.2, 0.33 and 0.4 s stand on either side of
// those steps.
TEST(Taps, GoldTileCountsCoinsAndWinsWhenItEmptiesTheBoard) {
    for (LevelType type : {LevelType::Normal, LevelType::Special}) {
        BoardFixture f;
        f.level->levelType = type;
        f.Build({{"g", 0, 0, 0, TileType::gold, Face(1), GoldValue::Six}});
        f.Tap("g");
        f.Seconds(0.2);
        EXPECT_EQ(f.gold->gold, 6);
        EXPECT_EQ(f.tile("g").transform().parent(), &f.gm->goldTileHolder->transform());
        // A gold tile counts as a move yet leaves no undo record, so moveID and the size of the
        // undo list can differ.
        EXPECT_TRUE(f.board->UndoTileList.empty());
        EXPECT_EQ(f.board->moveID, 1);
        EXPECT_TRUE(f.board->tiles_on_board.empty());
        EXPECT_TRUE(f.TrayNames().empty());
        f.Seconds(0.13);
        EXPECT_EQ(f.state(), GameState::Playing);
        EXPECT_TRUE(f.tile("g").gameObject().activeSelf());
        f.Seconds(0.07);
        EXPECT_EQ(f.state(), GameState::Win) << "whatever the level type";
        EXPECT_FALSE(f.tile("g").gameObject().activeSelf());
        EXPECT_EQ(f.tile("g").transform().localPosition(), f.coinTarget->position());
    }
}

TEST(Taps, GoldTilesAddUpAndDoNotWinWhileTilesRemain) {
    BoardFixture f;
    f.Build({{"g3", 0, 0, 0, TileType::gold, Face(1), GoldValue::Three},
             {"g8", kW, 0, 0, TileType::gold, Face(1), GoldValue::Eight},
             {"gNone", 2 * kW, 0, 0, TileType::gold, Face(1), GoldValue::None}, {"a", 0, 2 * kH}});
    for (const char* name : {"g3", "g8", "gNone"}) f.TapAndSettle(name);
    // 3 + 8 + 0: a gold tile with value None adds no coins but is still taken and counted as the
    // third move.
    EXPECT_EQ(f.gold->gold, 11);
    EXPECT_EQ(f.state(), GameState::Playing);
    EXPECT_EQ(f.board->moveID, 3);
}

TEST(Taps, RemoveOneTypeClearsTheFaceFromBoardAndTray) {
    BoardFixture f;
    f.Build({{"A", 0, 0}, {"A2", kW, 0}, {"B", 2 * kW, 0, 0, TileType::normal, Face(2)}, {"A3", 3 * kW, 0},
             {"A4", 4 * kW, 0}, {"low", 0, 2 * kH, 0, TileType::normal, Face(1)},
             {"up", kW / 2, 3.6f, 1, TileType::normal, Face(3)}, {"A5", 6.4f, 0}});
    for (const char* name : {"A", "B", "A2"}) f.TapAndSettle(name);
    // A2 was taken after B but stands before it, since the tray keeps equal faces together.
    ASSERT_EQ(f.TrayNames(), (Names{"A", "A2", "B"}));
    f.gm->selectedBoosterType = Boosters::RemoveOneType;
    f.Tap("A3");
    EXPECT_EQ(f.TrayNames(), Names{"B"}) << "at once, no grow";
    for (const char* name : {"A", "A2", "A3", "A4", "A5", "low"}) {
        EXPECT_FALSE(f.tile(name).gameObject().activeSelf()) << name;
        EXPECT_FALSE(f.OnBoard(name)) << name;
    }
    // Removed tiles are only deactivated and keep their parent: those from the tray stay beside
    // the tray, those from the board under levelBoard.
    EXPECT_EQ(f.tile("A").transform().parent(), f.tray->transform().parent());
    EXPECT_EQ(f.tile("A3").transform().parent(), f.gm->levelBoard.Get());
    // The booster is spent by one successful tap.
    EXPECT_EQ(f.gm->selectedBoosterType, Boosters::None);
    ASSERT_EQ(f.board->tiles_on_board.size(), 1u) << "rebuilt from the container";
    EXPECT_EQ(f.board->tiles_on_board[0].Get(), &f.tile("up"));
    ASSERT_EQ(f.board->UndoTileList.size(), 1u) << "removed tiles can no longer be undone";
    EXPECT_EQ(f.board->UndoTileList[0].tileObject.Get(), &f.tile("B").gameObject());
    // Three takes had raised the count; it falls back to 1, in step with the single undo record
    // left for B.
    EXPECT_EQ(f.board->moveID, 1);
    f.Settle();
    // B closes the gap and moves from the third slot to the first.
    EXPECT_NEAR(f.tile("B").transform().localPosition().x, Tile::TraySlot(0).x, 1e-4);
    EXPECT_TRUE(f.tile("up").This_tile_is_free());
    EXPECT_EQ(f.state(), GameState::Playing);
}

TEST(Taps, TutorialTileLeavesItsStepAndHidesItsMarker) {
    BoardFixture f;
    auto holder = std::make_shared<LevelHolder>();
    // Three entries are needed because levelNum 2 goes with index 2, the last one.
    holder->totalLevelObject.resize(3);
    holder->totalLevelObject[2].hasTutorial = true;
    f.levelManager->levelHolder = holder;
    f.levelManager->levelNum = 2;
    f.BuildRow("AB");
    GameObject& marker = f.world.CreateObject("marker", &f.tile("A").transform());
    f.tile("A").tutorialObject = &marker;
    auto& items = f.level->gameObject().AddComponent<TutorialItems>();
    items.tutorialSteps.push_back({{&f.tile("A"), &f.tile("B")}});
    f.TapAndSettle("A");
    EXPECT_FALSE(marker.activeSelf());
    // Only the tapped tile is dropped from the step; the step itself remains with B. The size is
    // asserted first because the next line reads element 0.
    ASSERT_EQ(items.tutorialSteps[0].tutorialItems.size(), 1u);
    EXPECT_EQ(items.tutorialSteps[0].tutorialItems[0].Get(), &f.tile("B"));
}

}  // namespace
}  // namespace tt
