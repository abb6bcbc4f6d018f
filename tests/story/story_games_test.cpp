/*
 * Holds the table of story games against the three places that must agree with it: the scenes the
 * content registers, the shipped level list and the table in the docs. The last two tests work
 * alike. They index the rows by level, strike out each row they meet and report whatever is left,
 * so a gap on either side fails. Adding or moving a story level therefore means changing all of
 * these together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "board/level_file.hpp"
#include "content/game_scene.hpp"
#include "content/story_games.hpp"
#include "flow/mini_game.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/resources.hpp"
#include "platform/world.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

const std::filesystem::path kAssets = TILETRAIL_ASSETS_DIR;

// The map points into the table rather than copying it. Two rows with the same level would leave
// only the later one here.
std::map<int, const StoryGameRow*> RowsByLevel() {
    std::map<int, const StoryGameRow*> rows;
    for (const StoryGameRow& row : StoryGames()) rows[row.level] = &row;
    return rows;
}

TEST(StoryGames, EachRowsSceneCarriesItsControllerAndTheRowsAreDistinct) {
    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    // Nothing reads the scene, but it needs a name to live until the end of the test; a temporary
    // would be gone at once.
    [[maybe_unused]] const GameScene scene{BuildGameScene(world)};
    std::set<std::string> names, files;
    for (const StoryGameRow& row : StoryGames()) {
        SCOPED_TRACE(row.name);
        // A game played on two levels has two rows, each with its own scene piece and board.
        EXPECT_TRUE(names.insert(row.name).second && files.insert(row.levelFile).second) << "one row a level";
        EXPECT_FALSE(std::string(row.objective).empty());
        EXPECT_FALSE(std::string(row.introduction).empty());
        GameObject* piece = Instantiate(ScenePath(row), nullptr);
        ASSERT_TRUE(piece) << "the content registers the row's scene under " << ScenePath(row);
        // Each comparison adds 0 or 1, so the sum counts the controllers of the row's kind. Other
        // controllers on the same piece are allowed.
        int carried = 0;
        for (const MiniGame* game : piece->GetComponents<MiniGame>()) carried += game->Kind() == row.kind;
        EXPECT_EQ(carried, 1) << "the piece carries the row's controller once";
        // Each piece is removed, and a frame passes, before the next row's piece is made.
        Destroy(*piece);
        backend.Step();
    }
}

// The level list names each row's board and scene piece at the row's level, and no story level
// the table lacks.
TEST(StoryGames, TheLevelListAgreesWithTheTable) {
    const HolderReadResult read = ReadLevelHolder(kAssets / "levels" / "level_holder.json");
    ASSERT_TRUE(read.holder);
    const auto& entries = read.holder->totalLevelObject;
    std::map<int, const StoryGameRow*> rows = RowsByLevel();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LevelHolderObject& entry = entries[i];
        // The list is in level order from index 0, so entry 2 is level 3.
        const int level = static_cast<int>(i) + 1;
        const auto row = rows.find(level);
        // An ordinary level must have no row; its other fields are not looked at.
        if (entry.levelType != LevelType::Special) {
            EXPECT_EQ(row, rows.end()) << "level " << level << " is in the table but not a story level in the list";
            continue;
        }
        ASSERT_NE(row, rows.end()) << "story level " << level << " of the list has no row in the table";
        EXPECT_EQ(entry.LevelObject, row->second->levelFile) << "level " << level;
        EXPECT_EQ(entry.LevelTypeObject, ScenePath(*row->second)) << "level " << level;
        EXPECT_TRUE(std::filesystem::exists(kAssets / "levels" / (entry.LevelObject + ".json")));
        EXPECT_TRUE(std::filesystem::exists(kAssets.parent_path() / "scripts" / "examples" / "story" /
                                            ("lose_level_" + std::to_string(level) + ".txt")))
            << "each story level has the play script that loses it";
        // A matched row is struck out, so what remains after the loop is in the table but not in
        // the list.
        rows.erase(row);
    }
    for (const auto& [level, row] : rows) ADD_FAILURE() << row->name << " (level " << level << ") is missing from the level list";
}

// The docs' list of story levels: "| level | `file.json` | `Controller` ...", one line a row.
TEST(StoryGames, TheDocsListEveryRowAndNoOther) {
    std::ifstream docs(kAssets.parent_path() / "docs" / "architecture.md");
    ASSERT_TRUE(docs);
    // Captures the level, the board's file name without its ending, and the controller. The
    // pattern is tied to the start of the line, so other prose and tables in the document are
    // passed over.
    const std::regex line(R"(^\| (\d+) \| `([a-z_]+)\.json` \| `(\w+)`)");
    std::map<int, const StoryGameRow*> rows = RowsByLevel();
    std::string text;
    int listed = 0;
    while (std::getline(docs, text)) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        ++listed;
        const int level = std::stoi(m[1]);
        const auto row = rows.find(level);
        ASSERT_NE(row, rows.end()) << "the docs list level " << level << ", which has no row";
        EXPECT_EQ(m[2].str(), row->second->levelFile) << "level " << level;
        EXPECT_EQ(m[3].str(), row->second->name) << "level " << level;
        rows.erase(row);
    }
    // If the table's layout changes, no line matches; this says so directly, ahead of a failure
    // for each row.
    EXPECT_GT(listed, 0) << "the docs' story table is gone or changed its shape";
    for (const auto& [level, row] : rows) ADD_FAILURE() << row->name << " (level " << level << ") is missing from the docs";
}

}  // namespace
}  // namespace tt
