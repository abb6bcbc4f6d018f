#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "lib/level_set.hpp"
#include "lib/solver.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "support/board_fixture.hpp"
#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::BoardTile;

const std::filesystem::path kLevelsDir = TILETRAIL_ASSETS_DIR "/levels";

// A take has resolved whole (the grow, the flight, the scan and the covering refresh after it)
// when no sequence runs and no tile in the tray or the one taken is still moving. Frames are
// stepped at 10 a second, which keeps a full set of boards quick.
constexpr float kReplayStep = 1.0f / 10.0f;
constexpr int kMaxFramesPerTap = 30;

void Wait(BoardFixture& f, double seconds) {
    for (double waited = 0; waited < seconds; waited += kReplayStep) f.world.Step(kReplayStep);
}

bool Settled(BoardFixture& f, const Tile& taken) {
    if (f.world.coroutines().Count() != 0 || DOTween::IsTweening(taken.transform())) return false;
    for (const Transform* child : f.tray->transform().children())
        if (DOTween::IsTweening(*child)) return false;
    return true;
}

// The solver's taps, played on the real board objects as a player would once the board is
// released, each tap given time to resolve. Returns "" when the level is won with board and tray
// empty, else what went wrong.
std::string Replay(BoardFixture& f, const std::vector<std::string>& taps) {
    f.Frames(1);
    f.board->AllTileDeactivate(false);
    f.board->FindTilesOverEachTile();
    Wait(f, 0.5);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const Tile& tile = f.tile(taps[i]);
        const Collider2D* collider = tile.TapCollider();
        if (!f.OnBoard(taps[i]) || !tile.isClickable || !collider || !collider->enabled() || !tile.This_tile_is_free())
            return "tap " + std::to_string(i + 1) + " (" + taps[i] + ") finds the tile not free on the board";
        f.Tap(taps[i]);
        int frames = 0;
        do {
            f.world.Step(kReplayStep);
        } while (++frames < kMaxFramesPerTap && !Settled(f, tile));
        if (frames == kMaxFramesPerTap) return "tap " + std::to_string(i + 1) + " (" + taps[i] + ") does not settle";
    }
    // The game clears the magic tiles left alone at the end.
    Wait(f, 1.0);
    if (f.state() != GameState::Win) return "the state is " + std::string(ToString(f.state())) + ", not Win";
    if (!f.board->tiles_on_board.empty()) return "tiles are left on the board";
    if (!f.TrayNames().empty()) return "tiles are left in the tray";
    for (Transform* child : f.container->children())
        if (child->gameObject().activeSelf()) return "tile " + child->gameObject().name + " is still shown";
    return "";
}

std::vector<std::string> LessonTaps(const LevelFile& level) {
    std::vector<std::string> taps;
    if (level.tutorialItems)
        for (const TutorialItemListRecord& step : level.tutorialItems->tutorialSteps)
            taps.insert(taps.end(), step.tutorialItems.begin(), step.tutorialItems.end());
    return taps;
}

// Every Normal level we ship is won on the game's own objects by the order its proof gives. The
// levels are dealt to a few shards, which the test runner can play side by side; under the address
// sanitizer, which makes this many boards slow, only every tenth level and the largest are played.
constexpr int kShards = 6;

class ShippedReplay : public testing::TestWithParam<int> {};

