/*
 * Tests the reading, writing and rule checks of level files and of the level list. Levels are
 * written to a ScratchDir and read back for equality, while broken ones start from a sound board,
 * get one change and must yield an issue with the expected rule number and place. HasIssue does
 * that matching and Describe prints what was found instead. Text broken as JSON goes through
 * ParseLevelFile, whereas rules that need a list entry are checked on the structs with
 * CheckLevelRules.
 */
#include "board/level_file.hpp"
#include "board/level_limits.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::BoardTile;
using test::Row;

// A folder of its own for one test (named by the process, so two builds' suites running at once
// keep apart), gone when the test ends.
struct ScratchDir {
    // Process ids are reused, so a folder left by a run that crashed may bear the same name; it is
    // emptied first, or old files could mix with new ones. A failure in either call here throws
    // and ends the test.
    explicit ScratchDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("tiletrail_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // The overload taking an error_code is used because an exception leaving a destructor would
    // end the whole test program.
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the folder in its own destructor while the first object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path path;
};

// The place is matched as a substring, so an empty where accepts an issue of the rule at whatever
// place. The closing quote in "tile 't1'" keeps it from matching a tile named t10.
bool HasIssue(const std::vector<LevelIssue>& issues, int rule, const std::string& where) {
    for (const LevelIssue& issue : issues)
        if (issue.rule == rule && issue.where.find(where) != std::string::npos) return true;
    return false;
}

std::string Describe(const std::vector<LevelIssue>& issues) {
    std::string text;
    for (const LevelIssue& issue : issues) text += issue.ToString() + "\n";
    return text.empty() ? "(no issues)" : text;
}

TEST(LevelFile, WritesAndReadsBackEveryField) {
    // Values such as 1.3f and 0.9f have no exact binary form, so the equality check below holds
    // only if the writer puts out enough digits to get the same float back.
    LevelFile level = Row({1, 1, 1, 7, 7, 7});
    level.xValue = 1.3f;
    level.yValue = 0.25f;
    level.tiles[0].tileType = TileType::bubble;
    level.tiles[1].col = {0.9f, 0.8f, 0.7f, 0.5f};
    level.tiles[1].face_up = true;
    level.tiles[2].weapon_type = WeaponType::carrot;
    level.tiles[2].weapon_level = WeaponLevel::level_3;
    level.tiles.push_back(BoardTile("g", 0.5f, 0.5f, 2, 5, TileType::gold));
    level.tiles.back().goldValue = GoldValue::Eight;
    // Reading applies the count rule too, so face 9 has to come out at three: the two halves h1
    // and h2 make one whole, and w1 and w2 add two.
    level.tiles.push_back(BoardTile("h1", 3.5f, 0.5f, 2, 9, TileType::half));
    level.tiles.push_back(BoardTile("h2", 4.5f, 0.5f, 2, 9, TileType::half));
    level.tiles.push_back(BoardTile("w1", 6, 0, 1, 9));
    level.tiles.push_back(BoardTile("w2", 7, 0, 1, 9));
    // Tiles named in a lesson step need both the flag and the sorting layer, or rule 6 refuses the
    // level. The comma joins the two assignments into one statement, so both depend on the if.
    for (const char* name : {"h1", "h2"})
        for (TileRecord& tile : level.tiles)
            if (tile.name == name) tile.sortingLayer = "Tutorial", tile.tutorialObject = true;
    level.tutorialItems = TutorialItemsRecord{{{{"h1", "h2"}}}, 0, {"t1", "t2"}};
    level.bigCarrots = {{{0.5f, -1.25f, 0.1f}, 3}, {{2, 0, 0.1f}, 5}};

    const ScratchDir scratch("level_round_trip");
    const std::filesystem::path& dir = scratch.path;
    ASSERT_TRUE(WriteLevelFile(dir / "level_001.json", level));
    const LevelReadResult read = ReadLevelFile(dir / "level_001.json");
    ASSERT_TRUE(read.level) << Describe(read.issues);
    EXPECT_EQ(*read.level, level);

    // The two entries differ in each field, with LevelTypeObject once absent and once set, so a
    // field that is dropped or always read as its default shows up in the comparison.
    LevelHolder holder;
    holder.totalLevelObject.push_back({"1", "level_001", LevelType::Normal, std::nullopt, LevelGoal::Solve, true,
                                       CustomTarget::None});
    holder.totalLevelObject.push_back({"2", "level_002", LevelType::Special, "Story/Bridge", LevelGoal::Collect, false,
                                       CustomTarget::CollectMap});
    ASSERT_TRUE(WriteLevelHolder(dir / "level_holder.json", holder));
    const HolderReadResult readHolder = ReadLevelHolder(dir / "level_holder.json");
    ASSERT_TRUE(readHolder.holder) << Describe(readHolder.issues);
    // A holder can come back together with issues about single entries, so having one does not yet
    // prove a clean read.
    EXPECT_TRUE(readHolder.issues.empty()) << Describe(readHolder.issues);
    EXPECT_EQ(*readHolder.holder, holder);
}

// The generated levels (level_NNN.json) are written by WriteLevelFile; reading and writing one again
// must give the same bytes, so a regenerated level shows only its real changes (a board without big
// carrots keeps no such key). The story boards are laid out by hand.
TEST(LevelFile, ShippedLevelsRewriteByteForByte) {
    const auto levels = std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels";
    const ScratchDir scratch("level_rewrite");
    const std::filesystem::path& dir = scratch.path;
    // Counts the files compared, because a wrong folder or a changed name pattern would otherwise
    // let the loop pass without checking anything.
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(levels)) {
        const auto path = item.path();
        // The level list also starts with "level_" but holds entries, not a board, so it has to be
        // left out by name.
        if (path.extension() != ".json" || !path.filename().string().starts_with("level_") ||
            path.filename() == "level_holder.json")
            continue;
        SCOPED_TRACE(path.filename().string());
        const LevelReadResult read = ReadLevelFile(path);
        ASSERT_TRUE(read.level) << Describe(read.issues);
        ASSERT_TRUE(WriteLevelFile(dir / path.filename(), *read.level));
        // Binary mode keeps line endings as they are in the file, so a difference there counts as
        // well.
        std::ifstream before(path, std::ios::binary), after(dir / path.filename(), std::ios::binary);
        const std::string was((std::istreambuf_iterator<char>(before)), {}), is((std::istreambuf_iterator<char>(after)), {});
        EXPECT_EQ(was, is);
        ++files;
    }
    EXPECT_GT(files, 0) << "no level files under " << levels;
}

