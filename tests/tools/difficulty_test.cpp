#include "lib/difficulty.hpp"

#include <gtest/gtest.h>

#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::Board;
using test::BoardTile;
using test::Row;

// A pile at one place: only its top tile is ever free.
LevelFile Pile(const std::vector<int>& facesTopFirst) {
    std::vector<TileRecord> tiles;
    const int height = static_cast<int>(facesTopFirst.size());
    for (int i = 0; i < height; ++i)
        tiles.push_back(BoardTile("p" + std::to_string(i + 1), 0, 0, height - i, facesTopFirst[static_cast<std::size_t>(i)]));
    return Board(std::move(tiles));
}

// A lone blank between x (face 1) and y (face 2): whichever is taken first gives it its face, and
// only face 1 can take one more tile. Three more tiles lie apart: one of face 1, two of face 2.
LevelFile LoneBlankBetweenTwoFaces() {
    return Board({BoardTile("x", 0, 0, 1, 1), BoardTile("blank", 1, 0, 1, 9, TileType::empty),
                  BoardTile("y", 2, 0, 1, 2), BoardTile("a", 5, 0, 1, 1), BoardTile("b1", 7, 0, 1, 2),
                  BoardTile("b2", 9, 0, 1, 2)});
}

TEST(Difficulty, FiguresOfBoardsWhoseAnswersAreKnown) {
    struct Case {
        const char* what;
        LevelFile level;
        SolveVerdict verdict;
        int freeAtStart;
        int winningFirstMoves;
        int tightestTray;
        double score;  // < 0: not checked
    };
    const std::vector<Case> cases = {
        {"three free tiles of a face: anything wins with four slots", Row({1, 1, 1}), SolveVerdict::Winnable, 3, 3,
         4, 0},
        // Tray after each take: 1, 2, 3, 4, 5, 6 tiles, then the triples go: only seven slots hold it.
        {"a pile of three faces in turn needs the whole tray", Pile({1, 2, 3, 1, 2, 3, 1, 2, 3}),
         SolveVerdict::Winnable, 1, 1, 7, 25},
        {"a pile of two faces in turn needs five slots", Pile({1, 2, 1, 2, 1, 2}), SolveVerdict::Winnable, 1, 1, 5,
         -1},
        {"taking y first loses", LoneBlankBetweenTwoFaces(), SolveVerdict::Winnable, 5, 4, 4, -1},
        {"a level that cannot be won", Pile({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}), SolveVerdict::Unwinnable, 1, 0, 0,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Difficulty figures = MeasureDifficulty(c.level);
        EXPECT_EQ(figures.solve.verdict, c.verdict) << figures.solve.reason;
        EXPECT_EQ(figures.freeAtStart, c.freeAtStart);
        EXPECT_EQ(figures.winningFirstMoves, c.winningFirstMoves);
        EXPECT_EQ(figures.tightestTray, c.tightestTray);
        EXPECT_EQ(figures.botGames, DifficultyOptions{}.botGames);
        EXPECT_GE(figures.botWinRate, 0);
        EXPECT_LE(figures.botWinRate, 1);
        if (c.score >= 0) {
            EXPECT_DOUBLE_EQ(figures.score, c.score);
        }
    }
}

TEST(Difficulty, TheGreedyPlayerWinsWhatNeedsNoThoughtAndLosesTheTraps) {
    DifficultyOptions options;
    options.botGames = 40;
    EXPECT_EQ(MeasureDifficulty(Row({1, 2, 1, 2, 1, 2}), options).botWins, 40) << "every line wins";
    const Difficulty stuck = MeasureDifficulty(Pile({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}), options);
    EXPECT_EQ(stuck.botWins, 0);
    EXPECT_DOUBLE_EQ(stuck.botCleared, 7.0 / 12) << "every game takes seven tiles, then the tray is full";
    // It sees three free tiles of face 2 and likes them best: now and then it takes y before x.
    const Difficulty trap = MeasureDifficulty(LoneBlankBetweenTwoFaces(), options);
    EXPECT_GT(trap.botWins, 0);
    EXPECT_LT(trap.botWins, 40);
    EXPECT_EQ(MeasureDifficulty(LoneBlankBetweenTwoFaces(), options).botWins, trap.botWins) << "the seeds replay";
}

TEST(Difficulty, NoFiguresWithoutAVerdict) {
    LevelFile health = Row({1, 1, 1});
    health.levelType = LevelType::Health;
    DifficultyOptions options;
    const Difficulty none = MeasureDifficulty(health, options);
    EXPECT_EQ(none.solve.verdict, SolveVerdict::NotModelled);
    EXPECT_EQ(none.score, -1);
    EXPECT_EQ(none.tightestTray, -1);
    EXPECT_EQ(none.botWinRate, -1);

    options.nodeBudget = 2;
    EXPECT_EQ(MeasureDifficulty(Pile({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}), options).score, -1) << "undecided";
}

}  // namespace
}  // namespace tt
