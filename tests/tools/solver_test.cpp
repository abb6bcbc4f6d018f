/*
 * Tests the tray, the board and the solver, from the bottom up. TrayModel is checked on slots
 * alone, BoardModel on which tiles cover or reach each other, and BoardState on whole tap
 * sequences that change both tray and board. Solve is then checked for its verdict on small
 * boards, and an order it finds is replayed by CheckTapOrder, so a wrong "winnable" does not pass.
 * Row, Pile and Kinds build the boards, and Left turns what remains into text that a table can
 * hold.
 */
#include "lib/solver.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "lib/board_model.hpp"
#include "lib/tray_model.hpp"
#include "lib/winnable_board.hpp"
#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::Board;
using test::BoardTile;
using test::Row;

// W and H make slots of the same face that differ only in the flag, which is true for a half.
TraySlot W(int face) { return {TileNameFromNumber(face), false}; }
TraySlot H(int face) { return {TileNameFromNumber(face), true}; }

TEST(TrayModel, PlacesMergesAndRemovesAsTheGameDoes) {
    struct Case {
        const char* what;
        TrayModel tray;
        TraySlot take;
        TrayModel expected;
    };
    // Each row is one Take, which places the tile, merges halves and clears a triple in one go. In
    // the row with a waiting half, the tray 1, 1, half 1, 2 takes another half 1: the halves
    // become a whole 1, three 1s stand together and clear, and the 2 remains. In the last row the
    // new 2 joins its pair and the three leave, so six slots become four.
    const std::vector<Case> cases = {
        {"a partner pulls the new tile next to it", {W(1), W(2)}, W(1), {W(1), W(1), W(2)}},
        {"a third one clears the triple", {W(1), W(1), W(2), W(3)}, W(1), {W(2), W(3)}},
        {"a single tile is not searched", {H(1)}, W(1), {H(1), W(1)}},
        {"a whole tile goes after the run of whole ones, before a half", {W(1), W(1), H(1)}, W(1), {H(1)}},
        {"a half and two wholes do not match", {H(1), W(1)}, W(1), {H(1), W(1), W(1)}},
        {"a half goes after its face's whole tiles", {W(1), W(1), W(2)}, H(1), {W(1), W(1), H(1), W(2)}},
        {"a half lands on its waiting half and they merge into a triple", {W(1), W(1), H(1), W(2)}, H(1), {W(2)}},
        {"a merged pair before two wholes clears at once", {H(1), W(1), W(1)}, H(1), {}},
        {"six and a stranger: out of space", {W(1), W(1), W(2), W(2), W(3), W(3)}, W(4),
         {W(1), W(1), W(2), W(2), W(3), W(3), W(4)}},
        {"six and a partner: play goes on with four", {W(1), W(1), W(2), W(2), W(3), W(3)}, W(2),
         {W(1), W(1), W(3), W(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrayModel tray = c.tray;
        tray.Take(c.take);
        EXPECT_EQ(tray, c.expected);
    }
    TrayModel full = {W(1), W(1), W(2), W(2), W(3), W(3)};
    // The 4 has no partner, so it takes the seventh slot and nothing clears, which is what ends
    // play.
    full.Take(W(4));
    EXPECT_TRUE(full.OutOfSpace());
}

// These results are fixed on purpose, since the model has to match the game even where a simpler
// scan would give another tray. Clearing both triples in one pass, for example, would change which
// trays run out of space.
TEST(TrayModel, TripleScanKeepsItsQuirks) {
    TrayModel four = {W(1), W(1), W(1), W(1)};
    four.ScanTriples();
    EXPECT_EQ(four, (TrayModel{W(1)})) << "four in a row lose the first three";

    TrayModel two = {W(1), W(1), W(1), W(2), W(2), W(2)};
    two.ScanTriples();
    EXPECT_EQ(two, (TrayModel{W(2), W(2), W(2)})) << "the triple right after a removed one waits";
    two.ScanTriples();
    EXPECT_TRUE(two.Empty()) << "and goes with the next resolution";

    TrayModel pairs = {W(1), W(1), W(2), W(2), W(3)};
    pairs.PlaceMagic();
    EXPECT_EQ(pairs, (TrayModel{W(1), W(1), W(2), W(2), kMagicSlot, W(3)})) << "a joker goes after the last pair";
    TrayModel single = {W(1)};
    // With no pair in the tray the joker goes to the end.
    single.PlaceMagic();
    EXPECT_EQ(single, (TrayModel{W(1), kMagicSlot}));

    // Jokers show name_110: a mystery tile of that face takes one as its partner, a whole tile does not.
    TrayModel jokerFace = {kMagicSlot, W(2)};
    jokerFace.PlaceWhole(W(110), true);
    EXPECT_EQ(jokerFace, (TrayModel{kMagicSlot, W(110), W(2)}));
    jokerFace = {kMagicSlot, W(2)};
    jokerFace.PlaceWhole(W(110));
    EXPECT_EQ(jokerFace, (TrayModel{kMagicSlot, W(2), W(110)}));
}

TEST(BoardModel, CoversOnlyWhatItOverlaps) {
    // The box is given by its centre and half its size. Its left edge is at 0.5 - 0.45 = 0.05,
    // inside the radius of 0.1; in the next line it is at 0.55 - 0.45 = 0.10, exactly on the
    // circle, and that does not count.
    EXPECT_TRUE(CircleOverlapsBox({0, 0}, 0.1f, {0.5f, 0}, {0.45f, 0.45f}));
    EXPECT_FALSE(CircleOverlapsBox({0, 0}, 0.1f, {0.55f, 0}, {0.45f, 0.45f})) << "touching is not overlapping";
    EXPECT_TRUE(CircleOverlapsBox({0, 0}, 0.1f, {0.1f, 0.1f}, {0.05f, 0.05f})) << "centre inside the box";

    // The model numbers tiles in the order given here: low is 0, beside 1, half_over 2 and
    // touching_upper 3. The tile half_over sits half a step from both lower tiles and so covers
    // each of them.
    const LevelFile level = Board({
        BoardTile("low", 0, 0, 1, 1), BoardTile("beside", 1, 0, 1, 1),
        BoardTile("half_over", 0.5f, 0.5f, 2, 1),
        BoardTile("touching_upper", -1, 0, 2, 1),  // a whole step away: edges touch, no cover
    });
    const BoardModel model(level);
    EXPECT_EQ(model.CoveredBy(0), (std::vector<int>{2}));
    EXPECT_EQ(model.CoveredBy(1), (std::vector<int>{2}));
    EXPECT_TRUE(model.CoveredBy(2).empty());
    EXPECT_EQ(model.Reaches(0), (std::vector<int>{1})) << "the row neighbour, not the layer above";
    // The second constructor argument must not change what covers a tile.
    EXPECT_EQ(BoardModel(level, 1.45f).CoveredBy(0), model.CoveredBy(0));
}

// A pile of tiles at one place: only the top one is ever free.
LevelFile Pile(const std::vector<int>& facesTopFirst) {
    std::vector<TileRecord> tiles;
    const int height = static_cast<int>(facesTopFirst.size());
    // The first face gets the highest layer. With four faces p1 lies on layer 4 and p4 on layer 1,
    // so the names count down from the top in the order the tiles come free.
    for (int i = 0; i < height; ++i)
        tiles.push_back(BoardTile("p" + std::to_string(i + 1), 0, 0, height - i, facesTopFirst[static_cast<std::size_t>(i)]));
    return Board(std::move(tiles));
}

// Gives tile i the kind letter kinds[i]: '-' keeps it, m magic, ? mystery, g gold, h half, s stone,
// f formation, b bubble, e empty, x special_magic, n enemy.
LevelFile Kinds(LevelFile level, std::string_view kinds) {
    // The string may be shorter than the board, and the tiles past its end keep their kind: "nnnm"
    // on six tiles leaves the last two alone. It must not be longer, as the index is not checked.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        TileRecord& tile = level.tiles[i];
        switch (kinds[i]) {
            case 'm': tile.tileType = TileType::magic; break;
            case '?': tile.tileType = TileType::question; break;
            case 'g': tile.tileType = TileType::gold; tile.goldValue = GoldValue::Six; break;
            case 'h': tile.tileType = TileType::half; break;
            case 's': tile.tileType = TileType::stone; break;
            case 'f': tile.tileType = TileType::formation; break;
            case 'x': tile.tileType = TileType::special_magic; break;
            case 'n': tile.tileType = TileType::enemy; break;
            case 'b': tile.tileType = TileType::bubble; break;
            case 'e': tile.tileType = TileType::empty; break;
            // A '-' ends up here, and so does a letter without a case, which leaves the tile as it
            // was without any warning.
            default: break;
        }
    }
    return level;
}

// The tiles left on the board, each as name:kind-and-face (a normal tile shows its face number
// only; e empty, m joker, g coin, h half, ? mystery, b bubble).
std::string Left(const BoardState& state) {
    std::string text;
    for (int i = 0; i < state.Model().TileCount(); ++i) {
        if (!state.OnBoard(i)) continue;
        std::string kind;
        // Kind and face are asked of the state, not of the level, because a take can change them.
        // A blank beside a mystery tile of face 2 reads "e" before the take and plain "2" after
        // it.
        switch (state.TypeOf(i)) {
            case TileType::empty: kind = "e"; break;
            case TileType::magic: kind = "m"; break;
            case TileType::gold: kind = "g"; break;
            case TileType::half: kind = "h" + std::to_string(TileNumber(state.FaceOf(i))); break;
            case TileType::question: kind = "?" + std::to_string(TileNumber(state.FaceOf(i))); break;
            case TileType::bubble: kind = "b" + std::to_string(TileNumber(state.FaceOf(i))); break;
            default: kind = std::to_string(TileNumber(state.FaceOf(i))); break;
        }
        text += (text.empty() ? "" : " ") + state.Model().Level().tiles[static_cast<std::size_t>(i)].name + ":" + kind;
    }
    return text;
}

constexpr TraySlot M = kMagicSlot;

TEST(BoardState, PlaysJokersMysteriesAndCoinsAsTheGameDoes) {
    using Outcome = BoardState::Outcome;
    struct Case {
        const char* what;
        LevelFile level;
        std::vector<std::string> taps;
        TrayModel tray;
        std::string left;
        Outcome outcome;
    };
    // A joker's copy is paid for with a tile from the board, which keeps the faces in threes. With
    // 1, 1, joker, 1, 1, 1, 1 the joker becomes the third 1 and the triple clears; t4 leaves the
    // board for it, and t5 to t7 still make a triple. A joker waiting in front copies once its
    // neighbour arrives: after t1 and t2 the tray is 1, 1, t3 has left, and t4 completes the
    // triple.
    const std::vector<Case> cases = {
        {"a joker after a pair copies it and a tile of the face leaves the board", Kinds(Row({1, 1, 50, 1}), "--m-"),
         {"t1", "t2", "t3"}, {}, "", Outcome::Win},
        {"with no tile of the face on the board the joker copies nothing", Kinds(Row({1, 1, 50}), "--m"),
         {"t1", "t2", "t3"}, {W(1), W(1), M}, "", Outcome::Playing},
        {"the first whole tile of the face in board order leaves", Kinds(Row({1, 1, 50, 1, 1, 1, 1}), "--m----"),
         {"t1", "t2", "t3"}, {}, "t5:1 t6:1 t7:1", Outcome::Playing},
        {"failing a whole one, two halves of the face leave", Kinds(Row({1, 1, 50, 1, 1}), "--mhh"),
         {"t1", "t2", "t3"}, {}, "", Outcome::Win},
        {"a joker alone in front copies the next tile", Kinds(Row({50, 1, 1, 1}), "m---"), {"t1", "t2"},
         {W(1), W(1)}, "t4:1", Outcome::Playing},
        {"a joker copies no half", Kinds(Row({50, 1, 1}), "mhh"), {"t2", "t1"}, {H(1), M}, "t3:h1", Outcome::Playing},
        {"three jokers in a row match", Kinds(Row({50, 50, 50, 1, 1, 1}), "mmm---"), {"t1", "t2", "t3"}, {},
         "t4:1 t5:1 t6:1", Outcome::Playing},
        {"jokers that are all that is left vanish", Kinds(Row({1, 1, 1, 50, 50}), "---mm"), {"t4", "t1", "t3"}, {},
         "", Outcome::Win},
        {"a joker's blank neighbour and the last two blanks take name_110", Kinds(Row({50, 9, 9, 9}), "meee"),
         {"t1"}, {M}, "t2:110 t3:110 t4:110", Outcome::Playing},
        {"a mystery tile joins its hidden face's pair", Kinds(Row({1, 1, 1}), "--?"), {"t1", "t2", "t3"}, {}, "",
         Outcome::Win},
        {"a mystery tile's blank neighbours take its hidden face", Kinds(Row({2, 9, 9, 9}), "?eee"), {"t1"},
         {W(2)}, "t2:2 t3:2 t4:2", Outcome::Playing},
        {"a coin skips the tray and turns no blank", Kinds(Row({50, 9, 9, 9}), "geee"), {"t1"}, {},
         "t2:e t3:e t4:e", Outcome::Playing},
        {"the last tile taken as a coin wins", Kinds(Row({1, 1, 1, 50}), "---g"), {"t1", "t2", "t3", "t4"}, {}, "",
         Outcome::Win},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardModel model(c.level);
        BoardState state(model);
        for (const std::string& name : c.taps) {
            const int tile = model.Find(name);
            // Each tap has to be allowed at the moment it is made and while play is still going
            // on; the ASSERT stops the test before Take runs on a tile that cannot be taken.
            ASSERT_TRUE(state.GetOutcome() == Outcome::Playing && state.CanTake(tile)) << name;
            state.Take(tile);
        }
        EXPECT_EQ(state.Tray(), c.tray);
        EXPECT_EQ(Left(state), c.left);
        EXPECT_EQ(state.GetOutcome(), c.outcome);
    }
}

TEST(Solver, DecidesSmallBoards) {
    LevelFile bubbleRow = Row({1, 1, 1});
    bubbleRow.tiles[1].tileType = TileType::bubble;
    LevelFile loneBubble = bubbleRow;
    // Five steps to the side the bubble has no neighbour whose take could pop it, and face 1 can
    // then never reach three.
    loneBubble.tiles[1].localPosition.x += 5;
    // Taking t1 turns the blank beside it into face 1, and the last two blanks follow. Face 1 then
    // has six tiles, which clear as two triples.
    LevelFile blanks = Row({1, 1, 1, 9, 9, 9});
    for (int i = 3; i < 6; ++i) blanks.tiles[static_cast<std::size_t>(i)].tileType = TileType::empty;
    blanks.tiles[3].localPosition.x = -TileGeometry::kTileWidth;  // beside the first tile, whose take turns all three blanks
    // Two halves and two wholes of face 1 come to three wholes, beside a plain triple of face 2.
    LevelFile halves = Row({1, 1, 1, 1, 2, 2, 2});
    halves.tiles[0].tileType = halves.tiles[1].tileType = TileType::half;
    // The bubble at x = 10 has the face of the pair. After t1, t2 and the joker, the joker copies
    // face 1 and the bubble is the tile that leaves for it, so it never needs popping.
    LevelFile loneBubbleAndJoker = Kinds(Row({1, 1, 50}), "--m");
    loneBubbleAndJoker.tiles.push_back(BoardTile("lone", 10, 0, 1, 1, TileType::bubble));
    LevelFile special = Row({1, 1, 1});
    special.levelType = LevelType::Special;
    LevelFile health = special;
    health.levelType = LevelType::Health;
    // Story tiles keep whatever face their data gave them; the game shows name_110 on every one.
    auto story = [](LevelFile level, std::string_view kinds) {
        level = Kinds(std::move(level), kinds);
        level.levelType = LevelType::Special;
        return level;
    };

    struct Case {
        const char* what;
        LevelFile level;
        SolveVerdict verdict;
    };
    // A pile allows one order only, so its verdict can be traced by hand. In 1, 2, 3, 4, 1, 2, 3
    // the tray has seven slots and no triple, so the board is lost. In the coin's pile six slots
    // are filled by 1, 2, 3, 1, 2, 3, the coin passes the tray by, and the next 1 clears a triple;
    // a 4 in its place would be the seventh slot.
    const std::vector<Case> cases = {
        {"six free tiles of two faces", Row({1, 2, 1, 2, 2, 1}), SolveVerdict::Winnable},
        {"each face's third under the others' pairs fills the tray", Pile({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}),
         SolveVerdict::Unwinnable},
        {"the same pile cleared face by face", Pile({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}), SolveVerdict::Winnable},
        {"a bubble popped by its neighbour", bubbleRow, SolveVerdict::Winnable},
        {"a bubble with no neighbour", loneBubble, SolveVerdict::Unwinnable},
        {"blanks turn into the taken tile's face", blanks, SolveVerdict::Winnable},
        {"two halves merge into the third whole", halves, SolveVerdict::Winnable},
        {"a face that cannot be cleared", Row({1, 1, 2, 2, 2, 2}), SolveVerdict::Unwinnable},
        {"a joker's copy takes the tile under it off the board", Kinds(Pile({1, 50, 1, 1}), "-m--"),
         SolveVerdict::Winnable},
        {"a mystery tile under a joker leaves with the copy of its hidden face", Kinds(Pile({1, 50, 1, 1}), "-m?-"),
         SolveVerdict::Winnable},
        {"three jokers vanish when they are all that is left", Kinds(Row({50, 50, 50}), "mmm"), SolveVerdict::Winnable},
        {"mystery tiles play under their hidden faces", Kinds(Row({1, 2, 1, 2, 1, 2}), "??????"),
         SolveVerdict::Winnable},
        {"a mystery tile's hidden face must be cleared too", Kinds(Row({1, 1, 2}), "--?"), SolveVerdict::Unwinnable},
        {"a coin does not go to the tray", Kinds(Pile({1, 2, 3, 1, 2, 3, 50, 1, 2, 3}), "------g---"),
         SolveVerdict::Winnable},
        {"the same pile with a stranger in the coin's place fills the tray", Pile({1, 2, 3, 1, 2, 3, 4, 1, 2, 3, 4, 4}),
         SolveVerdict::Unwinnable},
        {"a bubble nothing pops leaves with a joker's copy", loneBubbleAndJoker, SolveVerdict::Winnable},
        {"a stone is never taken", Kinds(Row({1, 1, 1, 50}), "---s"), SolveVerdict::Unwinnable},
        {"three magic tiles make their triple, whatever faces their data names", story(Row({1, 2, 3, 4, 4, 4}), "xxx"),
         SolveVerdict::Winnable},
        {"a trouble tile passes for no face", story(Row({1, 1, 1, 1, 1, 1}), "n-----"), SolveVerdict::Unwinnable},
        {"a formation tile's triple under a pile", story(Pile({1, 2, 3, 1, 2, 3, 1, 2, 3}), "f--f--f--"), SolveVerdict::Winnable},
        {"two story kinds on one board are not played", story(Row({1, 1, 1, 2, 2, 2}), "fffxxx"), SolveVerdict::NotModelled},
        {"a story kind beside a joker is not played", story(Row({1, 1, 1, 2, 2, 2}), "nnnm"), SolveVerdict::NotModelled},
        {"a story tile beside a bubble is not played", Kinds(Row({1, 1, 1, 2, 2, 2}), "f--b--"), SolveVerdict::NotModelled},
        {"a story board is proven clearable", special, SolveVerdict::Winnable},
        {"a Health level is neither won by emptying nor by a mini-game", health, SolveVerdict::NotModelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SolveResult result = Solve(c.level);
        EXPECT_EQ(result.verdict, c.verdict) << result.reason;
        // A verdict of winnable has to come with an order that CheckTapOrder accepts, signalled by
        // an empty string. The other verdicts must give a reason and leave the order empty, so
        // that no caller takes a partial order for a solution.
        if (result.verdict == SolveVerdict::Winnable) {
            EXPECT_EQ(CheckTapOrder(c.level, result.tapOrder), "");
        } else {
            EXPECT_FALSE(result.reason.empty());
            EXPECT_TRUE(result.tapOrder.empty());
        }
    }
}

TEST(Solver, HonoursFirstTapsAndItsBudget) {
    // Nine free tiles in three triples can be won in many orders, so the opening taps are what the
    // check below really tests: t3 and t6 must come first and in that sequence.
    const LevelFile level = Row({1, 2, 3, 1, 2, 3, 1, 2, 3});
    SolveOptions options;
    options.firstTaps = {"t3", "t6"};
    const SolveResult result = Solve(level, options);
    ASSERT_EQ(result.verdict, SolveVerdict::Winnable);
    EXPECT_EQ(std::vector<std::string>(result.tapOrder.begin(), result.tapOrder.begin() + 2), options.firstTaps);

    // A tap that names no tile makes the board unwinnable from that opening; it is not skipped.
    options.firstTaps = {"nope"};
    EXPECT_EQ(Solve(level, options).verdict, SolveVerdict::Unwinnable);

    // Without this the unknown name would carry over and decide the next verdict before the budget
    // does.
    options.firstTaps.clear();
    options.nodeBudget = 2;
    // With the default budget this pile is found unwinnable. When the search stops early the
    // answer has to be Undecided, as running out of nodes proves nothing about the board.
    EXPECT_EQ(Solve(Pile({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}), options).verdict, SolveVerdict::Undecided);

    // The second t1 names a tile that is already gone, so the replay must report it.
    EXPECT_NE(CheckTapOrder(level, {"t1", "t1"}), "");
    EXPECT_NE(CheckTapOrder(level, {"t1"}), "") << "an unfinished order does not win";
}

TEST(Solver, DecidesLargeTowerBoardsWithinTheDefaultBudget) {
    struct Case {
        const char* what;
        WinnableBoardShape shape;
        int tiles;
    };
    // Members a shape leaves out keep their defaults. The last number is the tile count the
    // builder must reach, 99 or 300.
    const std::vector<Case> cases = {
        {"six layers and a tower of 24", {.columns = 4, .rows = 4, .layers = 6, .towers = 1, .towerHeight = 24}, 99},
        {"six layers, three towers of 28, mystery and coin tiles",
         {.columns = 7, .rows = 6, .layers = 6, .towers = 3, .towerHeight = 28, .mysteries = 20, .coins = 6}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelFile level = MakeWinnableBoard(c.shape, 7);
        // Pins the size of the built board, so a change in the builder cannot quietly turn this
        // into an easier test.
        ASSERT_EQ(static_cast<int>(level.tiles.size()), c.tiles);
        const SolveResult result = Solve(level);
        ASSERT_EQ(result.verdict, SolveVerdict::Winnable) << result.reason;
        EXPECT_EQ(CheckTapOrder(level, result.tapOrder), "");
        // The shapes ask for no jokers. A joker's copy takes a tile off the board untapped, and
        // the order would then be shorter than the board.
        EXPECT_EQ(result.tapOrder.size(), level.tiles.size()) << "every tile is tapped once";
    }
}

}  // namespace
}  // namespace tt