// A file that cannot be read as a level is refused with a message naming the file, the tile and
// the rule.
TEST(LevelFile, RefusesBrokenFilesNamingFileTileAndRule) {
    // Kept as text and parsed afresh for each case, so one case's damage never reaches the next.
    const std::string good = nlohmann::ordered_json(LevelFileToJson(Row({1, 1, 1}))).dump();
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> spoil;
        int rule;
        const char* where;
    };
    // The numbers are chosen to be valid JSON that the field cannot hold: 1e300 fits a double but
    // not a float, whose largest value is about 3.4e38, and 18446744073709551615 is the largest
    // unsigned 64-bit value. Erasing t2 leaves two tiles of face 1, and the count issue is then
    // expected at t1, the first tile of that face.
    const std::vector<Case> cases = {
        {"unknown type", [](auto& j) { j["tiles"][1]["TileType"] = "sparkly"; }, 2, "tile 't2'"},
        {"face past the picture list", [](auto& j) { j["tiles"][0]["tileName"] = "name_111"; }, 5, "tile 't1'"},
        {"missing field", [](auto& j) { j["tiles"][2].erase("big_radius"); }, 2, "tile 't3'"},
        {"a radius past the float range", [](auto& j) { j["tiles"][0]["big_radius"] = 1e300; }, 2, "tile 't1'"},
        {"a layer past the int range", [](auto& j) { j["tiles"][1]["layerNo"] = 18446744073709551615ull; }, 2, "tile 't2'"},
        {"position of two numbers", [](auto& j) { j["tiles"][2]["localPosition"] = {1, 2}; }, 2, "tile 't3'"},
        {"something else in the container", [](auto& j) { j["tiles"].push_back("decor"); }, 1, "tiles[3]"},
        {"no spacing", [](auto& j) { j.erase("yValue"); }, 8, ""},
        {"face count", [](auto& j) { j["tiles"].erase(1); }, 3, "tile 't1'"},
        {"a layer above the top one", [](auto& j) {
             j["tiles"][1]["layerNo"] = level_limits::kMaxLayers + 1;
             j["tiles"][1]["localPosition"][2] = -1;
         }, 9,
         "tile 't2'"},
        {"a tile far off the board", [](auto& j) { j["tiles"][2]["localPosition"] = {1000, 0, 0}; }, 9, "tile 't3'"},
        {"a big carrot without its count",
         [](auto& j) { j["BigCarrotWeapon"] = {{{"localPosition", {0, 0, 0.1}}}}; }, 7, "BigCarrotWeapon[0]"},
        {"a big carrot with no carrots",
         [](auto& j) { j["BigCarrotWeapon"] = {{{"localPosition", {0, 0, 0.1}}, {"totalCarrotToFire", 0}}}; }, 9,
         "BigCarrotWeapon[0]"},
        {"big carrots that are not a list", [](auto& j) { j["BigCarrotWeapon"] = 3; }, 7, "BigCarrotWeapon"},
        {"more probe points than a tile may have",
         [](auto& j) { j["tiles"][0]["overlap_small"] = std::vector<std::vector<float>>(level_limits::kMaxProbePoints + 1, {0, 0}); },
         9, "tile 't1'"},
        {"more tiles than a board may hold",
         [](auto& j) {
             // The loop still adds a tile when the size equals the limit, so it ends with exactly
             // one tile too many.
             const auto tile = j["tiles"][0];
             while (j["tiles"].size() <= level_limits::kMaxTiles) j["tiles"].push_back(tile);
         },
         9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(good);
        c.spoil(json);
        // Nothing is read from disk here; the file name is passed in so that the messages can
        // carry it.
        const LevelReadResult result = ParseLevelFile(json.dump(), "level_009.json");
        EXPECT_FALSE(result.level);
        // ASSERT, because front() below needs a list that is not empty. HasIssue accepts the issue
        // at whatever position, while the checks after it demand the file name and the rule number
        // in the first one.
        ASSERT_TRUE(HasIssue(result.issues, c.rule, c.where)) << Describe(result.issues);
        const std::string text = result.issues.front().ToString();
        EXPECT_NE(text.find("level_009.json"), std::string::npos) << text;
        EXPECT_NE(text.find("rule " + std::to_string(c.rule)), std::string::npos) << text;
    }
    const LevelReadResult notJson = ParseLevelFile("{ \"tiles\": [", "level_010.json");
    EXPECT_FALSE(notJson.level);
    EXPECT_TRUE(HasIssue(notJson.issues, 0, ""));
    // The text is 12 characters long, so column 13 is the place just after its end, where the
    // parser still expected more.
    EXPECT_NE(notJson.issues.front().message.find("line 1, column 13"), std::string::npos) << Describe(notJson.issues);

    // A tile nested 100 000 deep is refused, briefly, without reading it.
    std::string deep = good;
    // This must match the compact form that dump() writes, character for character. The ASSERT
    // catches a change of that form; otherwise replace() would get npos as its position and throw.
    const std::string col = "\"col\":[1.0,1.0,1.0,1.0]";
    ASSERT_NE(deep.find(col), std::string::npos) << deep;
    deep.replace(deep.find(col), col.size(), "\"col\":" + std::string(100000, '[') + std::string(100000, ']'));
    const LevelReadResult tooDeep = ParseLevelFile(deep, "level_012.json");
    EXPECT_FALSE(tooDeep.level);
    ASSERT_TRUE(HasIssue(tooDeep.issues, 0, "")) << Describe(tooDeep.issues);
    EXPECT_NE(tooDeep.issues.front().message.find("nested deeper than 64 levels"), std::string::npos);
    // The message must not quote the nested text, which is 200 000 brackets long.
    EXPECT_LT(tooDeep.issues.front().ToString().size(), 200u);

    // A name from the file is shown escaped and cut: a NUL or a whole bad value never reaches the log.
    nlohmann::ordered_json named = nlohmann::ordered_json::parse(good);
    // The explicit length 3 keeps the NUL and the x; built from the literal alone, the string
    // would end at the NUL. Tile t1 gets the bad name and t2 a bad type of 5000 letters, and the
    // first issue has to stay printable and under 300 characters.
    named["tiles"][0]["name"] = std::string("t\0x", 3);
    named["tiles"][1]["TileType"] = std::string(5000, 'z');
    const LevelReadResult escaped = ParseLevelFile(named.dump(), "level_013.json");
    ASSERT_FALSE(escaped.issues.empty());
    const std::string text = escaped.issues.front().ToString();
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_LT(text.size(), 300u) << text;
    // A path that does not exist gives a result without a level, not an exception.
    EXPECT_FALSE(ReadLevelFile("/nonexistent/level_011.json").level);
}

