#include "lib/solver.hpp"

#include <gtest/gtest.h>

#include "lib/board_model.hpp"
#include "lib/tray_model.hpp"
#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::Board;
using test::BoardTile;
using test::Row;

TraySlot W(int face) { return {TileNameFromNumber(face), false}; }
TraySlot H(int face) { return {TileNameFromNumber(face), true}; }

TEST(TrayModel, PlacesMergesAndRemovesAsTheGameDoes) {
    struct Case {
        const char* what;
        TrayModel tray;
        TraySlot take;
        TrayModel expected;
    };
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
    full.Take(W(4));
    EXPECT_TRUE(full.OutOfSpace());
}

TEST(TrayModel, TripleScanKeepsItsQuirks) {
    TrayModel four = {W(1), W(1), W(1), W(1)};
    four.ScanTriples();
    EXPECT_EQ(four, (TrayModel{W(1)})) << "four in a row lose the first three";

    TrayModel two = {W(1), W(1), W(1), W(2), W(2), W(2)};
    two.ScanTriples();
    EXPECT_EQ(two, (TrayModel{W(2), W(2), W(2)})) << "the triple right after a removed one waits";
    two.ScanTriples();
    EXPECT_TRUE(two.Empty()) << "and goes with the next resolution";
}

TEST(BoardModel, CoversOnlyWhatItOverlaps) {
    EXPECT_TRUE(CircleOverlapsBox({0, 0}, 0.1f, {0.5f, 0}, {0.45f, 0.45f}));
    EXPECT_FALSE(CircleOverlapsBox({0, 0}, 0.1f, {0.55f, 0}, {0.45f, 0.45f})) << "touching is not overlapping";
    EXPECT_TRUE(CircleOverlapsBox({0, 0}, 0.1f, {0.1f, 0.1f}, {0.05f, 0.05f})) << "centre inside the box";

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
    EXPECT_EQ(BoardModel(level, 1.45f).CoveredBy(0), model.CoveredBy(0));
}

// A pile of tiles at one place: only the top one is ever free.
LevelFile Pile(const std::vector<int>& facesTopFirst) {
    std::vector<TileRecord> tiles;
    const int height = static_cast<int>(facesTopFirst.size());
    for (int i = 0; i < height; ++i)
        tiles.push_back(BoardTile("p" + std::to_string(i + 1), 0, 0, height - i, facesTopFirst[static_cast<std::size_t>(i)]));
    return Board(std::move(tiles));
}

TEST(Solver, DecidesSmallBoards) {
    LevelFile bubbleRow = Row({1, 1, 1});
    bubbleRow.tiles[1].tileType = TileType::bubble;
    LevelFile loneBubble = bubbleRow;
    loneBubble.tiles[1].localPosition.x += 5;
    LevelFile blanks = Row({1, 1, 1, 9, 9, 9});
    for (int i = 3; i < 6; ++i) blanks.tiles[static_cast<std::size_t>(i)].tileType = TileType::empty;
    blanks.tiles[3].localPosition.x = -TileGeometry::kTileWidth;  // beside the first tile, whose take turns all three blanks
    LevelFile halves = Row({1, 1, 1, 1, 2, 2, 2});
    halves.tiles[0].tileType = halves.tiles[1].tileType = TileType::half;
    LevelFile magic = Row({1, 1, 1});
    magic.tiles[0].tileType = TileType::magic;
    LevelFile special = Row({1, 1, 1});
    special.levelType = LevelType::Special;
    LevelFile health = special;
    health.levelType = LevelType::Health;

    struct Case {
        const char* what;
        LevelFile level;
        SolveVerdict verdict;
    };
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
        {"magic is not played", magic, SolveVerdict::NotModelled},
        {"a story board is proven clearable", special, SolveVerdict::Winnable},
        {"a Health level is neither won by emptying nor by a mini-game", health, SolveVerdict::NotModelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SolveResult result = Solve(c.level);
        EXPECT_EQ(result.verdict, c.verdict) << result.reason;
        if (result.verdict == SolveVerdict::Winnable) {
            EXPECT_EQ(CheckTapOrder(c.level, result.tapOrder), "");
        } else {
            EXPECT_FALSE(result.reason.empty());
            EXPECT_TRUE(result.tapOrder.empty());
        }
    }
}

TEST(Solver, HonoursFirstTapsAndItsBudget) {
    const LevelFile level = Row({1, 2, 3, 1, 2, 3, 1, 2, 3});
    SolveOptions options;
    options.firstTaps = {"t3", "t6"};
    const SolveResult result = Solve(level, options);
    ASSERT_EQ(result.verdict, SolveVerdict::Winnable);
    EXPECT_EQ(std::vector<std::string>(result.tapOrder.begin(), result.tapOrder.begin() + 2), options.firstTaps);

    options.firstTaps = {"nope"};
    EXPECT_EQ(Solve(level, options).verdict, SolveVerdict::Unwinnable);

    options.firstTaps.clear();
    options.nodeBudget = 2;
    EXPECT_EQ(Solve(Pile({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}), options).verdict, SolveVerdict::Undecided);

    EXPECT_NE(CheckTapOrder(level, {"t1", "t1"}), "");
    EXPECT_NE(CheckTapOrder(level, {"t1"}), "") << "an unfinished order does not win";
}

}  // namespace
}  // namespace tt
