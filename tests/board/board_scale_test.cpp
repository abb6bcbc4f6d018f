#include <gtest/gtest.h>

#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/resources.hpp"
#include "support/board_fixture.hpp"
#include "tools/board_builder.hpp"

namespace tt {
namespace {

LevelFile ThreeInARow() {
    return test::Board({test::BoardTile("a", 0, 0, 1, 1), test::BoardTile("b", 1, 0, 1, 1), test::BoardTile("c", 2, 0, 1, 1)});
}

// A large board is shown smaller through its tile container's scale: the scale is kept in the
// file only when it is not 1, read back, refused where a tile would be too small to tap, and given
// to the container the board is built with.
TEST(BoardScale, IsStoredCheckedAndGivenToTheTileContainer) {
    LevelFile level = ThreeInARow();
    EXPECT_FALSE(LevelFileToJson(level).contains("boardScale")) << "files of boards at scale 1 stay as they were";
    level.boardScale = 0.75f;
    const LevelReadResult read = ParseLevelFile(LevelFileToJson(level).dump(), "scaled.json");
    ASSERT_TRUE(read.level) << read.issues.front().ToString();
    EXPECT_FLOAT_EQ(read.level->boardScale, 0.75f);

    for (float scale : {0.3f, 1.5f}) {
        level.boardScale = scale;
        const LevelReadResult refused = ParseLevelFile(LevelFileToJson(level).dump(), "scaled.json");
        ASSERT_FALSE(refused.issues.empty()) << scale;
        EXPECT_EQ(refused.issues.front().rule, 9);
        EXPECT_NE(refused.issues.front().message.find("boardScale"), std::string::npos);
    }

    level.boardScale = 0.75f;
    Resources::Register("Test/Scaled", [level](Transform* parent) -> GameObject& {
        return BuildLevelObject(level, LevelHolderObject{"1", "scaled"}, parent);
    });
    test::BoardFixture f;
    f.LoadLevelObject("Test/Scaled");
    ASSERT_NE(f.container, nullptr);
    EXPECT_FLOAT_EQ(f.container->localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(f.container->localScale().y, 0.75f);
    Resources::Unregister("Test/Scaled");
}

}  // namespace
}  // namespace tt
