/*
 * Takes level files from disk to game objects and checks what arrives at each stage.
 * RegisterLevelContent reads the list and its boards in one go, while RegisterLevelList reads the
 * list alone and leaves each board to ReadLevelBoard. Both return a reference to content whose
 * flags run parallel to the list and whose problems collect the refusals. A board that passes is
 * registered in Resources under "Levels/", and the fixture builds it from there. The tests with
 * their own directories must therefore write the boards and the list before they call the loader.
 */
#include "board/level_loader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/all_tile_controller.hpp"
#include "board/levels.hpp"
#include "board/tile.hpp"
#include "board/tile_trigger.hpp"
#include "board/tutorial_items.hpp"
#include "flow/game_manager.hpp"
#include "lib/board_model.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "support/board_fixture.hpp"
#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::Row;

// The macro must expand to a string literal, because it is joined to "/levels" by the compiler.
const std::filesystem::path kLevelsDir = TILETRAIL_ASSETS_DIR "/levels";

// Gives a set, so the order in which covering tiles were found does not matter. Empty references
// are skipped, and two tiles of the same name would count as one.
std::set<std::string> Names(const std::vector<Ref<Transform>>& over) {
    std::set<std::string> names;
    for (const Ref<Transform>& t : over)
        if (t) names.insert(t->gameObject().name);
    return names;
}

