/*
 * Checks two tools on small in-memory inputs: one hands out faces and kinds to the tiles of a
 * finished board, the other sets map buttons along a path. The Field tests hold a LevelFile next
 * to a Field built on it: requests go into field.level, TileNameAssign carries them out, and the
 * outcome is read from the board itself, which the Field changes in place. An empty list of
 * problems means success. A second run on the same board starts from what the first one left
 * there.
 */
#include "lib/field.hpp"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "lib/level_generator.hpp"
#include "platform/log.hpp"
#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::BoardTile;

// Six tiles on layer 1 and three on layer 2, all of face name_1 to start with.
LevelFile TwoLayers() {
    std::vector<TileRecord> tiles;
    // The lower tiles stand at x = 0 to 5, the upper ones at x = 0.5, 1.5 and 2.5. Face 1 doubles
    // as the mark of a tile that has no face yet, which the Field tests count on.
    for (int i = 0; i < 6; ++i) tiles.push_back(BoardTile("tile_" + std::to_string(i + 1), static_cast<float>(i), 0, 1, 1));
    for (int i = 0; i < 3; ++i) tiles.push_back(BoardTile("tile_" + std::to_string(i + 7), i + 0.5f, 0.5f, 2, 1));
    return test::Board(std::move(tiles));
}

// The total is summed from the per-layer counts, so the two cannot disagree: {{"1", 3}} gives
// tileCount 3. The details are moved only after the loop has read them.
NormalTileData Face(int face, std::vector<LayerDetail> details) {
    NormalTileData data;
    data.tileName = TileNameFromNumber(face);
    for (const LayerDetail& detail : details) data.tileCount += detail.tileCount;
    data.LayerDetails = std::move(details);
    return data;
}

// Only faces that occur on the layer get a key, so comparing the whole map also shows that no
// other face slipped in.
std::map<int, int> FaceCounts(const LevelFile& level, int layer) {
    std::map<int, int> counts;
    for (const TileRecord& tile : level.tiles)
        if (tile.layerNo == layer) ++counts[TileNumber(tile.tileName)];
    return counts;
}

TEST(Field, PutsFacesOnTheNamedLayersAndASecondRunOnlyOnUnusedTiles) {
    LevelFile board = TwoLayers();
    Field field(board, 11);
    // Layer 1 has six tiles: three take face 5 and three are left over, two of which become
    // bubbles. Layer 2 is used up by its three tiles of face 6.
    field.level.TotalUniqueTile = {Face(5, {{"1", 3}}), Face(6, {{"2", 3}})};
    VariationTileData bubbles;
    bubbles.tileType = TileType::bubble;
    bubbles.tileCount = 2;
    bubbles.LayerDetails = {{"1", 2}};
    field.level.VariationTileDatas = {bubbles};
    field.level.RenameLabels();
    EXPECT_EQ(field.level.TotalUniqueTile[1].name, "Tile 2");
    EXPECT_EQ(field.level.VariationTileDatas[0].name, "bubble");

    ASSERT_TRUE(field.TileNameAssign().empty());
    EXPECT_EQ(FaceCounts(board, 1), (std::map<int, int>{{1, 3}, {5, 3}}));
    EXPECT_EQ(FaceCounts(board, 2), (std::map<int, int>{{6, 3}}));
    // Kinds only on tiles that got no face, renamed after the kind and still uniquely named.
    int bubbleCount = 0;
    for (const TileRecord& tile : board.tiles) {
        if (tile.tileType != TileType::bubble) continue;
        ++bubbleCount;
        EXPECT_EQ(TileNumber(tile.tileName), 1);
        EXPECT_TRUE(tile.name.starts_with("bubble_")) << tile.name;
    }
    EXPECT_EQ(bubbleCount, 2);

    const LevelFile afterFirst = board;
    // ResetData empties the requests only; the board keeps the faces it was given.
    field.level.ResetData();
    EXPECT_TRUE(field.level.TotalUniqueTile.empty() && field.level.VariationTileDatas.empty());
    // A bubble still shows face 1 and so counts as unused: the three tiles left over on layer 1,
    // both bubbles included, take face 8.
    field.level.TotalUniqueTile = {Face(8, {{"1", 3}})};
    ASSERT_TRUE(field.TileNameAssign().empty());
    EXPECT_EQ(FaceCounts(board, 1), (std::map<int, int>{{5, 3}, {8, 3}}));
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        if (TileNumber(afterFirst.tiles[i].tileName) != 1) {
            EXPECT_EQ(board.tiles[i].tileName, afterFirst.tiles[i].tileName);
        }
    }

    // Nothing is left without a face on layer 1: one more face there is refused, not looped on.
    field.level.TotalUniqueTile = {Face(9, {{"1", 1}})};
    EXPECT_FALSE(field.TileNameAssign().empty());
}

TEST(Field, RefusesInconsistentLayerCountsAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<NormalTileData> faces;
        std::vector<LayerDetail> variations;
        const char* mention;
    };
    // The first problem has to name the culprit. Layer 2 has three tiles while the first case asks
    // for 3 + 1 = 4; in the last case six faces use up layer 1, so no tile is left for a kind.
    const std::vector<Case> cases = {
        {"more faces than the layer has tiles", {Face(5, {{"2", 3}}), Face(6, {{"2", 1}})}, {}, "layer 2"},
        {"a layer that is not a decimal number", {Face(5, {{"1a", 3}})}, {}, "\"1a\""},
        {"a negative count", {Face(5, {{"1", -3}})}, {}, "-3"},
        {"a layer the board does not have", {Face(5, {{"4", 3}})}, {}, "layer 4"},
        {"more kinds than the layer has faceless tiles", {Face(5, {{"1", 6}})}, {{"1", 1}}, "layer 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelFile board = TwoLayers();
        const LevelFile before = board;
        Field field(board, 3);
        field.level.TotalUniqueTile = c.faces;
        if (!c.variations.empty()) {
            VariationTileData gold;
            gold.tileType = TileType::gold;
            gold.LayerDetails = c.variations;
            field.level.VariationTileDatas = {gold};
            field.level.RenameLabels();
        }
        const std::vector<std::string> problems = field.TileNameAssign();
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(c.mention), std::string::npos) << problems.front();
        // The case with kinds is held to less: its faces are a valid request by themselves, so
        // only the absence of gold tiles is checked there.
        if (c.variations.empty()) {
            EXPECT_EQ(board, before);
        }
        for (const TileRecord& tile : board.tiles) EXPECT_NE(tile.tileType, TileType::gold);
    }

    LevelFile board = TwoLayers();
    Field field(board, 3);
    // The index counts from 0 and the tile names from 1, so index 4 is tile_5 and becomes gold_5.
    field.VariationTileGenerate(TileType::gold, 4);
    EXPECT_EQ(board.tiles[4].goldValue, GoldValue::Three);
    EXPECT_EQ(board.tiles[4].name, "gold_5");
}

TEST(LevelGenerator, PlacesNumberedButtonsAlongThePath) {
    LevelGenerator generator;
    generator.waypoints = {{0, 0}, {2, 3}, {0, 6}, {2, 9}};
    generator.Amount = 20;
    // Numbering goes on from the group before: with 20 buttons a group, index 1 starts at 1 * 20 +
    // 1 = 21 and ends at 40. Every tenth button is a boss, here levels 30 and 40.
    generator.siblingIndex = 1;
    generator.Gen();
    ASSERT_EQ(generator.Parent.size(), 20u);
    EXPECT_EQ(generator.Parent.front().TextLevel, "21");
    EXPECT_EQ(generator.Parent.back().TextLevel, "40");
    for (std::size_t i = 0; i < generator.Parent.size(); ++i)
        EXPECT_EQ(generator.Parent[i].buttonTemplate == MapButtonTemplate::Boss, i == 9 || i == 19) << i;
    EXPECT_TRUE(NearlyEqual(generator.Parent.front().position, {0, 0, 0}));
    EXPECT_TRUE(NearlyEqual(generator.Parent.back().position, {2, 9, 0}));
    // Evenly spread along the curve: neighbouring buttons are about equally far apart.
    const float first = Distance(generator.Parent[0].position, generator.Parent[1].position);
    for (std::size_t i = 1; i + 1 < generator.Parent.size(); ++i)
        EXPECT_NEAR(Distance(generator.Parent[i].position, generator.Parent[i + 1].position), first, 0.1f * first);

    // Clearing first means an empty Parent after the next Gen can only come from Gen placing
    // nothing. The log capture has to exist before that call to see its message.
    generator.ClearAll();
    EXPECT_TRUE(generator.Parent.empty());
    LogCapture log;
    generator.waypoints.clear();
    generator.Gen();
    EXPECT_TRUE(generator.Parent.empty());
    EXPECT_TRUE(log.Contains("no waypoints"));
}

}  // namespace
}  // namespace tt