TEST_P(ShippedReplay, NormalLevelsAreWonByTheSolversTaps) {
    const LevelContent& content = RegisterLevelContent(kLevelsDir);
    const std::size_t count = content.holder.totalLevelObject.size();
    for (std::size_t index = static_cast<std::size_t>(GetParam()); index < count; index += kShards) {
        const LevelHolderObject& entry = content.holder.totalLevelObject[index];
        if (entry.levelType != LevelType::Normal) continue;
#if defined(__SANITIZE_ADDRESS__)
        if (index % 10 != 0 && index + 1 != count) continue;
#endif
        SCOPED_TRACE("level " + entry.levelNumber);
        ASSERT_TRUE(content.usable[index]);
        const LevelReadResult read = ReadLevelFile(LevelFilePath(kLevelsDir, entry), &entry);
        ASSERT_TRUE(read.level);
        const SolveResult solved = ProveWinnable(*read.level, LessonTaps(*read.level), SolveOptions{}.nodeBudget);
        ASSERT_EQ(solved.verdict, SolveVerdict::Winnable) << solved.reason;

        BoardFixture f;
        f.LoadLevelObject(LevelObjectPath(entry));
        EXPECT_EQ(Replay(f, solved.tapOrder), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ShippedReplay, testing::Range(0, kShards));

// A hand-made board, checked against the level rules, solved, and replayed by the game objects.
void SolveAndReplay(const std::vector<TileRecord>& tiles) {
    LevelFile level = test::Board(tiles);
    const LevelHolderObject entry{"t", "tiny"};
    for (const LevelIssue& issue : CheckLevelRules(level, "tiny.json", &entry)) ADD_FAILURE() << issue.ToString();
    const SolveResult solved = Solve(level);
    ASSERT_EQ(solved.verdict, SolveVerdict::Winnable) << solved.reason;

    Resources::Register("Test/Tiny", [level, entry](Transform* parent) -> GameObject& {
        return BuildLevelObject(level, entry, parent);
    });
    BoardFixture f;
    f.LoadLevelObject("Test/Tiny");
    EXPECT_EQ(Replay(f, solved.tapOrder), "");
    Resources::Unregister("Test/Tiny");
}

TEST(SolverReplay, TinyBoardsAreWonByTheSolversTaps) {
    struct Case {
        const char* what;
        std::vector<TileRecord> tiles;
    };
    const std::vector<Case> cases = {
        {"three of a kind", {BoardTile("a", 0, 0, 1, 1), BoardTile("b", 1, 0, 1, 1), BoardTile("c", 2, 0, 1, 1)}},
        {"a cover, a bubble and a half pair",
         {BoardTile("a1", 0, 0, 1, 1), BoardTile("a2", 1, 0, 1, 1), BoardTile("b1", 2, 0, 1, 2),
          BoardTile("b2", 3, 0, 1, 2), BoardTile("bubble", 4, 0, 1, 3, TileType::bubble),
          BoardTile("c1", 5, 0, 1, 3), BoardTile("c2", 6, 0, 1, 3), BoardTile("h1", 0, -1, 1, 4, TileType::half),
          BoardTile("h2", 1, -1, 1, 4, TileType::half), BoardTile("d1", 2, -1, 1, 4), BoardTile("d2", 3, -1, 1, 4),
          BoardTile("top", 0.5f, 0, 2, 1), BoardTile("b3", 2.5f, 0, 2, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolveAndReplay(c.tiles);
    }
}

TEST(SolverReplay, JokerMysteryAndCoinBoardsAreWonByTheSolversTaps) {
    struct Case {
        const char* what;
        std::vector<TileRecord> tiles;
    };
    const std::vector<Case> cases = {
        // The only line: the joker copies the top tile and the tile under it leaves the board with
        // the copy, which uncovers the last one.
        {"a joker's copy takes a covered tile off the board",
         {BoardTile("p1", 0, 0, 4, 1), BoardTile("p2", 0, 0, 3, 50, TileType::magic), BoardTile("p3", 0, 0, 2, 1),
          BoardTile("p4", 0, 0, 1, 1)}},
        {"a coin over a mystery tile, and jokers that vanish at the end",
         {BoardTile("q", 0, 0, 1, 1, TileType::question), BoardTile("a1", 1, 0, 1, 1), BoardTile("a2", 2, 0, 1, 1),
          BoardTile("coin", 0.5f, 0, 2, 50, TileType::gold), BoardTile("m1", 4, 0, 1, 50, TileType::magic),
          BoardTile("m2", 5, 0, 1, 50, TileType::magic)}},
        // The blanks turn only when the joker beside the first one is taken: into three name_110
        // tiles, which match each other but no joker.
        {"a joker beside blanks, halves, a mystery pair and a coin",
         {BoardTile("m", 0, 0, 1, 50, TileType::magic), BoardTile("e1", 1, 0, 1, 9, TileType::empty),
          BoardTile("e2", 8, 2, 1, 9, TileType::empty), BoardTile("e3", 10, 2, 1, 9, TileType::empty),
          BoardTile("h1", 0, -2, 1, 2, TileType::half), BoardTile("h2", 1, -2, 1, 2, TileType::half),
          BoardTile("b1", 2, -2, 1, 2), BoardTile("b2", 3, -2, 1, 2, TileType::question),
          BoardTile("m2", 4, -2, 1, 50, TileType::magic), BoardTile("c1", 5, -3, 1, 3),
          BoardTile("c2", 6, -3, 1, 3), BoardTile("c3", 4, -4, 1, 3, TileType::question),
          BoardTile("gold", 5.5f, -3, 2, 50, TileType::gold)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolveAndReplay(c.tiles);
    }
}

}  // namespace
}  // namespace tt
