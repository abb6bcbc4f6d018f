/*
 * Plays three story levels, the maze, the monkey's snakes and the wazir duel, in simulated time on
 * the shipped level data. The tests call the mini-game directly (BuildStep, EnemyCalled,
 * CarrotHit), except one that taps real tiles to show that a matched triple reaches its game. The
 * games are found through their static instance, which is read after Start() has loaded the level.
 * The duel has a fixture of its own, built on the first, that starts its level and offers whole
 * matches as single calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/all_tile_controller.hpp"
#include "board/level_loader.hpp"
#include "board/tile.hpp"
#include "common/stored_keys.hpp"
#include "content/game_scene.hpp"
#include "content/story_villain_scenes.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/random.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "story/minigames/beat_the_wazir.hpp"
#include "story/minigames/cross_the_maze.hpp"
#include "story/minigames/save_the_monkey.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "story/story_flow.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

constexpr int kMonkeyTroubleLevel = 64;
constexpr int kMazeLevel = 198;
constexpr int kWazirLevel = 243;

// The game scene on a new player's record, with a story level started from the level list.
class DesertGames : public ::testing::Test {
protected:
    DesertGames() {
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        Random::InitState(7);
    }
    // `introSeen`: the intro card of an earlier visit is not shown again and the board takes taps
    // at once (what a player's taps reach is the autoplay bot's and the lose scripts' to show).
    void Start(int number, bool introSeen = false) {
        // The intro key and LoadLevel count from zero while GameData gets the player's number, so
        // level 198 is stored and loaded as 197. The key has to be written before the load.
        if (introSeen) PlayerPrefs::SetInt(stored_keys::SpecialLevelIntro(number - 1), 1);
        GameData::Instance()->SetCurLevelIndex(number);
        scene.levelManager.LoadLevel(number - 1);
        backend.StepSeconds(1.5);
    }
    GameState State() const { return scene.levelManager.gameStatus(); }
    // Taps the board's free tiles of `type`, `count` of them, one every 0.4 s as a player would.
    void TapFree(TileType type, int count) {
        // The list is taken once, before the first tap, so tiles set free by the taps are not in
        // it. The assert below ends this helper but not the test that called it.
        std::vector<Ref<Tile>> free;
        for (const Ref<Tile>& tile : AllTileController::instance->tiles_on_board)
            if (tile && tile->tileType == type && tile->This_tile_is_free()) free.push_back(tile);
        ASSERT_GE(static_cast<int>(free.size()), count) << "the board's first free tiles hold a triple of the kind";
        for (int i = 0; i < count; ++i) {
            free[static_cast<std::size_t>(i)]->OnMouseDown();
            backend.StepSeconds(0.4);
        }
    }
    static bool WinPopupShown() { return CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup) != nullptr; }

    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
};

TEST_F(DesertGames, EachMagicMatchLightsTheNextPathAtOnceAndTheHeroSetsOffASecondLater) {
    Start(kMazeLevel);
    CrossTheMaze& maze = *CrossTheMaze::instance;
    ASSERT_EQ(maze.effects.size(), 5u);
    Animator& walk = *maze.characterReference;
    for (int path = 1; path <= 5; ++path) {
        SCOPED_TRACE(path);
        maze.BuildStep();
        backend.Step();
        EXPECT_EQ(maze.effectCount, path) << "no wait for a flight: the maze gets none";
        EXPECT_TRUE(maze.effects[static_cast<std::size_t>(path - 1)]->activeSelf());
        if (path < 5) {
            EXPECT_FALSE(maze.effects[static_cast<std::size_t>(path)]->activeSelf());
        }
        // One frame has passed since the step, so this stops just under 0.1 s before the walk is
        // due and the next 0.15 s carries it past. The state is still Playing at path 5 too, since
        // the win comes with the walk and not with the light.
        backend.StepSeconds(CrossTheMaze::kWalkDelay - 0.1);
        EXPECT_FALSE(walk.IsInState("Path" + std::to_string(path))) << "the hero waits a second";
        EXPECT_EQ(State(), GameState::Playing);
        backend.StepSeconds(0.15);
        EXPECT_TRUE(walk.IsInState("Path" + std::to_string(path)));
        backend.StepSeconds(0.6);
    }
    EXPECT_EQ(State(), GameState::Win) << "the fifth path is the way out";
    Transform& hero = maze.hero->transform();
    backend.StepSeconds(1);
    EXPECT_GT(hero.localPosition().x, 2) << "the hero has walked out of the maze";

    // A match after the last path lights nothing and reads no path past the end.
    maze.BuildStep();
    backend.Step();
    EXPECT_EQ(maze.effectCount, 5);
    for (const Ref<GameObject>& path : maze.effects) EXPECT_TRUE(path->activeSelf()) << "every path stays lit";
    // About 1.7 s have gone by since the last walk began (0.05 + 0.6 + 1 and two frames). With a
    // wait of 5 s this step adds 3.2 s and ends about 0.1 s early, and the next 0.2 s passes the
    // mark.
    backend.StepSeconds(CrossTheMaze::kWinWait - 1.8);
    EXPECT_FALSE(WinPopupShown());
    backend.StepSeconds(0.2);
    EXPECT_TRUE(WinPopupShown()) << "the win card comes 5 s after the last path's walk";
}

TEST_F(DesertGames, TheBoardsStoryTriplesReachTheirGames) {
    Start(kMazeLevel, true);
    TapFree(TileType::special_magic, 3);
    backend.StepSeconds(0.5);
    EXPECT_EQ(CrossTheMaze::instance->effectCount, 1) << "three magic tiles light the first path";
    scene.gameManager.ReloadAllData();
    backend.Step();

    Start(kMonkeyTroubleLevel, true);
    SaveTheMonkey& monkey = *SaveTheMonkey::instance;
    TapFree(TileType::enemy, 3);
    backend.StepSeconds(SaveTheMonkey::kEnemyWait);
    EXPECT_EQ(monkey.totalEnemy, 4) << "a trouble triple before the goal calls one more snake to beat";
    EXPECT_TRUE(monkey.enemyList[3]->activeSelf());
}

TEST_F(DesertGames, TwoQuickMatchesSendTheHeroOnToTheFurtherPath) {
    Start(kMazeLevel);
    CrossTheMaze& maze = *CrossTheMaze::instance;
    maze.BuildStep();
    backend.StepSeconds(0.3);
    maze.BuildStep();
    // This is 1.35 s after the first match and 1.05 s after the second, so both one-second waits
    // are over. The first walk already finds two paths lit, and the hero must be on the second and
    // stay there.
    backend.StepSeconds(1.05);
    EXPECT_EQ(maze.effectCount, 2);
    EXPECT_TRUE(maze.characterReference->IsInState("Path2"));
    backend.StepSeconds(2);
    EXPECT_TRUE(maze.characterReference->IsInState("Path2")) << "the second trigger finds the hero on its way already";
}

class WazirDuel : public DesertGames {
protected:
    // Runs before each duel test. A failed assert here keeps the test body from running, so the
    // tests may use wazir and the three heights without checking them again.
    void SetUp() override {
        Start(kWazirLevel);
        wazir = BeatTheWazir::instance.Get();
        ASSERT_NE(wazir, nullptr);
        ASSERT_EQ(wazir->carpetNextLevels.size(), 3u);
    }
    Vec3 Carpet() const { return wazir->carpet->localPosition(); }
    Vec3 Level(int n) const { return wazir->carpetNextLevels[static_cast<std::size_t>(n)]->localPosition(); }
    // One magic match, through to its carpet lift.
    void Match() {
        wazir->BuildStep();
        backend.StepSeconds(StagedGame::kBuildFlightSeconds + BeatTheWazir::kLiftSeconds + 0.05);
    }
    // Two quick magic matches, up to the frame the second one counts: the carpet heads for the top.
    void TwoMatches() {
        // Steps one frame at a time so that it returns on the first frame the count reaches
        // kTopLevel, while the lift itself is still to come; the frames counted afterwards start
        // from there.
        wazir->BuildStep();
        backend.StepSeconds(0.2);
        wazir->BuildStep();
        while (wazir->bunnyPosCount < BeatTheWazir::kTopLevel) backend.Step();
    }
    BeatTheWazir* wazir = nullptr;
};

TEST_F(WazirDuel, TheCarpetLiftsAMatchAtATimeAfterTheEffectsFlight) {
    EXPECT_EQ(Carpet(), Level(0));
    wazir->BuildStep();
    backend.StepSeconds(StagedGame::kBuildFlightSeconds - 0.05);
    EXPECT_EQ(wazir->bunnyPosCount, 0) << "the effects are still flying";
    backend.StepSeconds(0.1 + BeatTheWazir::kLiftSeconds);
    EXPECT_EQ(wazir->bunnyPosCount, 1);
    EXPECT_EQ(Carpet(), Level(1));
    EXPECT_FALSE(wazir->levelWin) << "a throw at the first height wins nothing";
    Match();
    EXPECT_EQ(Carpet(), Level(2));
}

TEST_F(WazirDuel, AtTheTopTheNextThrowThatLandsWinsAndAThirdMatchChangesNothing) {
    TwoMatches();
    ASSERT_FALSE(wazir->levelWin);
    wazir->BuildStep();
    // The hero throws every 1 to 5 s; a throw flies 0.7 s.
    int frames = 0;
    // The longest wait is 5 s and the flight 0.7 s, so a throw should land within 5.7 s; 480
    // frames are 8 s at 60 frames a second. The loop also checks in each frame that the win has
    // not come early.
    while (!wazir->levelWin && frames < 60 * 8) {
        EXPECT_EQ(State(), GameState::Playing) << "no win before a throw lands";
        backend.Step();
        ++frames;
    }
    ASSERT_TRUE(wazir->levelWin) << "a throw came down";
    EXPECT_GT(frames, 10) << "the win waits for a throw that lands after the carpet reached the top";
    backend.Step();
    EXPECT_EQ(State(), GameState::Win);
    EXPECT_FALSE(wazir->wazir->activeSelf());
    EXPECT_TRUE(wazir->wazirStunned->activeSelf());
    EXPECT_FALSE(wazir->bunny->activeSelf()) << "the throwing picture gives way to the hero rig";
    ASSERT_TRUE(wazir->rabitAnimation->activeSelf());
    auto& rig = *wazir->rabitAnimation->GetComponent<RabbitJumpRig>();
    backend.StepSeconds(BeatTheWazir::kCheerDelay + 0.05);
    EXPECT_EQ(rig.skeletonAnimation->CurrentClipName(), RabbitJumpRig::kJumpX3);
    EXPECT_FALSE(WinPopupShown());
    backend.StepSeconds(rig.GetLength_JumpX3());
    EXPECT_TRUE(WinPopupShown());
    EXPECT_EQ(wazir->bunnyPosCount, 3) << "the third match counted";
    EXPECT_EQ(Carpet(), Level(2)) << "and lifted nothing";
}

TEST_F(WazirDuel, AThrowLandingWhileTheTrayIsFullWinsNothing) {
    TwoMatches();
    story::SetGameState(GameState::OutOfSpace);
    // Eight seconds is longer than the 5.7 s a throw can take, so at least one lands while the
    // tray is full.
    backend.StepSeconds(8);
    EXPECT_FALSE(wazir->levelWin) << "the throws that came down meanwhile won nothing";
    EXPECT_EQ(State(), GameState::OutOfSpace);
}

TEST_F(DesertGames, TroubleTilesCallInSnakesUntilTheTreeHasNoneLeft) {
    Start(kMonkeyTroubleLevel);
    SaveTheMonkey& monkey = *SaveTheMonkey::instance;
    ASSERT_EQ(monkey.enemyList.size(), 5u) << "two snakes wait to be called in";
    for (int called = 1; called <= 3; ++called) {
        SCOPED_TRACE(called);
        // The effect is made here because no tiles are matched in this test. A Ref turns false
        // once its object is destroyed, which is how the test sees the effect go.
        Ref<GameObject> effect(*Instantiate(kEnemyObject));
        monkey.EnemyCalled();
        backend.StepSeconds(SaveTheMonkey::kEnemyWait + 0.1);
        EXPECT_FALSE(effect) << "the effect is gone, whether or not a snake was left to mark";
        // Three snakes are out at the start, so the calls give 4, 5 and again 5: the third finds
        // none left in the list.
        EXPECT_EQ(monkey.totalEnemy, std::min(3 + called, 5));
        EXPECT_EQ(monkey.GenerateEnamyFrom, std::min(3 + called, 5));
    }
    for (const Ref<GameObject>& snake : monkey.enemyList) EXPECT_TRUE(snake->activeSelf());
    for (int match = 0; match < 4; ++match) {
        // AimCarrot() is asked again for every hit, so a carrot goes to the current target. Three
        // hits beat one snake: 12 hits leave the fifth and the next 3 finish it.
        for (int i = 0; i < 3; ++i) monkey.CarrotHit(*monkey.AimCarrot());
        backend.StepSeconds(1);
    }
    EXPECT_EQ(State(), GameState::Playing) << "four carrot matches leave the fifth snake";
    for (int i = 0; i < 3; ++i) monkey.CarrotHit(*monkey.AimCarrot());
    backend.StepSeconds(5);
    EXPECT_EQ(State(), GameState::Win) << "the walk to the monkey wins";
}

}  // namespace
}  // namespace tt