// Level 16 has four layers, bubbles, halves and a lesson.
TEST(LevelLoader, BuildsTheBoardAsTheLevelFileLaysItOut) {
    const LevelContent& content = RegisterLevelContent(kLevelsDir);
    // Guards the index 15 used below.
    ASSERT_GE(content.holder.totalLevelObject.size(), 40u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    EXPECT_EQ(&LevelHolderAsset(), &content);
    // The list counts from 0, so entry 15 is level 16.
    const LevelHolderObject& entry = content.holder.totalLevelObject[15];
    // Reads the same file directly to get the expected values. Both sides use the same reader, so
    // what the comparison below tests is the building of the objects.
    const LevelReadResult read = ReadLevelFile(LevelFilePath(kLevelsDir, entry), &entry);
    ASSERT_TRUE(read.level);
    const LevelFile& level = *read.level;

    BoardFixture f;
    // Puts left-over values into the controller first. Without them, the checks that loading
    // resets the move count, the undo list and the spacing could pass on a controller that was
    // never touched.
    f.board->moveID = 4;
    f.board->UndoTileList.resize(2);
    f.board->xValue = 9;
    Levels& levels = f.LoadLevelObject(LevelObjectPath(entry));
    GameObject& root = levels.gameObject();

    EXPECT_EQ(root.name, "level_016");
    EXPECT_EQ(root.transform().parent(), f.gm->levelBoard.Get());
    EXPECT_EQ(levels.levelType, entry.levelType);
    EXPECT_EQ(Levels::instance.Get(), &levels);
    EXPECT_EQ(f.board->board.Get(), &root.transform()) << "the new board takes the controller over";
    EXPECT_EQ(f.board->moveID, 0);
    EXPECT_TRUE(f.board->UndoTileList.empty());
    EXPECT_FLOAT_EQ(f.board->xValue, level.xValue);
    EXPECT_FLOAT_EQ(f.board->yValue, level.yValue);

    ASSERT_EQ(root.transform().childCount(), 1);
    Transform& container = *root.transform().GetChild(0);
    // Stops on a wrong count, since the loop pairs child i with record i. It also relies on the
    // builder keeping the tiles in file order.
    ASSERT_EQ(container.childCount(), static_cast<int>(level.tiles.size()));
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const TileRecord& record = level.tiles[i];
        SCOPED_TRACE(record.name);
        GameObject& object = container.GetChild(static_cast<int>(i))->gameObject();
        EXPECT_EQ(object.name, record.name);
        const Tile* tile = object.GetComponent<Tile>();
        ASSERT_TRUE(tile);
        EXPECT_TRUE(object.GetComponent<TileTrigger>());
        EXPECT_TRUE(object.GetComponent<BoxCollider2D>());
        // Compared exactly, with no tolerance: the position relative to the container must be the
        // one in the file.
        EXPECT_EQ(object.transform().localPosition(), record.localPosition);
        EXPECT_EQ(tile->layerNo, record.layerNo);
        EXPECT_EQ(tile->tileType, record.tileType);
        EXPECT_EQ(tile->tileName, record.tileName);
        EXPECT_EQ(tile->goldValue, record.goldValue);
        EXPECT_EQ(tile->weapon_type, record.weapon_type);
        EXPECT_EQ(tile->col, record.col);
        EXPECT_EQ(tile->isClickable, record.isClickable);
        EXPECT_FLOAT_EQ(tile->small_radius, record.small_radius);
        EXPECT_FLOAT_EQ(tile->big_radius, record.big_radius);
        // The sizes must agree before the points are compared by index.
        ASSERT_EQ(tile->overlap_small.size(), record.overlap_small.size());
        for (std::size_t p = 0; p < record.overlap_small.size(); ++p)
            EXPECT_EQ(tile->overlap_small[p]->localPosition().xy(), record.overlap_small[p]);
        // The record holds a flag and the tile a reference, so what is compared is whether the
        // reference is set.
        EXPECT_EQ(static_cast<bool>(tile->tutorialObject), record.tutorialObject);
        ASSERT_TRUE(tile->TileFaceView);
        EXPECT_EQ(tile->TileFaceView->sortingLayerName, record.sortingLayer);
        // Expected on every tile, whatever its type, not just on bubble tiles.
        EXPECT_TRUE(tile->bubbleOfTile);
    }

    const auto* items = root.GetComponent<TutorialItems>();
    ASSERT_TRUE(items);
    ASSERT_TRUE(level.tutorialItems);
    ASSERT_EQ(items->tutorialSteps.size(), level.tutorialItems->tutorialSteps.size());
    std::vector<std::string> stepNames;
    // The file names its step tiles and the built object refers to them, so the references are
    // turned back into names. The first step is compared tile by tile, the later ones by their
    // number alone.
    for (const Ref<Tile>& tile : items->tutorialSteps[0].tutorialItems) stepNames.push_back(tile->gameObject().name);
    EXPECT_EQ(stepNames, level.tutorialItems->tutorialSteps[0].tutorialItems);
    EXPECT_EQ(items->tilesOtherThenTutorial.size(), level.tutorialItems->tilesOtherThenTutorial.size());

    // Once the tiles have started, each finds over it exactly the tiles the level tools find.
    f.Frames(1);
    f.Seconds(0.3);
    ASSERT_EQ(f.board->tiles_on_board.size(), level.tiles.size());
    // Works out the covering from the file alone, without the scene, which gives a second opinion
    // on what the running tiles found. Index i means the same tile in the model, the file and
    // tiles_on_board.
    const BoardModel model(level);
    int covered = 0;
    for (int i = 0; i < model.TileCount(); ++i) {
        if (!model.CoveredBy(i).empty()) ++covered;
        std::set<std::string> expected;
        for (int over : model.CoveredBy(i)) expected.insert(level.tiles[static_cast<std::size_t>(over)].name);
        EXPECT_EQ(Names(f.board->tiles_on_board[static_cast<std::size_t>(i)]->tiles_over_me), expected)
            << level.tiles[static_cast<std::size_t>(i)].name;
    }
    // Two empty sets also agree, so the loop would prove little on a flat board. This makes sure
    // that enough tiles really are covered.
    EXPECT_GT(covered, 10);
}

