#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "board/level_file.hpp"
#include "lib/level_set.hpp"
#include "lib/solver.hpp"

namespace tt {
namespace {

const std::filesystem::path kLevelsDir = TILETRAIL_ASSETS_DIR "/levels";

// Every level we ship passes the level rules with its list entry and is cleared by the tap order
// the solver finds (its lesson's taps first): a Normal level is won so, a story board gives up
// every carrot triple its mini-game needs.
TEST(ShippedLevels, EveryLevelPassesTheRulesAndIsWinnable) {
    const HolderReadResult holder = ReadLevelHolder(kLevelsDir / "level_holder.json");
    ASSERT_TRUE(holder.holder);
    for (const LevelIssue& issue : holder.issues) ADD_FAILURE() << issue.ToString();
    ASSERT_GE(holder.holder->totalLevelObject.size(), 40u);

    std::set<std::string> listed;
    for (std::size_t i = 0; i < holder.holder->totalLevelObject.size(); ++i) {
        const LevelHolderObject& entry = holder.holder->totalLevelObject[i];
        SCOPED_TRACE(entry.LevelObject);
        listed.insert(entry.LevelObject + ".json");
        EXPECT_EQ(entry.levelNumber, std::to_string(i + 1));
        const LevelReadResult level = ReadLevelFile(LevelFilePath(kLevelsDir, entry), &entry);
        for (const LevelIssue& issue : level.issues) ADD_FAILURE() << issue.ToString();
        if (!level.level || entry.levelType == LevelType::Health) continue;

#if defined(__SANITIZE_ADDRESS__)
        // Proving three hundred boards is slow under the address sanitizer: every tenth and the last.
        if (i % 10 != 0 && i + 1 != holder.holder->totalLevelObject.size()) continue;
#endif
        std::vector<std::string> lessonTaps;
        if (level.level->tutorialItems)
            for (const TutorialItemListRecord& step : level.level->tutorialItems->tutorialSteps)
                lessonTaps.insert(lessonTaps.end(), step.tutorialItems.begin(), step.tutorialItems.end());
        const SolveResult result = ProveWinnable(*level.level, lessonTaps, SolveOptions{}.nodeBudget);
        EXPECT_EQ(result.verdict, SolveVerdict::Winnable) << result.reason;
        // The solver replays orders on the kinds it plays; the game replays every level's order
        // (solver_replay_test).
        if (Solve(*level.level, SolveOptions{.nodeBudget = 1}).verdict != SolveVerdict::NotModelled) {
            EXPECT_EQ(CheckTapOrder(*level.level, result.tapOrder), "");
        }
    }
    for (const auto& file : std::filesystem::directory_iterator(kLevelsDir)) {
        const std::string name = file.path().filename().string();
        if (name.starts_with("level_") && name != "level_holder.json") {
            EXPECT_TRUE(listed.contains(name)) << name << " is not in the level list";
        }
    }
}

}  // namespace
}  // namespace tt