// Each level rule, broken on a small board that is otherwise sound.
TEST(LevelFile, ChecksEveryLevelRule) {
    // The entry agrees with the board that the loop builds: a Normal level without a lesson. Each
    // case changes its own copy.
    LevelHolderObject normalEntry{"1", "level_001", LevelType::Normal, std::nullopt, LevelGoal::Solve, false,
                                  CustomTarget::None};
    struct Case {
        const char* what;
        std::function<void(LevelFile&, LevelHolderObject&)> spoil;
        int rule;
        const char* where;
    };
    const std::vector<Case> cases = {
        {"empty board", [](LevelFile& l, auto&) { l.tiles.clear(); }, 1, ""},
        {"two tiles of one name", [](LevelFile& l, auto&) { l.tiles[1].name = "t1"; }, 1, "tile 't1'"},
        {"board type differs from the list's", [](LevelFile&, auto& e) { e.levelType = LevelType::Health; }, 1, ""},
        {"not clickable", [](LevelFile& l, auto&) { l.tiles[4].isClickable = false; }, 2, "tile 't5'"},
        {"two depths in a layer", [](LevelFile& l, auto&) { l.tiles[4].localPosition.z = -0.05f; }, 2, "tile 't5'"},
        {"upper layer farther", [](LevelFile& l, auto&) {
             // The tiles t4 to t6 drop from layer 2 to layer 0 but keep their depth. Layer 1 is
             // now the upper one and lies behind them, so the issue is expected at its first tile,
             // t1.
             for (int i = 3; i < 6; ++i) l.tiles[static_cast<std::size_t>(i)].layerNo = 0; }, 2, "tile 't1'"},
        {"four of a face", [](LevelFile& l, auto&) { l.tiles[3].tileName = TileNameFromNumber(1); }, 3, "tile 't1'"},
        {"odd halves", [](LevelFile& l, auto&) { l.tiles[0].tileType = TileType::half; }, 3, "tile 't1'"},
        {"halves of a whole count off", [](LevelFile& l, auto&) {
             // Two halves count as one whole, and with t3 that makes two of face 1 instead of
             // three. The number of halves is even here, so this is a different breach from the
             // one in the case above.
             l.tiles[0].tileType = TileType::half, l.tiles[1].tileType = TileType::half; }, 3, "tile 't1'"},
        {"two blanks", [](LevelFile& l, auto&) {
             l.tiles.push_back(BoardTile("e1", 0, 1, 1, 1, TileType::empty));
             l.tiles.push_back(BoardTile("e2", 1, 1, 1, 1, TileType::empty)); }, 3, "tile 'e1'"},
        {"stone on a Normal level", [](LevelFile& l, auto&) {
             l.tiles.push_back(BoardTile("s", 0, 1, 1, 1, TileType::stone)); }, 4, "tile 's'"},
        {"frozen on a Normal level", [](LevelFile& l, auto&) {
             l.tiles.push_back(BoardTile("f", 0, 1, 1, 3, TileType::frozen)); }, 4, "tile 'f'"},
        {"face tile without a face", [](LevelFile& l, auto&) { l.tiles[2].tileName = TileName::None; }, 5, "tile 't3'"},
        {"listed tutorial missing", [](LevelFile&, auto& e) { e.hasTutorial = true; }, 6, ""},
        {"step names a missing tile", [](LevelFile& l, auto&) {
             // The board has t1 to t6 only, so the step points at nothing and the issue names the
             // step, not a tile.
             l.tutorialItems = TutorialItemsRecord{{{{"t9"}}}, 0, {}}; }, 6, "tutorialSteps[0]"},
        {"step tile not drawn above the shade", [](LevelFile& l, auto&) {
             // The flag is set but sortingLayer keeps its value from the builder, so just one of
             // the two things a step tile needs is missing.
             l.tiles[0].tutorialObject = true;
             l.tutorialItems = TutorialItemsRecord{{{{"t1"}}}, 0, {}}; }, 6, "tile 't1'"},
        {"story kind on a Normal level", [](LevelFile& l, auto&) {
             for (int i = 0; i < 3; ++i) l.tiles[static_cast<std::size_t>(i)].tileType = TileType::enemy; }, 7, "tile 't1'"},
        {"Special level without its scene piece", [](LevelFile& l, auto& e) {
             // Board and entry change together, since a type that differs between them is already
             // an issue of rule 1.
             l.levelType = LevelType::Special, e.levelType = LevelType::Special; }, 7, ""},
        {"no spacing", [](LevelFile& l, auto&) { l.xValue = 0; }, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelFile level = Row({1, 1, 1, 2, 2, 2});
        // The tiles t4 to t6 keep their names and move to layer 2 at x = 0.5, 1.5 and 2.5 with y =
        // 0.5, half a step off the row below.
        for (int i = 3; i < 6; ++i) {  // a second layer, so the depth rules have something to judge
            TileRecord& tile = level.tiles[static_cast<std::size_t>(i)];
            tile = BoardTile(tile.name, static_cast<float>(i - 3) + 0.5f, 0.5f, 2, 2);
        }
        LevelHolderObject entry = normalEntry;
        // The board has to be free of issues before it is spoiled; only then does an issue found
        // afterwards come from the case's own change.
        ASSERT_TRUE(CheckLevelRules(level, "level_001.json", &entry).empty());
        c.spoil(level, entry);
        const std::vector<LevelIssue> issues = CheckLevelRules(level, "level_001.json", &entry);
        EXPECT_TRUE(HasIssue(issues, c.rule, c.where)) << Describe(issues);
    }
}

TEST(LevelFile, ListKeepsGoodEntriesInTheirPlacesBesideBadOnes) {
    // The middle entry is bad in two ways, a LevelObject that leads out of the folder and an
    // unknown levelType, while its neighbours are sound.
    const std::string text = R"({"totalLevelObject": [
        {"levelNumber": "1", "LevelObject": "level_001", "levelType": "Normal", "LevelTypeObject": null,
         "levelGoal": "Solve", "hasTutorial": false, "customTarget": "None"},
        {"levelNumber": "2", "LevelObject": "../secrets", "levelType": "Fancy", "LevelTypeObject": null,
         "levelGoal": "Solve", "hasTutorial": false, "customTarget": "None"},
        {"levelNumber": "3", "LevelObject": "level_003", "levelType": "Special", "LevelTypeObject": "Story/Bridge",
         "levelGoal": "Time", "hasTutorial": true, "customTarget": "CollectMap"}]})";
    const HolderReadResult result = ParseLevelHolder(text, "level_holder.json");
    ASSERT_TRUE(result.holder);
    ASSERT_EQ(result.holder->totalLevelObject.size(), 3u);
    // The flags run parallel to totalLevelObject. The bad entry keeps its slot, so the third level
    // stays at index 2 and the numbering after a bad entry does not shift.
    EXPECT_EQ(result.entryOk, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(HasIssue(result.issues, 1, "totalLevelObject[1]")) << Describe(result.issues);
    EXPECT_EQ(result.holder->totalLevelObject[2].LevelTypeObject, "Story/Bridge");
}

}  // namespace
}  // namespace tt
