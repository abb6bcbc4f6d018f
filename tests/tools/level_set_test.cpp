#include "lib/level_set.hpp"

#include <set>

#include <gtest/gtest.h>

#include "lib/board_model.hpp"

namespace tt {
namespace {

TEST(LayoutGenerator, MakesExactSymmetricLayersForEveryShape) {
    for (LayoutShape shape : {LayoutShape::Rectangle, LayoutShape::Diamond, LayoutShape::Heart, LayoutShape::Pyramid,
                              LayoutShape::Rings, LayoutShape::Columns}) {
        SCOPED_TRACE(std::string(ToString(shape)));
        const std::optional<Layout> layout = MakeLayout(shape, 40, 3);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->cells.size(), 40u);
        EXPECT_EQ(layout->LayerCount(), 3);
        EXPECT_LE(layout->columns, kMaxLayoutColumns);
        EXPECT_LE(layout->rows, kMaxLayoutRows);
        std::set<std::tuple<int, int, int>> cells;
        for (const LayoutCell& cell : layout->cells) cells.insert({cell.layer, cell.X, cell.Y});
        for (const LayoutCell& cell : layout->cells) {
            EXPECT_TRUE(cells.contains({cell.layer, -cell.X, cell.Y})) << "mirror of " << cell.X << "," << cell.Y;
            // Upper layers sit half a tile off the one below, so they half-cover it.
            EXPECT_EQ((cell.X + cell.layer) % 2 == 0, (layout->cells.front().X + 1) % 2 == 0);
        }
        // Every upper tile lies over tiles of the layer below.
        const LevelFile level = LayoutToLevel(*layout);
        const BoardModel model(level);
        for (int tile = 0; tile < model.TileCount(); ++tile) {
            if (level.tiles[static_cast<std::size_t>(tile)].layerNo > 1) {
                EXPECT_GE(model.Covers(tile).size(), 2u) << level.tiles[static_cast<std::size_t>(tile)].name;
            }
        }
    }
    EXPECT_FALSE(MakeLayout(LayoutShape::Diamond, 400, 3)) << "too big for the board";
}

// Levels the generator makes pass the level rules and are proven winnable, lesson first.
TEST(LevelSet, GeneratedLevelsPassTheRulesAndTheSolver) {
    for (int number : {1, 9, 16, 33}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelPlan plan = PlanLevel(number);
        std::string failure;
        const std::optional<GeneratedLevel> generated = GenerateLevel(plan, 5, GenerateOptions{}, &failure);
        ASSERT_TRUE(generated) << failure;
        const LevelFile& level = generated->built.level;
        EXPECT_TRUE(CheckLevelRules(level, "generated", &generated->built.entry).empty());
        EXPECT_EQ(static_cast<int>(level.tiles.size()), plan.TileCount());
        int bubbles = 0, halves = 0;
        for (const TileRecord& tile : level.tiles) {
            bubbles += tile.tileType == TileType::bubble;
            halves += tile.tileType == TileType::half;
        }
        EXPECT_EQ(bubbles, plan.bubbles);
        EXPECT_EQ(halves, 2 * plan.halfGroups);
        ASSERT_EQ(generated->solve.verdict, SolveVerdict::Winnable);
        EXPECT_EQ(CheckTapOrder(level, generated->solve.tapOrder), "");
        EXPECT_EQ(generated->built.entry.hasTutorial, plan.tutorial);
        if (plan.tutorial) {
            ASSERT_TRUE(level.tutorialItems);
            const auto& lesson = level.tutorialItems->tutorialSteps.front().tutorialItems;
            EXPECT_TRUE(std::equal(lesson.begin(), lesson.end(), generated->solve.tapOrder.begin()));
        }
    }
}

}  // namespace
}  // namespace tt
