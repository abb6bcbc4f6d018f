/*
 * Plays five build mini-games on their shipped levels without a display, in simulated time. A test
 * loads a level through the fixture, calls BuildStep() where a matched triple would, and moves the
 * clock with the backend. It then reads the game's counters, its pictures, the hero's clip and the
 * game state. Many checks come in pairs, just before a wait runs out and just after, so the small
 * offsets carry over from step to step and cannot be changed one at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/level_loader.hpp"
#include "board/tutorial_manager.hpp"
#include "board/tutorial_state.hpp"
#include "common/stored_keys.hpp"
#include "content/game_scene.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "story/fire_and_blast_cannon_ball.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/minigames/build_the_bridge.hpp"
#include "story/minigames/build_the_path_and_destroy.hpp"
#include "story/minigames/cook_the_food.hpp"
#include "story/minigames/cross_the_path.hpp"
#include "story/minigames/cross_the_path_of_coal.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

// A piece appears this long after BuildStep(), so the tests step to kFlight - 0.05 to find nothing
// laid and to kFlight + 0.05 to find the piece.
constexpr float kFlight = StagedGame::kBuildFlightSeconds;

// A build level loaded as a player starts it (its intro seen); a match is the step the tray starts
// with the last tile of a formation triple.
class BuildLevel : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the scene already exists here; the
    // level content has to be registered before Start() loads a level. The fixed seed makes the
    // random draws repeat from run to run.
    BuildLevel() {
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        Random::InitState(7);
    }
    // Takes the level number a player sees. The intro key and LoadLevel count from zero while
    // GameData gets the number itself, so Start(21) loads index 20. The intro must be marked as
    // seen before the load, and Game::instance is read only after 1.5 s of play.
    template <class Game>
    Game& Start(int number) {
        PlayerPrefs::SetInt(stored_keys::SpecialLevelIntro(number - 1), 1);
        GameData::Instance()->SetCurLevelIndex(number);
        manager.LoadLevel(number - 1);
        backend.StepSeconds(1.5);
        Game* game = Game::instance.Get();
        EXPECT_TRUE(game) << "level " << number;
        return *game;
    }
    static std::string HeroClip() {
        RabbitJumpRig* rig = RabbitJumpRig::Hero();
        return rig ? rig->skeletonAnimation->CurrentClipName() : "";
    }
    static float Length(float (RabbitJumpRig::*length)() const) { return (RabbitJumpRig::Hero()->*length)(); }
    GameState State() const { return manager.gameStatus(); }
    static bool WinPopupShown() { return CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup); }

    // The order of these members matters: the backend and the scene are built from the world, and
    // the manager is a reference into the scene. C++ builds them from top to bottom and destroys
    // them in reverse, so the world outlives what uses it.
    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    LevelManager& manager = scene.levelManager;
};

// Counts the pieces whose own active flag is on. && binds tighter than ?:, so a null reference
// adds 0 and its flag is not read.
int Shown(const std::vector<Ref<GameObject>>& pieces) {
    int n = 0;
    for (const Ref<GameObject>& piece : pieces) n += piece && piece->activeSelf() ? 1 : 0;
    return n;
}
int Shown(const std::vector<Ref<Transform>>& pieces) {
    int n = 0;
    for (const Ref<Transform>& piece : pieces) n += piece && piece->gameObject().activeSelf() ? 1 : 0;
    return n;
}

TEST_F(BuildLevel, TheBridgesPlanksFillAndTheFourthSendsTheHeroAcrossToTheWin) {
    auto& bridge = Start<BuildTheBridge>(21);
    // For plank 0 the count must be 0 at 0.05 s before the landing and 1 after it. The second step
    // ends 0.05 s past the landing plus half the fill time, so the fill is near one half; the
    // limits of 0.3 and 0.8 leave room around that.
    for (int plank = 0; plank < 3; ++plank) {
        bridge.BuildStep();
        backend.StepSeconds(kFlight - 0.05);
        EXPECT_EQ(Shown(bridge.bridgeObjsUI), plank) << "the effects are still flying";
        backend.StepSeconds(0.1 + BuildTheBridge::kFillSeconds / 2);
        EXPECT_EQ(Shown(bridge.bridgeObjsUI), plank + 1);
        const float fill = build_pieces::FillOf(*bridge.bridgeObjsUI[static_cast<std::size_t>(plank)]);
        EXPECT_GT(fill, 0.3f) << "plank " << plank << " half filled a quarter second in";
        EXPECT_LT(fill, 0.8f) << "plank " << plank;
        EXPECT_EQ(HeroClip(), RabbitJumpRig::kJumpX2) << "plank " << plank << " makes the hero jump";
        backend.StepSeconds(1.5);
        EXPECT_FLOAT_EQ(build_pieces::FillOf(*bridge.bridgeObjsUI[static_cast<std::size_t>(plank)]), 1.0f);
        EXPECT_EQ(bridge.bridgeObjCount, plank + 1);
    }
    ASSERT_FALSE(bridge.animationComponenet->IsPlaying(BuildTheBridge::kCrossingClip));
    bridge.BuildStep();
    backend.StepSeconds(kFlight + 0.05);
    EXPECT_EQ(Shown(bridge.bridgeObjsUI), 4);
    EXPECT_NE(HeroClip(), RabbitJumpRig::kJumpX2) << "the fourth plank makes no jump";
    backend.StepSeconds(BuildTheBridge::kFillRunSeconds);
    ASSERT_TRUE(bridge.animationComponenet->IsPlaying(BuildTheBridge::kCrossingClip)) << "the plank's fill run is over";
    EXPECT_EQ(HeroClip(), RabbitJumpRig::kWalking);
    // The clock already stands 0.05 s past the start of the walk, carried over from the step after
    // the flight. Stepping toWin - 0.1 therefore stops 0.05 s before the win, and the next 0.1 s
    // ends 0.05 s after it. The popup checks go on from that offset.
    const float toWin = Length(&RabbitJumpRig::GetLength_Walking) + Length(&RabbitJumpRig::GetLength_JumpX3) -
                        BuildTheBridge::kCrossingShortfall;
    backend.StepSeconds(toWin - 0.1);
    EXPECT_EQ(State(), GameState::Playing);
    backend.StepSeconds(0.1);
    EXPECT_EQ(State(), GameState::Win) << "walk + triple jump - 2 s after the walk starts";
    backend.StepSeconds(BuildTheBridge::kWinPopupWait - 0.1);
    EXPECT_FALSE(WinPopupShown());
    backend.StepSeconds(0.15);
    EXPECT_TRUE(WinPopupShown()) << "the win chain waits 5 s";
}

TEST_F(BuildLevel, TheBridgeLevelTeachesTheBuildTilesToANewPlayer) {
    Start<BuildTheBridge>(21);
    backend.StepSeconds(2);
    const TutorialManager* lesson = TutorialManager::Current();
    ASSERT_TRUE(lesson) << "the build lesson shows on level 21";
    EXPECT_EQ(lesson->state, TutorialState::Level21);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kBuiltTileUnlock), 1) << "and brings the build tiles to the showcase";
}

TEST_F(BuildLevel, AQuickSecondMatchLaysTheNextPlankAndASurplusMatchLaysNone) {
    auto& bridge = Start<BuildTheBridge>(21);
    bridge.BuildStep();
    // AimBuild() is asked after the step and must name the plank this step will lay, although that
    // plank does not show until the effects land.
    EXPECT_EQ(bridge.AimBuild()->endPoint, bridge.destinationPoints[0]);
    backend.StepSeconds(0.5);
    bridge.BuildStep();
    EXPECT_EQ(bridge.AimBuild()->endPoint, bridge.destinationPoints[1]) << "the second match's effects fly to the second plank";
    backend.StepSeconds(kFlight + 0.1);
    EXPECT_EQ(Shown(bridge.bridgeObjsUI), 2) << "two planks, not the first one twice";
    EXPECT_EQ(bridge.bridgeObjCount, 2);
    // TestBridge() and one BuildStep() together bring the count from 2 to 4, which completes the
    // bridge before the surplus matches are tried.
    bridge.TestBridge();
    bridge.BuildStep();
    backend.StepSeconds(3);
    EXPECT_EQ(bridge.bridgeObjCount, 4);
    for (int extra = 0; extra < 2; ++extra) {
        bridge.BuildStep();
        backend.StepSeconds(2);
    }
    EXPECT_EQ(bridge.bridgeObjCount, 4) << "the bridge is built: later matches lay nothing";
    EXPECT_EQ(Shown(bridge.bridgeObjsUI), 4);
}

TEST_F(BuildLevel, TheRopePathsFirstMatchLaysTwoPiecesAndTheFifthStartsTheWalkToTheWin) {
    auto& path = Start<CrossThePath>(52);
    // Counts the landing effects by object name over the whole world. Finding just 1 after each of
    // matches 2 to 4 also shows that the puff of an earlier match has gone by then.
    const auto puffs = [&] {
        int n = 0;
        for (Transform* t : world.FindObjectsOfType<Transform>()) n += t->name() == "BuildLanding" ? 1 : 0;
        return n;
    };
    path.BuildStep();
    backend.StepSeconds(kFlight - 0.05);
    EXPECT_EQ(path.pathObjCount, 0);
    backend.Step();
    backend.StepSeconds(0.05);
    EXPECT_EQ(path.pathObjCount, 2) << "the rope and its first slat";
    EXPECT_EQ(Shown(path.pathObjs), 2);
    EXPECT_EQ(puffs(), 0) << "neither of the first two pieces lands with a puff";
    EXPECT_TRUE(path.defaultParticlesForRope->activeSelf()) << "the rope glows once it is tied on";
    EXPECT_EQ(HeroClip(), RabbitJumpRig::kJumpX2);
    // The first match laid two pieces, so the count runs one ahead of the matches: match 2 gives
    // 3, match 4 gives 5, and the fifth completes all 6.
    for (int match = 2; match <= 4; ++match) {
        path.BuildStep();
        backend.StepSeconds(kFlight + 0.05);
        EXPECT_EQ(path.pathObjCount, match + 1) << "match " << match;
        EXPECT_EQ(puffs(), 1) << "match " << match << ": each later piece lands with a puff";
        backend.StepSeconds(1);
    }
    path.BuildStep();
    backend.StepSeconds(kFlight + 0.05);
    EXPECT_EQ(path.pathObjCount, CrossThePath::kPieces) << "the fifth match completes the sixth piece";
    EXPECT_FALSE(path.charcterRef->IsInState(CrossThePath::kWalkState));
    backend.StepSeconds(Length(&RabbitJumpRig::GetLength_JumpX2));
    EXPECT_TRUE(path.charcterRef->IsInState(CrossThePath::kWalkState)) << "the walk follows the jump";
    path.BuildStep();
    backend.StepSeconds(kFlight + 0.1);
    EXPECT_EQ(path.pathObjCount, CrossThePath::kPieces) << "a surplus match builds nothing";
    EXPECT_EQ(State(), GameState::Playing) << "the win comes from the final jump's end";
    backend.StepSeconds(4);
    EXPECT_EQ(State(), GameState::Win);
    EXPECT_NEAR(path.charcterRef->transform().localPosition().x, path.finalPos->localPosition().x, 1e-3);
}

TEST_F(BuildLevel, TheCannonPathsWalkFiresThreeBallsThatBreakTheBarricadeAStageEach) {
    auto& game = Start<BuildThePathAndDestroy>(81);
    auto* ball = game.cannonAnim->GetComponent<FireAndBlastCannonBall>();
    ASSERT_TRUE(ball);
    const SpritePtr whole = ball->brokenWoodenObj->sprite;
    for (int piece = 0; piece < 4; ++piece) {
        game.BuildStep();
        backend.StepSeconds(kFlight + 0.05);
        EXPECT_EQ(game.bulletObjCount, piece + 1);
        // Compares two truth values: the jump clip must play for pieces 0 to 2 and must not play
        // for piece 3, which starts the walk instead.
        EXPECT_EQ(HeroClip() == RabbitJumpRig::kJumpX2, piece < 3) << "piece " << piece;
        backend.StepSeconds(1.5);
    }
    EXPECT_TRUE(game.bunny->IsInState(BuildThePathAndDestroy::kWalkState) || game.bunny->IsInState("Arrived"));
    EXPECT_EQ(ball->brokenWoodenObj->sprite, whole) << "no ball yet";
    int stagesSeen = 0;
    SpritePtr last = whole;
    // Looks every 0.1 s for at most 10 s and stops at the win. Each change of sprite must match
    // the next entry of brokenImage, so a stage that is skipped or comes out of order fails the
    // test.
    for (int i = 0; i < 100 && State() != GameState::Win; ++i) {
        backend.StepSeconds(0.1);
        if (ball->brokenWoodenObj->sprite != last) {
            last = ball->brokenWoodenObj->sprite;
            EXPECT_EQ(last, ball->brokenImage[static_cast<std::size_t>(stagesSeen)]);
            ++stagesSeen;
        }
    }
    EXPECT_EQ(State(), GameState::Win);
    EXPECT_EQ(stagesSeen, 3) << "one stage a ball, three balls";
    EXPECT_LT(game.bunny->transform().localScale().x, 0) << "the hero turned to the barricade";
    EXPECT_FALSE(WinPopupShown());
    backend.StepSeconds(BuildThePathAndDestroy::kWinPopupWait + 0.05);
    EXPECT_TRUE(WinPopupShown());
}

TEST_F(BuildLevel, TheFireIsCookedByTheThirdMatchAndASurplusMatchLeavesItCooked) {
    auto& cook = Start<CookTheFood>(125);
    // fire_obj is indexed by the number of matches, so match 1 shows entry 1 and entry 0 is not
    // reached by a match. The one-second rest is left out after the third so that the win wait is
    // measured from that landing.
    for (int fire = 1; fire <= 3; ++fire) {
        cook.BuildStep();
        backend.StepSeconds(kFlight + 0.05);
        EXPECT_EQ(cook.fireCount, fire);
        EXPECT_EQ(cook.fireObject->sprite, cook.fire_obj[static_cast<std::size_t>(fire)]);
        if (fire < 3) backend.StepSeconds(1);
    }
    cook.BuildStep();
    // The clock is 0.05 s past the third landing, so this stops 0.1 s short of the two waits
    // together and the next step reaches their end.
    backend.StepSeconds(CookTheFood::kCookedWait + CookTheFood::kHappyWait - 0.15);
    EXPECT_EQ(State(), GameState::Playing);
    backend.StepSeconds(0.1);
    EXPECT_EQ(State(), GameState::Win) << "1.5 s after the third fire";
    backend.StepSeconds(CookTheFood::kWinPopupWait + 0.05);
    EXPECT_TRUE(WinPopupShown());
    backend.StepSeconds(2);
    EXPECT_EQ(cook.fireCount, 3) << "the surplus match's step feeds no fire";
    EXPECT_EQ(cook.fireObject->sprite, cook.fire_obj.back());
}

TEST_F(BuildLevel, TheHeroHopsOntoEachStoneASecondAfterItIsSetEvenWhenTwoComeQuickly) {
    auto& coal = Start<CrossThePathOfCoal>(168);
    // Stone one lands at kFlight and stone two 0.3 s later, and each hop follows its stone by a
    // second. The checks fall at kFlight + 0.05, + 0.35, + 1.05 and + 1.4, so they see one stone,
    // two stones, the first hop (due at + 1) and the second (due at + 1.3).
    coal.BuildStep();
    backend.StepSeconds(0.3);
    coal.BuildStep();
    backend.StepSeconds(kFlight - 0.3 + 0.05);
    EXPECT_EQ(coal.stoneCount, 1);
    EXPECT_TRUE(coal.characterAnimator->IsInState("Stand0")) << "the hop waits a second";
    backend.StepSeconds(0.3);
    EXPECT_EQ(coal.stoneCount, 2) << "the quick second stone is set";
    backend.StepSeconds(0.7);
    EXPECT_TRUE(coal.characterAnimator->IsInState("Stand1"));
    backend.StepSeconds(0.35);
    EXPECT_TRUE(coal.characterAnimator->IsInState("Stand2")) << "then onto the second";
    const int stones = static_cast<int>(coal.stones.size());
    for (int stone = 3; stone <= stones; ++stone) {
        coal.BuildStep();
        backend.StepSeconds(kFlight + CrossThePathOfCoal::kJumpWait + 0.05);
    }
    EXPECT_EQ(State(), GameState::Win) << "the last stone's hop wins";
    coal.BuildStep();
    backend.StepSeconds(CrossThePathOfCoal::kWinPopupWait - 0.1);
    EXPECT_FALSE(WinPopupShown());
    EXPECT_EQ(coal.stoneCount, stones) << "a surplus match sets no stone";
    backend.StepSeconds(0.2);
    EXPECT_TRUE(WinPopupShown()) << "the win chain waits 4 s";
}

}  // namespace
}  // namespace tt