// The level list of three boards, the middle one spoilt: it is refused, naming file, tile and
// rule, and the other two load.
TEST(LevelLoader, RefusesABrokenBoardAndLoadsTheOthers) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> spoil;
        const char* where;
        int rule;
    };
    // Each edit is made to a good board of three tiles with face 1, named t1 to t3. Index 1 is
    // therefore t2, and erasing index 2 leaves two tiles of face 1, which is no multiple of three;
    // that fault is reported against t1.
    const std::vector<Case> cases = {
        {"unknown type", [](auto& j) { j["tiles"][1]["TileType"] = "sparkly"; }, "tile 't2'", 2},
        {"a face count that cannot be cleared", [](auto& j) { j["tiles"].erase(2); }, "tile 't1'", 3},
        {"a face outside the picture lists", [](auto& j) { j["tiles"][0]["tileName"] = "name_111"; }, "tile 't1'", 5},
    };
    const auto dir = std::filesystem::temp_directory_path() / "tiletrail_level_loader";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, or an earlier run that stopped at a failed ASSERT and
        // never reached the removal at the end.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        LevelHolder holder;
        for (const char* name : {"level_a", "level_b", "level_c"}) {
            holder.totalLevelObject.push_back({name, name});
            nlohmann::ordered_json json = LevelFileToJson(Row({1, 1, 1}));
            if (std::string(name) == "level_b") c.spoil(json);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the loader opens it.
            std::ofstream(dir / (std::string(name) + ".json")) << json.dump(2);
        }
        ASSERT_TRUE(WriteLevelHolder(dir / "level_holder.json", holder));

        // Must exist before the loader runs, to catch the lines it logs.
        LogCapture log;
        const LevelContent& content = RegisterLevelContent(dir);
        EXPECT_EQ(content.usable, (std::vector<bool>{true, false, true}));
        ASSERT_FALSE(content.problems.empty());
        const std::string& problem = content.problems.front();
        for (const std::string& part : {std::string("level_b.json"), std::string(c.where), "rule " + std::to_string(c.rule)}) {
            EXPECT_NE(problem.find(part), std::string::npos) << problem;
            EXPECT_TRUE(log.Contains(part)) << log.Text();
        }
        EXPECT_TRUE(Resources::Has("Levels/level_a"));
        EXPECT_FALSE(Resources::Has("Levels/level_b"));
        EXPECT_TRUE(Resources::Has("Levels/level_c"));

        BoardFixture f;
        // level_c stands after the refused board in the list, so loading it shows that the refusal
        // did not end the reading.
        f.LoadLevelObject("Levels/level_c");
        EXPECT_EQ(f.container->childCount(), 3);
    }
    std::filesystem::remove_all(dir);
}

// The game reads the list at start and a board only when its level is started: one read each,
// a missing or refused file reported then, and the level refused, not the others.
TEST(LevelLoader, TheListComesFirstAndEachBoardIsReadWhenAskedFor) {
    // A different directory from the test above, so that neither removes the other's files if they
    // run side by side.
    const auto dir = std::filesystem::temp_directory_path() / "tiletrail_level_list_only";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    LevelHolder holder;
    for (const char* name : {"level_a", "level_b", "level_c"}) holder.totalLevelObject.push_back({name, name});
    std::ofstream(dir / "level_a.json") << LevelFileToJson(Row({1, 1, 1})).dump(2);
    // Cut off in the middle of the array, so it cannot be parsed. level_c is in the list but gets
    // no file at all, which gives one refused and one missing board.
    std::ofstream(dir / "level_b.json") << "{ \"tiles\": [";
    ASSERT_TRUE(WriteLevelHolder(dir / "level_holder.json", holder));

    LogCapture log;
    const LevelContent& content = RegisterLevelList(dir);
    ASSERT_EQ(content.holder, holder);
    EXPECT_EQ(content.read, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(content.problems.empty()) << "no board read yet, so none refused";
    for (const char* name : {"Levels/level_a", "Levels/level_b", "Levels/level_c"})
        EXPECT_FALSE(Resources::Has(name)) << name;

    const auto& entries = content.holder.totalLevelObject;
    EXPECT_TRUE(ReadLevelBoard(entries[0]));
    EXPECT_TRUE(Resources::Has("Levels/level_a"));
    // content is a reference to the loader's own record, so it shows the new flag without being
    // fetched again.
    EXPECT_EQ(content.read, (std::vector<bool>{true, false, false})) << "the others are left unread";
    // The second round must fail like the first but add no problem: four failing calls leave two
    // entries, in the order in which the boards were first asked for.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(ReadLevelBoard(entries[1])) << "refused";
        EXPECT_FALSE(ReadLevelBoard(entries[2])) << "missing";
    }
    ASSERT_EQ(content.problems.size(), 2u) << "each fault reported once";
    EXPECT_NE(content.problems[0].find("level_b.json"), std::string::npos) << content.problems[0];
    EXPECT_NE(content.problems[1].find("level_c.json"), std::string::npos) << content.problems[1];
    EXPECT_TRUE(log.Contains("level refused: ")) << log.Text();
    EXPECT_FALSE(ReadLevelBoard({"level_z", "level_z"})) << "not in the list";

    BoardFixture f;
    f.LoadLevelObject("Levels/level_a");
    EXPECT_EQ(f.container->childCount(), 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tt
