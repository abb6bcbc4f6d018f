/*
 * Drives the tray through simulated taps and checks it against simulated time. A test builds a
 * BoardFixture, lays out tiles in a row or from explicit specs, taps them by name and reads back
 * tray order, board list, undo list and game state. TapAndSettle lets a tap finish completely,
 * while Tap followed by Seconds stops inside the timed steps, so those tests depend on the order
 * and length of the waits. The sequences cover plain triples first, then halves that merge, jokers
 * that copy a face, the ends of a level, and the booster lessons tied to certain levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/booster_counter.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "story/top_panel_avtar_rig_animation.hpp"
#include "support/board_fixture.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::Face;
using test::kH;
using test::kW;
using Names = std::vector<std::string>;

// Taken from Tile::TraySlot, so the expected positions follow the tray layout instead of repeating
// its numbers.
float SlotX(int slot) { return Tile::TraySlot(slot).x; }

// Compares by tile identity, not by face, so A and A2 are told apart. Being listed is not the same
// as lying on the board: a tile in the tray can still be in this list.
bool Listed(const BoardFixture& f, const std::string& name) {
    const auto& list = f.board->tiles_on_board;
    return std::find(list.begin(), list.end(), Ref<Tile>(&f.tile(name))) != list.end();
}

// Each tap is let to finish before the next one.
TEST(Tray, SequencesOfWholeTiles) {
    // Each letter of a row is one tile, and a repeated letter gets a number: "ABAC" yields A, B,
    // A2 and C. Taps and tray use these names, with the tray read from the first slot on.
    struct Case {
        const char* what;
        const char* row;
        Names taps;
        Names tray;
        GameState state;
    };
    // The two cases with a seventh tile differ only in the outcome of the scan. With A to G
    // nothing matches and seven tiles remain, so space runs out. With A, A2, B, C, D, E and A3 the
    // triple goes first and four tiles remain, so play goes on.
    const std::vector<Case> cases = {
        {"A B + A goes next to its partner", "ABAC", {"A", "B", "A2"}, {"A", "A2", "B"}, GameState::Playing},
        {"A A B C + A removes the triple", "AABCAD", {"A", "A2", "B", "C", "A3"}, {"B", "C"}, GameState::Playing},
        {"six + a seventh without partner", "ABCDEFGH", {"A", "B", "C", "D", "E", "F", "G"},
         {"A", "B", "C", "D", "E", "F", "G"}, GameState::OutOfSpace},
        {"six + a seventh completing a triple", "AABCDEAF", {"A", "A2", "B", "C", "D", "E", "A3"},
         {"B", "C", "D", "E"}, GameState::Playing},
        {"a later partner joins the run, not the end", "ABCAB", {"A", "B", "C", "A2", "B2"},
         {"A", "A2", "B", "B2", "C"}, GameState::Playing},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps tray, undo list and state from leaking into the next
        // sequence.
        BoardFixture f;
        f.BuildRow(c.row);
        for (const std::string& name : c.taps) f.TapAndSettle(name);
        EXPECT_EQ(f.TrayNames(), c.tray) << c.what;
        EXPECT_EQ(f.state(), c.state) << c.what;
        const auto& tray = f.tray->transform().children();
        // A tile's index among the holder's children is its slot number, so child order and
        // position must agree after every insertion and removal.
        for (int i = 0; i < static_cast<int>(tray.size()); ++i) {
            EXPECT_NEAR(tray[i]->localPosition().x, SlotX(i), 1e-4) << c.what << " slot " << i;
            EXPECT_NEAR(tray[i]->localScale().x, MatchObject::kTrayScale, 1e-4) << c.what;
            EXPECT_EQ(tray[i]->gameObject().GetComponent<Tile>()->TileFaceView->color, Color::White());
        }
    }
}

// A2 belongs in slot 1, so B has to move from slot 1 to slot 2. The order of the names changes
// first and the positions follow: at 0.22 s the list is already A, A2, B while B is on its way,
// and at 0.35 s both tiles are at rest.
TEST(Tray, PartnerInsertionShiftsTheRestWithinThePlacementTime) {
    BoardFixture f;
    f.BuildRow("ABAC");
    f.TapAndSettle("A");
    f.TapAndSettle("B");
    f.Tap("A2");
    f.Seconds(0.22);
    EXPECT_EQ(f.TrayNames(), (Names{"A", "A2", "B"}));
    // Strictly less than the target, so a B that jumped straight to slot 2 would fail here.
    EXPECT_LT(f.tile("B").transform().localPosition().x, SlotX(2)) << "B is still sliding";
    f.Seconds(0.13);
    EXPECT_NEAR(f.tile("B").transform().localPosition().x, SlotX(2), 1e-4);
    EXPECT_NEAR(f.tile("A2").transform().localPosition().x, SlotX(1), 1e-4);
}

TEST(Tray, TripleLeavesTheBoardListAndTheUndoList) {
    BoardFixture f;
    f.BuildRow("AABCAD");
    for (const char* name : {"A", "A2", "B", "C"}) f.TapAndSettle(name);
    EXPECT_TRUE(Listed(f, "A")) << "a taken tile stays listed until the next rebuild";
    // Four takes without a match, so the counter equals the number of tiles taken so far.
    EXPECT_EQ(f.board->moveID, 4);
    f.TapAndSettle("A3");
    EXPECT_FALSE(Listed(f, "A"));
    EXPECT_FALSE(Listed(f, "A3"));
    EXPECT_TRUE(Listed(f, "B"));
    EXPECT_FALSE(f.tile("A").gameObject().activeSelf());
    // The triple takes its three undo records with it. B and C close the gap and are numbered 1
    // and 2, and moveID falls back to 2, so numbers and list size stay in step for the next take.
    ASSERT_EQ(f.board->UndoTileList.size(), 2u);
    EXPECT_EQ(f.board->UndoTileList[0].tileObject.Get(), &f.tile("B").gameObject());
    EXPECT_EQ(f.board->UndoTileList[0].MoveIndex, 1);
    EXPECT_EQ(f.board->UndoTileList[1].MoveIndex, 2);
    EXPECT_EQ(f.board->moveID, 2);
    // Counts tiles, not triples: one match adds three.
    EXPECT_EQ(f.tray->destroyCounter, 3);
}

// The end check runs 0.15 s after the seventh tile's take, which follows its 0.15 s grow.
TEST(Tray, OutOfSpaceComesWithTheResolutionNotTheTake) {
    BoardFixture f;
    f.BuildRow("ABCDEFGH");
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) f.TapAndSettle(name);
    f.Tap("G");
    // The take is due at 0.15 s and the check at 0.30 s. At 0.27 s the seventh tile is in the tray
    // but not yet judged; 0.06 s later, at 0.33 s, the check has run.
    f.Seconds(0.27);
    EXPECT_EQ(f.TrayNames().size(), 7u);
    EXPECT_EQ(f.state(), GameState::Playing);
    f.Seconds(0.06);
    EXPECT_EQ(f.state(), GameState::OutOfSpace);
}

// Uses the same timing as the end check: at 0.27 s three equal tiles lie side by side in the tray,
// and at 0.33 s the scan has removed them.
TEST(Tray, TripleScanRunsAfterItsWait) {
    BoardFixture f;
    f.BuildRow("AAAB");
    f.TapAndSettle("A");
    f.TapAndSettle("A2");
    f.Tap("A3");
    f.Seconds(0.27);
    EXPECT_EQ(f.TrayNames().size(), 3u);
    // One tap sound although three tiles were tapped, because the first two taps had settled
    // before the third.
    EXPECT_EQ(f.PlayingSounds(), std::vector<std::string>{"tapOnTile@0.1"});
    f.Seconds(0.06);
    EXPECT_TRUE(f.TrayNames().empty());
    // The solve sound is played once per matched tile, hence three entries next to the tap that is
    // still sounding.
    EXPECT_EQ(f.PlayingSounds(), (std::vector<std::string>{"tapOnTile@0.1", "solveTile@0.1", "solveTile@0.1", "solveTile@0.1"}));
    // Leaving the tray and being switched off are separate moments. The names are gone at 0.33 s,
    // but the object stays active until its shrink ends, which the next 0.12 s covers.
    EXPECT_TRUE(f.tile("A3").gameObject().activeSelf()) << "a matched tile shrinks for 0.1 s first";
    f.Seconds(0.12);
    EXPECT_FALSE(f.tile("A3").gameObject().activeSelf());
}

TEST(Tray, FourInARowLoseTheFirstThree) {
    BoardFixture f;
    f.BuildRow("AAAAB");
    // Tapping one frame apart puts the fourth tile on its way before the first triple is scanned.
    // The scan then meets a run of four and must take exactly three, from the front.
    for (const char* name : {"A", "A2", "A3", "A4"}) {
        f.Tap(name);
        f.Frames(1);
    }
    f.Settle();
    EXPECT_EQ(f.TrayNames(), Names{"A4"});
}

TEST(Tray, TakenTileIsAcceptedOnce) {
    BoardFixture f;
    f.BuildRow("AB");
    f.Tap("A");
    // Three frames are shorter than the 0.15 s grow, so the second tap hits a tile that is already
    // taken but not yet in the tray. A second undo record or move number would show that it was
    // accepted twice.
    f.Frames(3);
    f.Tap("A");
    f.Settle();
    EXPECT_EQ(f.TrayNames(), Names{"A"});
    EXPECT_EQ(f.board->UndoTileList.size(), 1u);
    EXPECT_EQ(f.board->moveID, 1);
}

TEST(TrayHalves, SecondHalfLandsOnTheWaitingHalfAndMerges) {
    BoardFixture f;
    // Tiles given without a face share Face(1), so the halves and the whole tiles here differ only
    // in type. The kW steps place them side by side, and X has another face so that a tile remains
    // on the board after the match.
    f.Build({{"A", 0, 0}, {"A2", kW, 0}, {"h1", 2 * kW, 0, 0, TileType::half}, {"h2", 3 * kW, 0, 0, TileType::half},
             {"X", 4 * kW, 0, 0, TileType::normal, Face(9)}});
    f.TapAndSettle("A");
    f.TapAndSettle("A2");
    f.TapAndSettle("h1");
    ASSERT_EQ(f.TrayNames(), (Names{"A", "A2", "h1"})) << "a half never matches whole tiles";
    f.Tap("h2");
    f.Seconds(0.35);
    // The second half is inserted in front of the waiting one, yet both sit at slot 2. Until the
    // merge the tray therefore has four entries on three positions, and index and slot do not
    // correspond.
    EXPECT_EQ(f.TrayNames(), (Names{"A", "A2", "h2", "h1"}));
    EXPECT_NEAR(f.tile("h2").transform().localPosition().x, SlotX(2), 1e-4) << "onto the waiting half";
    EXPECT_NEAR(f.tile("h1").transform().localPosition().x, SlotX(2), 1e-4);
    // At 0.43 s the halves are still two tiles. By 0.50 s h2 has become a whole tile, h1 is
    // switched off, and A, A2 and h2 have gone as a triple without a further wait.
    f.Seconds(0.08);
    EXPECT_EQ(f.TrayNames().size(), 4u);
    f.Seconds(0.07);
    EXPECT_TRUE(f.TrayNames().empty()) << "the merged whole tile completes the triple at once";
    EXPECT_FALSE(f.tile("h1").gameObject().activeSelf());
    EXPECT_EQ(f.tile("h2").tileType, TileType::normal);
    f.Settle();
    EXPECT_EQ(f.state(), GameState::Playing);
}

TEST(TrayHalves, MergedHalfBecomesAWholeTileWithAPulse) {
    BoardFixture f;
    // X and Y have faces of their own, so the merged tile finds no partner and stays in the tray
    // to be looked at.
    f.Build({{"X", 0, 0, 0, TileType::normal, Face(9)}, {"h1", kW, 0, 0, TileType::half, Face(2)},
             {"h2", 2 * kW, 0, 0, TileType::half, Face(2)}, {"Y", 3 * kW, 0, 0, TileType::normal, Face(8)}});
    f.TapAndSettle("X");
    f.TapAndSettle("h1");
    f.TapAndSettle("h2");
    // The half that arrived last stays and changes; the one that was waiting disappears.
    EXPECT_EQ(f.TrayNames(), (Names{"X", "h2"}));
    const Tile& whole = f.tile("h2");
    EXPECT_EQ(whole.tileType, TileType::normal);
    EXPECT_EQ(whole.TileFaceView->sprite->name, "face_2");
    EXPECT_NEAR(whole.transform().localScale().x, 1.75f, 1e-4);
    EXPECT_FALSE(f.tile("h1").gameObject().activeSelf());
    // The vanished half must leave no undo record behind, because its object is no longer part of
    // play.
    EXPECT_TRUE(std::none_of(f.board->UndoTileList.begin(), f.board->UndoTileList.end(),
                             [&](const TileProperties& p) { return p.tileObject.Get() == &f.tile("h1").gameObject(); }));
}

TEST(TrayHalves, HalfAndWholeOfOneFaceNeverMatch) {
    BoardFixture f;
    f.Build({{"h", 0, 0, 0, TileType::half}, {"A", kW, 0}, {"A2", 2 * kW, 0}, {"X", 3 * kW, 0, 0, TileType::normal, Face(9)}});
    for (const char* name : {"h", "A", "A2"}) f.TapAndSettle(name);
    EXPECT_EQ(f.TrayNames().size(), 3u);
    // Same face three times, but one of the three is a half. The type has to count in the match as
    // well as the face, or this tray would be emptied.
    EXPECT_EQ(f.TrayTypes(), (std::vector<TileType>{TileType::half, TileType::normal, TileType::normal}));
}

TEST(TrayMagic, AfterAPairItCompletesTheTripleAndOneBoardTileOfThatFaceVanishes) {
    BoardFixture f;
    f.Build({{"A", 0, 0}, {"A2", kW, 0}, {"M", 2 * kW, 0, 0, TileType::magic}, {"A3", 3 * kW, 0},
             {"X", 4 * kW, 0, 0, TileType::normal, Face(9)}});
    f.TapAndSettle("A");
    f.TapAndSettle("A2");
    f.Tap("M");
    // Just past the copy at 0.45 s. The joker is now a normal tile with A's face, and A3 has left
    // the board. With the copy there would be four tiles of that face; taking A3 away brings it
    // back to three, so nobody is left with an odd tile.
    f.Seconds(0.5);
    EXPECT_EQ(f.TrayNames(), (Names{"A", "A2", "M"}));
    EXPECT_EQ(f.tile("M").tileType, TileType::normal);
    EXPECT_EQ(f.tile("M").tileName, Face(1));
    EXPECT_EQ(f.tile("M").TileFaceView->sprite->name, "face_1");
    EXPECT_FALSE(f.OnBoard("A3")) << "it goes with the copy";
    EXPECT_FALSE(Listed(f, "A3"));
    // The triple scan follows the copy by its usual wait: at 0.73 s the three tiles are still
    // there, at 0.80 s they are gone.
    f.Seconds(0.23);
    EXPECT_EQ(f.TrayNames().size(), 3u);
    f.Seconds(0.07);
    EXPECT_TRUE(f.TrayNames().empty());
    EXPECT_TRUE(f.OnBoard("X"));
}

// The joker copies its face 0.45 s after its tap and takes a board tile of that face with it. A
// tile of that face tapped by then is on its way to the tray: it goes there, and the next one on
// the board makes up for the copy.
TEST(TrayMagic, ATileTappedBeforeTheCopyIsNotWhatMakesUpForIt) {
    BoardFixture f;
    f.Build({{"A", 0, 0}, {"A2", kW, 0}, {"M", 2 * kW, 0, 0, TileType::magic}, {"A3", 3 * kW, 0},
             {"A4", 4 * kW, 0}, {"X", 5 * kW, 0, 0, TileType::normal, Face(9)}});
    f.TapAndSettle("A");
    f.TapAndSettle("A2");
    f.Tap("M");
    // A3 is tapped at 0.35 s and grows until 0.50 s, while the joker copies at 0.45 s. The check
    // at 0.47 s falls between the two, when A3 is neither in the tray nor free to be removed.
    f.Seconds(0.35);
    f.Tap("A3");
    f.Seconds(0.12);
    EXPECT_TRUE(f.tile("A3").tapPending()) << "still growing when the joker copies";
    f.Settle();
    // A, A2 and the joker form the triple, and A3 arrives afterwards as a single tile.
    EXPECT_EQ(f.TrayNames(), (Names{"A3"})) << "the tap on A3 was taken";
    EXPECT_FALSE(f.OnBoard("A4")) << "it went with the copy";
    EXPECT_FALSE(Listed(f, "A4"));
    EXPECT_TRUE(f.OnBoard("X"));
}

TEST(TrayMagic, AHalfIsNothingToCopy) {
    BoardFixture f;
    f.Build({{"h", 0, 0, 0, TileType::half}, {"M", kW, 0, 0, TileType::magic}, {"h2", 2 * kW, 0, 0, TileType::half},
             {"A", 3 * kW, 0}, {"X", 4 * kW, 0, 0, TileType::normal, Face(9)}});
    // The joker lands next to a half and stays a joker. Since nothing is copied, no board tile may
    // vanish, neither the other half nor the whole tile A.
    f.TapAndSettle("h");
    f.TapAndSettle("M");
    EXPECT_EQ(f.TrayNames(), (Names{"h", "M"}));
    EXPECT_EQ(f.tile("M").tileType, TileType::magic);
    EXPECT_TRUE(f.OnBoard("A") && f.OnBoard("h2"));
}

// The copy would find no board tile of its face to make up for it: the tile it copies, the last
// of its face, arrived just before the conversion and is matched right after.
TEST(TrayMagic, WithNothingToMakeUpForTheCopyItStaysMagic) {
    BoardFixture f;
    f.Build({{"A", 0, 0}, {"A2", kW, 0}, {"B", 2 * kW, 0, 0, TileType::normal, Face(2)},
             {"B2", 3 * kW, 0, 0, TileType::normal, Face(2)}, {"M", 4 * kW, 0, 0, TileType::magic},
             {"B3", 6.4f, 0, 0, TileType::normal, Face(2)}, {"A3", 0, 2 * kH}});
    for (const char* name : {"A", "A2", "B", "B2"}) f.TapAndSettle(name);
    f.Tap("M");
    // B3, tapped at 0.20 s, reaches the tray at about 0.35 s, before the joker's copy at 0.45 s.
    // The board then holds no further B, so the copy is refused and the three Bs match on their
    // own.
    f.Seconds(0.2);
    f.Tap("B3");
    f.Settle();
    EXPECT_EQ(f.TrayNames(), (Names{"A", "A2", "M"}));
    EXPECT_EQ(f.tile("M").tileType, TileType::magic);
    // Once the Bs are gone the joker lies beside A2, and still A3 stays: the joker does not make
    // up for the missed copy later.
    EXPECT_TRUE(f.OnBoard("A3"));
}

TEST(TrayMagic, IntoAnEmptyTrayItWaitsAndCopiesTheNextTile) {
    BoardFixture f;
    f.Build({{"M", 0, 0, 0, TileType::magic}, {"B", kW, 0, 0, TileType::normal, Face(2)},
             {"B2", 2 * kW, 0, 0, TileType::normal, Face(2)}, {"B3", 3 * kW, 0, 0, TileType::normal, Face(2)},
             {"X", 4 * kW, 0, 0, TileType::normal, Face(9)}});
    f.TapAndSettle("M");
    EXPECT_EQ(f.tile("M").tileType, TileType::magic);
    // A waiting joker has the special name instead of a face name, which is replaced when it
    // copies.
    EXPECT_EQ(f.tile("M").tileName, kSpecialTileName);
    f.TapAndSettle("B");
    // The joker keeps its slot in front, although the tile it copies came later. B2 leaves the
    // board for the copy, so M, B and B3 make exactly one triple.
    EXPECT_EQ(f.TrayNames(), (Names{"M", "B"}));
    EXPECT_EQ(f.tile("M").tileType, TileType::normal);
    EXPECT_EQ(f.tile("M").tileName, Face(2));
    EXPECT_FALSE(f.OnBoard("B2")) << "the first board tile of the face makes up for the copy";
    EXPECT_TRUE(f.OnBoard("B3"));
    f.TapAndSettle("B3");
    EXPECT_TRUE(f.TrayNames().empty());
}

TEST(TrayEnd, OnlyMagicTilesLeftVanishAndANormalLevelIsWon) {
    BoardFixture f;
    f.Build({{"A", 0, 0}, {"A2", kW, 0}, {"A3", 2 * kW, 0}, {"M1", 0, 2 * kH, 0, TileType::magic},
             {"M2", kW, 2 * kH, 0, TileType::magic}});
    f.TapAndSettle("A");
    f.TapAndSettle("A2");
    f.Tap("A3");
    // The jokers stay until the triple is resolved. At 0.27 s they are still on the board; at 0.33
    // s the last normal tiles have gone, the jokers have nothing to copy, and they vanish in the
    // same resolution that wins the level.
    f.Seconds(0.27);
    EXPECT_TRUE(f.OnBoard("M1"));
    f.Seconds(0.06);
    EXPECT_FALSE(f.OnBoard("M1"));
    EXPECT_FALSE(f.tile("M2").gameObject().activeSelf());
    EXPECT_TRUE(f.board->tiles_on_board.empty());
    EXPECT_EQ(f.state(), GameState::Win);
}

// Jokers still waiting in the tray are the last tiles on the board list: they vanish with it,
// leave the tray list as they leave the holder, and the level ends on the empty board and tray.
TEST(TrayEnd, JokersLeftInTheTrayVanishAndTheLevelIsWon) {
    struct Case {
        const char* name;
        std::vector<test::TileSpec> tiles;
        std::vector<const char*> taps;
    };
    const Case cases[] = {
        {"two jokers taken first, then a triple",
         {{"M1", 0, 0, 0, TileType::magic}, {"M2", kW, 0, 0, TileType::magic}, {"A", 2 * kW, 0},
          {"A2", 3 * kW, 0}, {"A3", 4 * kW, 0}},
         {"M1", "M2", "A", "A2", "A3"}},
        {"a joker with nothing to make up for its copy",
         {{"A", 0, 0}, {"A2", kW, 0}, {"M", 2 * kW, 0, 0, TileType::magic}, {"A3", 0, 2 * kH}},
         {"A", "A2", "M", "A3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.Build(c.tiles);
        for (const char* name : c.taps) f.TapAndSettle(name);
        EXPECT_TRUE(f.TrayNames().empty());
        // The tray is recorded twice, as the holder's children and as this list. A joker removed
        // from only one of them would leave a tile that is counted but not shown.
        EXPECT_TRUE(f.tray->bottomCollectedTile.empty()) << "the tray list must be the holder's children";
        EXPECT_TRUE(f.board->tiles_on_board.empty());
        EXPECT_EQ(f.state(), GameState::Win);
    }
}

TEST(TrayEnd, EmptyingBoardAndTrayWinsOnlyANormalLevel) {
    for (LevelType type : {LevelType::Normal, LevelType::Special, LevelType::Health}) {
        BoardFixture f;
        f.level->levelType = type;
        f.BuildRow("AAA");
        for (const char* name : {"A", "A2", "A3"}) f.TapAndSettle(name);
        // Checked for each type first, so a level that stays in Playing does so with nothing left
        // on board or tray, not because of a leftover tile.
        EXPECT_TRUE(f.TrayNames().empty());
        EXPECT_TRUE(f.board->tiles_on_board.empty());
        EXPECT_EQ(f.state(), type == LevelType::Normal ? GameState::Win : GameState::Playing)
            << static_cast<int>(type);
    }
}

TEST(TrayEnd, AvatarIsFrightenedByAFullTrayAndCalmsDown) {
    BoardFixture f;
    GameObject& avatarObject = f.world.CreateObject("Avatar");
    auto& skeleton = avatarObject.AddComponent<SkeletonAnimation>();
    for (const char* clip : {"1_Idle_continuous_animation", "2_frightened_nervous2", "3_Big_smile_with_thumbs_up"})
        skeleton.AddClip(clip, 1.0f);
    f.gm->avatar = &avatarObject.AddComponent<TopPanelAvtarRigAnimation>();
    // Starts on the smile so that the idle clip seen later must have been set by the tray.
    skeleton.SetAnimation(0, "3_Big_smile_with_thumbs_up", true);

    f.BuildRow("AABCDEAF");
    for (const char* name : {"A", "A2", "B"}) f.TapAndSettle(name);
    EXPECT_EQ(skeleton.CurrentClipName(), "1_Idle_continuous_animation") << "idle once, at the first resolution";
    // Six tiles in the tray frighten the avatar. A3 is the seventh, but it completes the triple,
    // and the four that remain bring the idle clip back.
    for (const char* name : {"C", "D", "E"}) f.TapAndSettle(name);
    EXPECT_EQ(skeleton.CurrentClipName(), "2_frightened_nervous2");
    f.TapAndSettle("A3");
    EXPECT_EQ(f.TrayNames().size(), 4u);
    EXPECT_EQ(skeleton.CurrentClipName(), "1_Idle_continuous_animation");
}

// A booster button with its padlock, count frame and plus sign, for a player on level `level`
// who holds `count` of that booster.
BoosterCounter& BoosterButton(BoardFixture& f, BOOSTER_TYPE type, int level, int count) {
    GameData& data = f.world.CreateObject("GameData").AddComponent<GameData>();
    // Level and counts are stored before the counter component is created. Both boosters get the
    // same count, so the helper serves either type.
    data.Data.CurLevel = level;
    data.Data.NumberOfUndoBooster = count;
    data.Data.NumberOfHintBooster = count;
    GameObject& button = f.world.CreateObject("BoosterButton");
    // The button stays inactive until type, padlock, frame and plus sign are set, so its component
    // finds them ready when the button is switched on.
    button.SetActive(false);
    auto& counter = button.AddComponent<BoosterCounter>();
    counter._boosterType = type;
    counter.lockObject = &f.world.CreateObject("Lock", &button.transform());
    counter.textObjectParent = &f.world.CreateObject("Frame", &button.transform());
    counter.plusObject = &f.world.CreateObject("Plus", &button.transform());
    button.SetActive(true);
    return counter;
}

TEST(TrayLessons, TakeBackCheckOfLevel19FiresOnceWhenTheTrayFirstHoldsThree) {
    {
        // The inner block ends this fixture before the second one is made; the two halves of the
        // test must not share a world or stored keys.
        BoardFixture f;
        // levelNum counts from zero, so 18 is level 19, the level handed to the button below.
        f.levelManager->levelNum = 18;
        BoosterCounter& hint = BoosterButton(f, BOOSTER_TYPE::HINT_BOOSTER, 19, 2);
        f.gm->hint_Booster = &hint;
        EXPECT_TRUE(hint.lockObject->activeSelf());
        f.BuildRow("ABCDE");
        f.TapAndSettle("A");
        f.TapAndSettle("B");
        EXPECT_FALSE(PlayerPrefs::HasKey("viewOn3"));
        f.TapAndSettle("C");
        EXPECT_EQ(PlayerPrefs::GetInt("viewOn3"), 1);
        EXPECT_FALSE(hint.lockObject->activeSelf()) << "the hint button redraws unlocked";
        EXPECT_TRUE(hint.textObjectParent->activeSelf());
        EXPECT_FALSE(hint.plusObject->activeSelf());
        EXPECT_TRUE(hint.isUnlock) << "with no lesson overlay to show the lesson is skipped, and the button still unlocks";
        // A marker value: if the check ran again it would write 1 over the 7.
        PlayerPrefs::SetInt("viewOn3", 7);
        f.TapAndSettle("D");
        EXPECT_EQ(PlayerPrefs::GetInt("viewOn3"), 7) << "never again";
    }
    BoardFixture other;
    // Level 18, as a control: the tray passes three tiles and the key is still never written.
    other.levelManager->levelNum = 17;
    other.BuildRow("ABCD");
    for (const char* name : {"A", "B", "C", "D"}) other.TapAndSettle(name);
    EXPECT_FALSE(PlayerPrefs::HasKey("viewOn3"));
}

TEST(TrayLessons, Level7MarksEveryTakenNormalTile) {
    BoardFixture f;
    // Level 7, counted from zero.
    f.levelManager->levelNum = 6;
    BoosterCounter& undo = BoosterButton(f, BOOSTER_TYPE::UNDO_BOOSTER, 7, 0);
    f.gm->undo_Booster = &undo;
    EXPECT_TRUE(undo.lockObject->activeSelf());
    f.BuildRow("ABC");
    f.TapAndSettle("A");
    EXPECT_EQ(PlayerPrefs::GetInt("viewOn1"), 1);
    EXPECT_FALSE(undo.lockObject->activeSelf());
    // With a count of zero the unlocked button shows the plus sign, where the hint button above,
    // with two left, shows its count frame.
    EXPECT_TRUE(undo.plusObject->activeSelf()) << "none left";
    // Removing the key makes the second take visible: it can only be back because B's take wrote
    // it again.
    PlayerPrefs::DeleteKey("viewOn1");
    f.TapAndSettle("B");
    EXPECT_EQ(PlayerPrefs::GetInt("viewOn1"), 1) << "on every take";
}

}  // namespace
}  // namespace tt
