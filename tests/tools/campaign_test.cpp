/*
 * Checks the campaign table in three stages: table text parsed into levels, bad rows turned into
 * errors, and the table in the assets folder compared with the level list and files beside it. The
 * first two parse text written in the test, so they need no assets. The last reads the real
 * folder, generates a few levels again from their plans and compares the written bytes. A change
 * to the parser, the generator, the file writer or the table can therefore fail it until the level
 * files agree again.
 */
#include "lib/campaign.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "board/level_file.hpp"
#include "platform/file_reader.hpp"

namespace tt {
namespace {

// The two literals are joined by the compiler, so the build must define TILETRAIL_ASSETS_DIR as a
// quoted string.
const std::filesystem::path kLevelsDir = TILETRAIL_ASSETS_DIR "/levels";
// The seed the shipped set is generated with (see the head of campaign.tsv).
constexpr uint32_t kShippedSeed = 7;

// One table with a single level, a story, a ramp and a kept run, so that the ways a row fills a
// level are read side by side.
TEST(Campaign, ReadsRunsRampsAndStoryLines) {
    const CampaignReadResult read = ParseCampaign(
        "# levels kind shape tiles layers faces bubble half magic question gold empty lesson\n"
        "1      normal rectangle 6      1   2   0   0   0   0   0   0   tiles\n"
        "2      story  story_catapult Story/DestroyCatapult\n"
        "3-5    normal diamond   31-43  3-4 5   0-4 2   0   0   0   0   -   # a ramp\n"
        "6-7    kept\n",
        "t.tsv");
    // An ASSERT, because the lines below index into levels; a failure ends the test here and
    // prints the first error.
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    // Runs are spread out to one entry per level: 1 + 1 + 3 + 2 = 7.
    ASSERT_EQ(read.levels.size(), 7u);
    // Indexes 5 and 6 are levels 6 and 7 of the kept run, which carry no plan to generate from.
    EXPECT_TRUE(read.levels[5].kept && read.levels[6].kept && !read.levels[5].plan);
    ASSERT_TRUE(read.levels[0].plan);
    EXPECT_EQ(read.levels[0].plan->lesson, LessonKind::Tiles);
    ASSERT_TRUE(read.levels[1].story);
    EXPECT_EQ(read.levels[1].story->LevelObject, "story_catapult");
    // The row names only an object and a scene piece; the Special type comes from its story kind.
    EXPECT_EQ(read.levels[1].story->levelType, LevelType::Special);
    EXPECT_EQ(read.levels[1].story->LevelTypeObject, "Story/DestroyCatapult");
    // The run's ends as written; the middle rounded to whole triples beside the two halves and
    // their partners.
    std::vector<int> tiles, layers, bubbles;
    // Indexes 2 to 4 hold levels 3 to 5, the three steps of the ramp.
    for (std::size_t i = 2; i < 5; ++i) {
        const LevelPlan& plan = *read.levels[i].plan;
        EXPECT_EQ(plan.number, static_cast<int>(i) + 1);
        EXPECT_EQ(plan.shape, LayoutShape::Diamond);
        EXPECT_EQ(plan.WholeTiles() % 3, 0);
        tiles.push_back(plan.tiles);
        layers.push_back(plan.layers);
        bubbles.push_back(plan.bubbles);
    }
    EXPECT_EQ(tiles.front(), 31);
    EXPECT_EQ(tiles.back(), 43);
    // Halfway between 31 and 43 is 37; less the two halves and their two partners that leaves 33
    // whole tiles, or 11 triples.
    EXPECT_EQ(tiles[1], 37);
    // The middle of 3 and 4 is 3.5, which goes up to 4, while the bubbles' 0 to 4 has the exact
    // middle 2.
    EXPECT_EQ(layers, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(bubbles, (std::vector<int>{0, 2, 4}));
}

// A line that asks for what cannot be built is refused with its file and line, and the table
// gives no levels at all.
TEST(Campaign, RefusesWhatCannotBeBuiltNamingTheLine) {
    const std::string first = "1 normal rectangle 6 1 2 0 0 0 0 0 0 -\n";
    struct Case {
        const char* what;
        std::string table;
        std::string error;
    };
    // Each row breaks one rule, and its error is only the start of the expected message. In the
    // ramp, 12 tiles at level 2 make four triples but 20 at level 4 leave two over, so the message
    // names level 4. Nine tiles make three groups, too few for four faces. The last table has no
    // level row to blame, so its message carries no line number.
    const std::vector<Case> cases = {
        {"more tiles than the layers hold", first + "2 normal rectangle 300 2 10 0 0 0 0 0 0 -\n",
         "t.tsv:2: no board of at most "},
        {"faces not in triples", first + "2 normal rectangle 10 2 3 0 0 0 0 0 0 -\n",
         "t.tsv:2: 10 tiles leave 10 whole tiles for the faces' triples"},
        {"a ramp end not in triples", first + "2-4 normal diamond 12-20 2 3 0 0 0 0 0 0 -\n",
         "t.tsv:2: level 4: 20 tiles leave 20 whole tiles"},
        {"halves not in pairs", first + "2 normal rectangle 12 2 3 0 3 0 0 0 0 -\n", "t.tsv:2: 3 half tiles"},
        {"empty tiles not in threes", first + "2 normal rectangle 12 2 3 0 0 0 0 0 2 -\n", "t.tsv:2: 2 empty tiles"},
        {"more faces than triples", first + "2 normal rectangle 9 1 4 0 0 0 0 0 0 -\n", "t.tsv:2: 4 faces for 3 groups"},
        {"unknown kind", first + "2 bonus rectangle 9 1 3 0 0 0 0 0 0 -\n", "t.tsv:2: unknown kind \"bonus\""},
        {"a kept line with more", first + "2 kept level_002\n", "t.tsv:2: a kept line is: levels kept"},
        {"unknown shape", first + "2 normal star 9 1 3 0 0 0 0 0 0 -\n", "t.tsv:2: unknown shape \"star\""},
        {"a number twice", first + "1 normal rectangle 9 1 3 0 0 0 0 0 0 -\n", "t.tsv:2: level 1 comes twice or out of order"},
        {"a number missing", first + "3 normal rectangle 9 1 3 0 0 0 0 0 0 -\n",
         "t.tsv:2: level 3 comes out of order: levels 2 are missing"},
        {"a run backwards", first + "5-2 normal rectangle 9 1 3 0 0 0 0 0 0 -\n", "t.tsv:2: \"5-2\" is not a level number"},
        {"a count that is not one", first + "2 normal rectangle nine 1 3 0 0 0 0 0 0 -\n", "t.tsv:2: tiles \"nine\""},
        {"a column missing", first + "2 normal rectangle 9 1 3 0 0 0 0 0 -\n", "t.tsv:2: a normal line has 13 columns"},
        {"a lesson on a run", first + "2-3 normal rectangle 9 1 3 0 0 0 0 0 0 tiles\n", "t.tsv:2: a lesson belongs to one level"},
        {"a story file with a path", first + "2 story ../secret Story/DestroyCatapult\n", "t.tsv:2: \"../secret\" is not a level file"},
        {"nothing in the table", "# only a comment\n", "t.tsv: the table names no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CampaignReadResult read = ParseCampaign(c.table, "t.tsv");
        // Exactly one error, so a bad row must not set off further messages; the ASSERT also
        // guards front() below.
        ASSERT_EQ(read.errors.size(), 1u);
        // Comparing the start leaves the rest of a message free to change, and the full text is
        // printed on failure.
        EXPECT_TRUE(read.errors.front().starts_with(c.error)) << read.errors.front();
        EXPECT_TRUE(read.levels.empty());
    }
}

// The shipped table names every level of the list in its place, and a few of its levels generated
// again give the shipped files byte for byte.
TEST(Campaign, ShippedTableGivesTheShippedLevels) {
    const CampaignReadResult campaign = ReadCampaign(kLevelsDir / "campaign.tsv");
    ASSERT_TRUE(campaign.errors.empty()) << campaign.errors.front();
    const HolderReadResult holder = ReadLevelHolder(kLevelsDir / "level_holder.json");
    ASSERT_TRUE(holder.holder);
    const std::vector<LevelHolderObject>& entries = holder.holder->totalLevelObject;
    // Equal sizes keep the lookup by level number below inside the list.
    ASSERT_EQ(entries.size(), campaign.levels.size());
    for (const CampaignLevel& level : campaign.levels) {
        // Levels count from 1 and entries from 0, so level 53 is entries[52].
        const LevelHolderObject& entry = entries[static_cast<std::size_t>(level.number - 1)];
        // A story row whose board file does not exist yet goes to the other branch, where the list
        // must hold a normal level in its place.
        if (level.story && std::filesystem::exists(LevelFilePath(kLevelsDir, *level.story))) {
            // The table names the board and its scene piece; the board itself says if it holds a lesson.
            LevelHolderObject expected = *level.story;
            const LevelReadResult board = ReadLevelFile(LevelFilePath(kLevelsDir, expected), &expected);
            ASSERT_TRUE(board.level) << "level " << level.number;
            // Set on the copy before comparing, since the entry is compared as a whole and this
            // flag is taken from the board file.
            expected.hasTutorial = board.level->tutorialItems.has_value();
            EXPECT_EQ(entry, expected) << "level " << level.number;
        } else {
            // Generated, kept, or standing in for a story board still to come.
            EXPECT_EQ(entry.LevelObject, LevelObjectName(level.number));
            EXPECT_EQ(entry.levelType, LevelType::Normal);
        }
    }

    // The first generated level (the first of magic tiles too), the first of each other new kind,
    // and the largest.
    for (int number : {53, 70, 102, 300}) {
        // The numbers are fixed here, so moving rows in the table can leave one of them on a story
        // or kept row, which has no plan and stops the test below.
        SCOPED_TRACE("level " + std::to_string(number));
        const CampaignLevel& level = campaign.levels[static_cast<std::size_t>(number - 1)];
        ASSERT_TRUE(level.plan);
        std::string failure;
        // The same seed and default options as the shipped set; with other values the bytes could
        // not be expected to match.
        const std::optional<GeneratedLevel> generated = GenerateLevel(*level.plan, kShippedSeed, GenerateOptions{}, &failure);
        ASSERT_TRUE(generated) << failure;
        EXPECT_EQ(generated->built.entry, entries[static_cast<std::size_t>(number - 1)]);
        const std::filesystem::path path = LevelFilePath(kLevelsDir, generated->built.entry);
        std::string error;
        const std::optional<std::string> shipped = ReadRegularFile(path, 4 * 1024 * 1024, error);
        ASSERT_TRUE(shipped) << error;
        // Written to the temporary folder under a prefixed name, so the shipped file stays
        // untouched and can still be compared.
        const std::filesystem::path fresh = std::filesystem::temp_directory_path() / ("campaign_test_" + path.filename().string());
        ASSERT_TRUE(WriteLevelFile(fresh, generated->built.level, &error)) << error;
        const std::optional<std::string> made = ReadRegularFile(fresh, 4 * 1024 * 1024, error);
        // Removed before the checks that follow, so a failed read or a difference leaves no file
        // behind.
        std::filesystem::remove(fresh);
        ASSERT_TRUE(made) << error;
        // EXPECT_TRUE on the comparison, because EXPECT_EQ would print both whole files when they
        // differ.
        EXPECT_TRUE(*made == *shipped) << path.filename().string() << " differs from what the table gives";
    }
}

}  // namespace
}  // namespace tt
