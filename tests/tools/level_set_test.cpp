/*
 * Tests how boards are made, from bare layout to finished level. The first test checks the
 * geometry MakeLayout produces for each shape, then turns the layout into a level and asks
 * BoardModel which tiles cover which. The second runs GenerateLevel on four plans and compares the
 * result with its plan: tile count, number of each kind, rules, tutorial and the solver's verdict.
 * Both use a tile's index in level.tiles as its index in BoardModel, so the two orders have to
 * stay the same.
 */
#include "lib/level_set.hpp"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "lib/board_model.hpp"

namespace tt {
namespace {

TEST(LayoutGenerator, MakesExactSymmetricLayersForEveryShape) {
    struct Case {
        int tiles;
        int layers;
    };
    // A small board at scale 1, and one that only a larger grid at a smaller scale holds.
    for (const Case& c : {Case{40, 3}, Case{160, 6}}) {
        // Each shape has to reach the exact tile count, not just come near it, while keeping its
        // left and right sides equal.
        for (LayoutShape shape : AllLayoutShapes()) {
            SCOPED_TRACE(std::string(ToString(shape)) + ", " + std::to_string(c.tiles) + " tiles");
            const std::optional<Layout> layout = MakeLayout(shape, c.tiles, c.layers);
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->cells.size(), static_cast<std::size_t>(c.tiles));
            EXPECT_EQ(layout->LayerCount(), c.layers);
            // The grid, shown at the layout's scale, fits where a 7 x 8 board fits at scale 1.
            EXPECT_LE(static_cast<float>(layout->columns) * layout->scale, kMaxLayoutColumns + 1e-4f);
            EXPECT_LE(static_cast<float>(layout->rows) * layout->scale, kMaxLayoutRows + 1e-4f);
            // Collected first, because the checks below look up mirror images and lower neighbours
            // that may come anywhere in the list.
            std::set<std::tuple<int, int, int>> cells;
            for (const LayoutCell& cell : layout->cells) cells.insert({cell.layer, cell.X, cell.Y});
            for (const LayoutCell& cell : layout->cells) {
                // X is measured from the middle of the board, so the mirror image of a cell has
                // the opposite sign; a cell at X = 0 is its own mirror.
                EXPECT_TRUE(cells.contains({cell.layer, -cell.X, cell.Y})) << "mirror of " << cell.X << "," << cell.Y;
                if (StacksStraight(shape)) {
                    if (cell.layer > 1) {
                        EXPECT_TRUE(cells.contains({cell.layer - 1, cell.X, cell.Y}));
                    }
                } else {
                    // Upper layers sit half a tile off the one below, so they half-cover it.
                    EXPECT_EQ((cell.X + cell.layer) % 2 == 0, (layout->cells.front().X + 1) % 2 == 0);
                }
            }
            // Every upper tile lies over tiles of the layer below, at any scale the board is shown.
            const LevelFile level = LayoutToLevel(*layout);
            EXPECT_FLOAT_EQ(level.boardScale, layout->scale);
            const BoardModel model(level);
            for (int tile = 0; tile < model.TileCount(); ++tile) {
                const TileRecord& record = level.tiles[static_cast<std::size_t>(tile)];
                if (record.layerNo > 1) {
                    // Straight stacks need one tile underneath; a tile shifted by half a tile must
                    // rest on at least two.
                    EXPECT_GE(model.Covers(tile).size(), StacksStraight(shape) ? 1u : 2u) << record.name;
                }
            }
        }
    }
    // A layout that does not fit comes back empty instead of being cut down to fewer tiles.
    EXPECT_FALSE(MakeLayout(LayoutShape::Diamond, 400, 3)) << "too big for the board";
    EXPECT_FLOAT_EQ(MakeLayout(LayoutShape::Rectangle, 30, 2)->scale, 1.0f) << "a small board is not shrunk";
}

// Levels the generator makes pass the level rules and are proven winnable, lesson first, with each
// kind where it was asked for.
TEST(LevelSet, GeneratedLevelsPassTheRulesAndAreProvenWinnable) {
    const auto plan = [](int number, LayoutShape shape, int tiles, int layers, int faces) {
        LevelPlan p;
        p.number = number;
        p.shape = shape;
        p.tiles = tiles;
        p.layers = layers;
        p.faces = faces;
        return p;
    };
    LevelPlan firstLesson = plan(1, LayoutShape::Rectangle, 6, 1, 2);
    firstLesson.lesson = LessonKind::Tiles;
    // Two halves make one whole, so 31 tiles count as 30, which divides into ten groups of three.
    LevelPlan halvesLesson = plan(16, LayoutShape::Rectangle, 31, 3, 5);
    halvesLesson.bubbles = 3;
    halvesLesson.halves = 2;
    halvesLesson.lesson = LessonKind::Halves;
    LevelPlan everyKind = plan(120, LayoutShape::Pyramid, 100, 5, 10);
    everyKind.bubbles = 6;
    everyKind.halves = 4;
    everyKind.magic = 3;
    everyKind.question = 6;
    everyKind.gold = 2;
    // Blanks are given in multiples of three, as rule 3 counts them too.
    everyKind.empty = 6;
    LevelPlan towers = plan(250, LayoutShape::Towers, 152, 6, 12);
    towers.magic = 2;
    towers.empty = 3;

    for (const LevelPlan& p : {firstLesson, halvesLesson, everyKind, towers}) {
        SCOPED_TRACE("level " + std::to_string(p.number));
        std::string failure;
        // The failure text is passed on to the assertion, so a plan that cannot be met says why.
        const std::optional<GeneratedLevel> generated = GenerateLevel(p, 5, GenerateOptions{}, &failure);
        ASSERT_TRUE(generated) << failure;
        const LevelFile& level = generated->built.level;
        EXPECT_TRUE(CheckLevelRules(level, "generated", &generated->built.entry).empty());
        EXPECT_EQ(static_cast<int>(level.tiles.size()), p.tiles);
        const BoardModel model(level);
        // Looking up a missing key gives 0, so a kind the plan does not ask for is checked to be
        // absent.
        std::map<TileType, int> kinds;
        for (int tile = 0; tile < model.TileCount(); ++tile) {
            const TileRecord& record = level.tiles[static_cast<std::size_t>(tile)];
            ++kinds[record.tileType];
            // Gold must lie free from the start, and magic must be on the bottom layer.
            if (record.tileType == TileType::gold) {
                EXPECT_TRUE(model.CoveredBy(tile).empty()) << record.name;
            }
            if (record.tileType == TileType::magic) {
                EXPECT_EQ(record.layerNo, 1) << record.name;
            }
        }
        EXPECT_EQ(kinds[TileType::bubble], p.bubbles);
        EXPECT_EQ(kinds[TileType::half], p.halves);
        EXPECT_EQ(kinds[TileType::magic], p.magic);
        EXPECT_EQ(kinds[TileType::question], p.question);
        EXPECT_EQ(kinds[TileType::gold], p.gold);
        EXPECT_EQ(kinds[TileType::empty], p.empty);
        ASSERT_EQ(generated->solve.verdict, SolveVerdict::Winnable) << generated->solve.reason;
        // The tap order is replayed only for plans without magic, question or gold tiles, which
        // here means the two lesson levels.
        if (p.magic + p.question + p.gold == 0) {
            EXPECT_EQ(CheckTapOrder(level, generated->solve.tapOrder), "");
        }
        EXPECT_EQ(generated->built.entry.hasTutorial, p.lesson != LessonKind::None);
        if (p.lesson != LessonKind::None) {
            ASSERT_TRUE(level.tutorialItems);
            const auto& lesson = level.tutorialItems->tutorialSteps.front().tutorialItems;
            EXPECT_EQ(lesson.size(), p.lesson == LessonKind::Halves ? 2u : 3u);
            // The lesson has to show the opening moves of the proven solution, in the same order,
            // so that following it cannot lead away from a win.
            EXPECT_TRUE(std::equal(lesson.begin(), lesson.end(), generated->solve.tapOrder.begin()));
        }
    }
}

}  // namespace
}  // namespace tt
