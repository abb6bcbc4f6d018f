/*
 * Checks what LessonProblems reports for lesson levels read from the assets folder and for copies
 * spoiled in one way each. A case pairs a level with a list entry made by Entry and a phrase that
 * Mentions looks for in the returned problems. The cases share the loaded levels, so a spoiled one
 * is a copy made before its edit.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "board/level_file.hpp"
#include "lib/lesson_check.hpp"

namespace tt {
namespace {

const std::filesystem::path kLevelsDir = TILETRAIL_ASSETS_DIR "/levels";

// A failed read is recorded with EXPECT, which lets the test run on, so an empty level is returned
// instead of dereferencing an empty optional.
LevelFile Shipped(const char* file) {
    LevelReadResult read = ReadLevelFile(kLevelsDir / file);
    EXPECT_TRUE(read.level) << file;
    return read.level ? *read.level : LevelFile{};
}

LevelHolderObject Entry(int number, bool hasTutorial, LevelType type = LevelType::Normal) {
    LevelHolderObject entry;
    entry.levelNumber = std::to_string(number);
    entry.hasTutorial = hasTutorial;
    entry.levelType = type;
    return entry;
}

// One problem containing the phrase is enough; other problems beside it do not fail the case.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& problem : problems)
        if (problem.find(part) != std::string::npos) return true;
    return false;
}

// The lesson levels we ship can run their lessons; each way a lesson cannot run is named.
TEST(LessonCheck, RefusesALessonLevelWhoseLessonCannotRun) {
    const LevelFile level16 = Shipped("level_016.json");
    LevelFile noSteps = level16;
    noSteps.tutorialItems.reset();
    LevelFile coveredStep = level16;
    // tile_1 lies on the bottom layer, under the tiles over it at the start.
    coveredStep.tutorialItems->tutorialSteps[0].tutorialItems = {"tile_1"};
    const LevelFile bridge = Shipped("story_bridge.json");
    // The copy keeps bridge intact for the case that expects the level as shipped to have no
    // problems.
    LevelFile bridgeNoSteps = bridge;
    bridgeNoSteps.tutorialItems.reset();

    struct Case {
        const char* name;
        LevelFile level;
        LevelHolderObject entry;
        const char* problem;  // empty: none
    };
    const Case cases[] = {
        {"level 1 as shipped", Shipped("level_001.json"), Entry(1, true), ""},
        {"level 3 as shipped", Shipped("story_catapult.json"), Entry(3, true, LevelType::Special), ""},
        {"level 16 as shipped", level16, Entry(16, true), ""},
        {"level 16 without steps", noSteps, Entry(16, false), "has no lesson steps"},
        {"level 16 not marked", level16, Entry(16, false), "needs hasTutorial"},
        {"a covered first step", coveredStep, Entry(16, true), "is not free at the start"},
        {"steps on a level with no tile lesson", level16, Entry(15, true), "teaches no tile lesson"},
        {"level 21 as shipped", bridge, Entry(21, true, LevelType::Special), ""},
        {"level 21 without steps", bridgeNoSteps, Entry(21, false, LevelType::Special), "has no lesson steps"},
        {"level 31 as shipped", Shipped("story_flower.json"), Entry(31, true, LevelType::Special), ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = LessonProblems(c.level, c.entry);
        // An empty phrase asks for an empty list, not for a problem with empty text. The message
        // is streamed only on failure, and front() is guarded for an empty list.
        if (*c.problem == '\0')
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems.front());
        else
            EXPECT_TRUE(Mentions(problems, c.problem)) << c.name;
    }
}

}  // namespace
}  // namespace tt
