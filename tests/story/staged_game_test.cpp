/*
 * Checks the shared timing of staged games with a small stand-alone game instead of a shipped
 * level. Carrots go through AimCarrot() and CarrotHit(), are counted after a short delay and bring
 * a stage for every three; build triples bring pieces after a flight. The test game records those
 * calls, and the backend moves time by hand to just before and just after each is due.
 */
#include <gtest/gtest.h>

#include "content/game_scene.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/world.hpp"
#include "story/minigames/staged_game.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

// A staged game that counts what the base asks of it: its goal is two stages; a build step adds
// a piece.
class TwoStageGame : public StagedGame {
public:
    int stages = 0, wins = 0, pieces = 0;
    MiniGameKind Kind() const override { return MiniGameKind::BuildTheBridge; }
    void WinAnimationStart() override { ++wins; }

private:
    void NextStage() override { ++stages; }
    void CarrotCounted() override {
        // The goal is tested first, so WinOnce() is not used up by carrots that arrive before the
        // second stage.
        if (stages >= 2 && WinOnce()) DeclareWin();
    }
    Coroutine BuildPiece() override {
        ++pieces;
        co_return;
    }
};

class StagedGameTest : public ::testing::Test {
protected:
    void Carrots(int n) {
        // Each hit needs the flight that aiming returned, so the game must have a target.
        for (int i = 0; i < n; ++i) game.CarrotHit(*game.AimCarrot());
    }
    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    TwoStageGame& game = world.CreateObject("Game").AddComponent<TwoStageGame>();
};

TEST_F(StagedGameTest, EveryThirdCarrotBringsAStageAndTheGoalWinsOnce) {
    Carrots(2);
    backend.StepSeconds(0.05);
    EXPECT_EQ(game.tempCount, 0) << "a carrot counts 0.1 s after it lands";
    backend.StepSeconds(0.1);
    EXPECT_EQ(game.tempCount, 2);
    EXPECT_EQ(game.stages, 0);
    Carrots(1);
    backend.StepSeconds(0.15);
    EXPECT_EQ(game.stages, 1) << "one carrot match, one stage";
    EXPECT_EQ(game.wins, 0);
    Carrots(3);
    backend.StepSeconds(0.15);
    EXPECT_EQ(game.stages, 2);
    EXPECT_EQ(game.wins, 1);
    EXPECT_EQ(scene.levelManager.gameStatus(), GameState::Win);
    // Six carrots are two more matches, taking the stages from 2 to 4.
    Carrots(6);
    backend.StepSeconds(0.15);
    EXPECT_EQ(game.stages, 4) << "carrots of later matches still count";
    EXPECT_EQ(game.wins, 1) << "but find the goal reached: the win plays once";
}

TEST_F(StagedGameTest, EachBuildTripleBringsItsPieceAfterTheEffectsFlightWithoutWaitingForTheLast) {
    game.BuildStep();
    backend.StepSeconds(0.5);
    game.BuildStep();
    // The triples come at 0 s and 0.5 s, so the checks fall 0.05 s before the first flight ends,
    // 0.05 s after it, and 0.05 s after the second.
    backend.StepSeconds(StagedGame::kBuildFlightSeconds - 0.5 - 0.05);
    EXPECT_EQ(game.pieces, 0) << "the effects are still flying";
    backend.StepSeconds(0.1);
    EXPECT_EQ(game.pieces, 1);
    backend.StepSeconds(0.5);
    EXPECT_EQ(game.pieces, 2) << "a quick second triple does not wait for the first step's rest";
}

}  // namespace
}  // namespace tt
