/*
 * Plays four levels in which the player builds something for the hero, two of them while a laser
 * or falling rocks drain his health. The fixture loads a level, deals with the intro card and
 * leaves the game in play; the tests then call BuildStep() and step the simulated clock to the
 * landing, the win and the popup. Leave() comes between two levels in one test, because they share
 * the scene. The laser and rock tests also cover losing, and that the danger rests under the pause
 * popup or with a full tray.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/level_loader.hpp"
#include "content/game_scene.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/mini_game.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/in_game_setting_popup.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/destroy_laser_beam.hpp"
#include "story/minigames/enter_in_the_palace.hpp"
#include "story/minigames/path_to_totam.hpp"
#include "story/minigames/valley_of_falling_rock.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "story/rock.hpp"
#include "story/shoot_laser.hpp"
#include "story/special_level_info.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

constexpr int kLaserLevel = 95;
constexpr int kPalaceLevel = 140;
constexpr int kTotemLevel = 213;
constexpr int kValleyLevel = 258;

// A shipped build level as a player meets it: on the first visit of a fresh save the intro card
// comes up and is skipped; on a later visit the story starts by itself.
class GuardGame : public ::testing::Test {
protected:
    GuardGame() {
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        Random::InitState(7);
    }

    // firstVisit says whether the intro card is expected, it does not arrange it: the save lasts
    // for the whole test, so a second Start() of the same level must pass false. The number counts
    // from one and LoadLevel from zero, so level 95 loads index 94.
    void Start(int number, bool firstVisit = true) {
        GameData::Instance()->SetCurLevelIndex(number);
        manager.LoadLevel(number - 1);
        backend.StepSeconds(1.5);
        SpecialLevelInfo& card = *SpecialLevelInfo::instance;
        if (firstVisit) {
            for (int frame = 0; frame < 120 && !card.gameObject().activeSelf(); ++frame) backend.Step();
            ASSERT_TRUE(card.gameObject().activeSelf()) << "a fresh save shows the intro card";
            card.SkipIntro();
        }
        backend.StepSeconds(0.7);
        EXPECT_FALSE(card.gameObject().activeSelf());
        ASSERT_EQ(manager.gameStatus(), GameState::Playing);
    }
    void Leave() {
        scene.gameManager.ReloadAllData();
        backend.Step();
    }
    // Seconds from a triple's removal to its piece.
    static double Flight() { return StagedGame::kBuildFlightSeconds; }
    int Health() const { return hero_bars::Find().at(0)->healthSystem.healthAmount; }
    static std::string Clip(const RabbitJumpRig& rig) { return rig.skeletonAnimation->CurrentClipName(); }
    bool WinPopupShown() const { return CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup) != nullptr; }

    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    LevelManager& manager = scene.levelManager;
};

// ---- The statues' laser -------------------------------------------------------------------------

TEST_F(GuardGame, TheLaserStopsHalfASecondAfterTheThirdStepAndTheHeroStaysOutOfIdle) {
    Start(kLaserLevel);
    DestroyLaserBeam& game = *DestroyLaserBeam::instance;
    backend.StepSeconds(6.5);
    const int shot = Health();
    EXPECT_LT(shot, 100) << "the statues fire once the story has started";
    EXPECT_EQ(shot % 10, 0) << "10 a shot";

    game.BuildStep();
    backend.StepSeconds(Flight() + 0.05);
    EXPECT_TRUE(game.formationObjects[0]->activeSelf());
    EXPECT_EQ(Clip(*game.hero), RabbitJumpRig::kJumpX2) << "the first two pieces make the hero jump";
    game.BuildStep();
    backend.StepSeconds(Flight() + 0.05);
    game.BuildStep();
    backend.StepSeconds(Flight() + 0.05);
    EXPECT_EQ(game.formationCount, 3);
    EXPECT_FALSE(game.beamObject->activeSelf()) << "the third piece covers the beam";
    for (const auto& statue : game.statueObjects) EXPECT_FALSE(statue->enabled());
    // The clock is already 0.05 s past the third landing, so this stops 0.05 s before the half
    // second is over and the next 0.1 s ends 0.05 s after it.
    backend.StepSeconds(DestroyLaserBeam::kStopWait - 0.1);
    EXPECT_FALSE(game.isThisLevelComplete);
    EXPECT_FALSE(game.HoldsFire()) << "a shot can still come in the half second after the cover";
    backend.StepSeconds(0.1);
    EXPECT_TRUE(game.isThisLevelComplete);
    EXPECT_TRUE(game.HoldsFire());
    EXPECT_EQ(Clip(*game.hero), RabbitJumpRig::kJumpX3) << "the completion's jump for joy";

    // A bolt already in the air may still land; none leaves after that.
    backend.StepSeconds(ShootLaser::kFlightSeconds + 0.05);
    // Health is taken after one more bolt flight, so a late hit is counted before the value that
    // must not change any more.
    const int covered = Health();
    backend.StepSeconds(game.hero->GetLength_JumpX3() + DestroyLaserBeam::kWinWait);
    EXPECT_EQ(manager.gameStatus(), GameState::Win);
    EXPECT_TRUE(WinPopupShown());
    backend.StepSeconds(10);
    EXPECT_EQ(Health(), covered) << "the laser has stopped";
    EXPECT_NE(Clip(*game.hero), RabbitJumpRig::kIdle) << "no reaction returns the hero to idle any more";

    // A match made after the cover: its sparkle lands, nothing past the three pieces is read.
    game.BuildStep();
    backend.StepSeconds(Flight() + 0.05);
    EXPECT_EQ(game.formationCount, 3);
}

TEST_F(GuardGame, TheLaserEmptiesTheBarAndTheHeroLosesStunned) {
    Start(kLaserLevel);
    DestroyLaserBeam& game = *DestroyLaserBeam::instance;
    // At 10 a shot a full bar of 100 needs ten hits, and 35 s is enough for them. Health is then
    // expected at exactly 0.
    backend.StepSeconds(35);
    EXPECT_EQ(Health(), 0);
    EXPECT_TRUE(game.levelFailed);
    EXPECT_EQ(manager.gameStatus(), GameState::GameOver);
    EXPECT_EQ(Clip(*game.hero), RabbitJumpRig::kStunned);
    EXPECT_TRUE(game.hero->skeletonAnimation->IsLooping());
    // Covering the beam now wins nothing.
    for (int i = 0; i < 3; ++i) game.BuildStep();
    backend.StepSeconds(Flight() + 3);
    EXPECT_EQ(manager.gameStatus(), GameState::GameOver);
}

// The two villains stand still while the pause popup shows or the tray is full, and start again
// when the popup closes or the continue is paid.
TEST_F(GuardGame, TheLaserAndTheRocksHoldStillUnderThePausePopupAndOutOfSpace) {
    struct Case {
        const char* what;
        int level;
        bool pause;
    };
    // The order counts: for each level the pause case comes first, because the same flag is passed
    // to Start() as firstVisit. The laser level is new in row one and already visited in row two,
    // so the card is expected in the first and not in the second.
    const Case cases[] = {
        {"laser, pause", kLaserLevel, true},
        {"laser, out of space", kLaserLevel, false},
        {"rocks, pause", kValleyLevel, true},
        {"rocks, out of space", kValleyLevel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.level, c.pause);
        InGameSettingPopup* pause = nullptr;
        if (c.pause) {
            pause = dynamic_cast<InGameSettingPopup*>(CanvasManager::Push(GlobalInfo::UIInGameSettingPopup));
            ASSERT_TRUE(pause);
        } else {
            manager.SetGameStatus(GameState::OutOfSpace);
        }
        backend.StepSeconds(3);  // what was already falling or flying lands
        // Health is read after 3 s, once the last shot or rock has landed, and must stay the same
        // for 15 s, a span in which the villain would otherwise strike again.
        const int held = Health();
        backend.StepSeconds(15);
        EXPECT_EQ(Health(), held);
        if (c.pause) {
            pause->OnButtonCloseClick();
        } else {
            mini_games::ResumeAfterOutOfSpace();
            manager.SetGameStatus(GameState::Playing);
        }
        backend.StepSeconds(8);
        EXPECT_LT(Health(), held) << "the villain goes on";
        Leave();
    }
}

// ---- The palace ---------------------------------------------------------------------------------

TEST_F(GuardGame, ThePalaceSparkleLandsByThePicturesRaisedBeforeTheStep) {
    Start(kPalaceLevel);
    EnterInThePalace& game = *EnterInThePalace::instance;
    const Vec3 at = game.targetPos->localPosition();
    struct Case {
        int before;
        Vec3 position;
        Vec3 scale;
    };
    // With no picture raised the sparkle is expected 0.7 to the right and 3 down, at a width of
    // 2.1. The shift shrinks to 0.2 and 0.1 as the width grows to 2.9 and 3.4. The rows for 3 and
    // 7 show that a count past the raised pictures still gives the plain placement.
    const Case cases[] = {
        {0, {at.x + 0.7f, at.y - 3, at.z}, {2.1f, 1.9f, 1.9f}},
        {1, {at.x + 0.2f, at.y - 3, at.z}, {2.9f, 1.9f, 1.9f}},
        {2, {at.x + 0.1f, at.y - 3, at.z}, {3.4f, 1.9f, 1.9f}},
        // From the fourth step on: the target's own place, the template's size.
        {3, at, {1, 1, 1}},
        {7, at, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GameObject* sparkle = game.Land(c.before);
        ASSERT_TRUE(sparkle);
        EXPECT_EQ(sparkle->transform().parent(), game.targetPos.Get());
        const Vec3 placed = sparkle->transform().localPosition();
        const Vec3 sized = sparkle->transform().localScale();
        EXPECT_NEAR(placed.x, c.position.x, 1e-4f);
        EXPECT_NEAR(placed.y, c.position.y, 1e-4f);
        EXPECT_NEAR(sized.x, c.scale.x, 1e-4f);
        EXPECT_NEAR(sized.y, c.scale.y, 1e-4f);
        EXPECT_NEAR(sized.z, c.scale.z, 1e-4f);
    }
}

TEST_F(GuardGame, FourMatchesRaiseThePalaceAndTheFifthRaisesNothing) {
    Start(kPalaceLevel);
    EnterInThePalace& game = *EnterInThePalace::instance;
    ASSERT_EQ(game.palaceSprites.size(), 5u);
    // The picture's index equals the number of matches landed: step 1 shows entry 1 and the fourth
    // match shows entry 4, the last of five. Waiting out the jump lets the hero return to idle
    // before the next step.
    for (int step = 1; step <= 3; ++step) {
        game.BuildStep();
        backend.StepSeconds(Flight() + 0.05);
        EXPECT_EQ(game.palace->sprite, game.palaceSprites[static_cast<std::size_t>(step)]);
        EXPECT_EQ(Clip(*game.hero), RabbitJumpRig::kJumpX2);
        backend.StepSeconds(game.hero->GetLength_JumpX2());
        EXPECT_EQ(Clip(*game.hero), RabbitJumpRig::kIdle);
        EXPECT_EQ(manager.gameStatus(), GameState::Playing);
    }
    game.BuildStep();
    backend.StepSeconds(Flight() + 0.02);
    EXPECT_EQ(game.palace->sprite, game.palaceSprites.back());
    EXPECT_EQ(manager.gameStatus(), GameState::Win) << "the last picture wins at once";
    EXPECT_EQ(Clip(*game.hero), RabbitJumpRig::kJumpX3);
    // A quick match made as the palace is finished keeps the last picture.
    game.BuildStep();
    // The win came within the last 0.02 s, so this stops about 0.08 s before the popup and the
    // next 0.15 s passes it. The extra match lands in between and must change neither count nor
    // picture.
    backend.StepSeconds(game.hero->GetLength_JumpX3() + EnterInThePalace::kWinWait - 0.1);
    EXPECT_FALSE(WinPopupShown());
    backend.StepSeconds(0.15);
    EXPECT_TRUE(WinPopupShown());
    EXPECT_EQ(game.palaceCount, 4);
    EXPECT_EQ(game.palace->sprite, game.palaceSprites.back());
}

// ---- The stones to the totem --------------------------------------------------------------------

TEST_F(GuardGame, AQuickSecondMatchLaysItsStoneAndBothHopsGoToTheNewest) {
    Start(kTotemLevel);
    PathToTotam& game = *PathToTotam::instance;
    Animator& hops = *game.characterAnimator;
    game.BuildStep();
    // The end point moves on as soon as a match is made, not when its stone is laid: the first
    // aims at child 0 and the second, half a second later, at child 1.
    EXPECT_EQ(game.AimBuild()->endPoint.Get(), game.parentObject->GetChild(0)) << "a match's effects fly to its stone";
    backend.StepSeconds(0.5);
    game.BuildStep();
    EXPECT_EQ(game.AimBuild()->endPoint.Get(), game.parentObject->GetChild(1)) << "though the first stone is not laid yet";
    // With the flight as F, the first stone lands at F and the second at F + 0.5. The checks fall
    // at F + 0.05 (one stone), F + 0.55 (two stones, no hop yet) and F + 1.05, just after the
    // first hop at F + 1. By then two stones lie, so that hop already goes to Stone2 and the
    // second one leaves him there.
    backend.StepSeconds(Flight() - 0.5 + 0.05);
    EXPECT_EQ(game.stoneObjCount, 1);
    EXPECT_TRUE(game.stoneObjs[0]->activeSelf());
    backend.StepSeconds(0.5);
    EXPECT_EQ(game.stoneObjCount, 2) << "the second step does not wait for the first";
    EXPECT_EQ(hops.CurrentStateName(), "Stone0") << "the hop waits a second after the stone";
    backend.StepSeconds(0.5);
    EXPECT_EQ(hops.CurrentStateName(), "Stone2") << "the first hop reads the count when its wait is over";
    backend.StepSeconds(3);
    EXPECT_EQ(hops.CurrentStateName(), "Stone2");
    EXPECT_NEAR(game.hero->transform().localPosition().x, game.stoneObjs[1]->transform().localPosition().x, 1e-3f)
        << "he stands on the second stone";
}

TEST_F(GuardGame, TheFifthStoneWinsASecondLaterAndThePopupComesNineSecondsAfter) {
    Start(kTotemLevel);
    PathToTotam& game = *PathToTotam::instance;
    for (int stone = 1; stone <= 4; ++stone) {
        game.BuildStep();
        backend.StepSeconds(Flight() + PathToTotam::kHopWait + StagedGame::kBuildRestSeconds);
    }
    EXPECT_EQ(game.characterAnimator->CurrentStateName(), "Stone4");
    game.BuildStep();
    backend.StepSeconds(Flight() + PathToTotam::kHopWait - 0.05);
    EXPECT_EQ(game.stoneObjCount, 5);
    EXPECT_EQ(manager.gameStatus(), GameState::Playing);
    backend.StepSeconds(0.1);
    EXPECT_EQ(manager.gameStatus(), GameState::Win);
    EXPECT_EQ(game.characterAnimator->CurrentStateName(), "Stone5");
    // A match after the fifth stone lays none.
    game.BuildStep();
    // The win is 0.05 s old, so this ends 0.15 s before the popup and the next 0.3 s ends 0.15 s
    // after it.
    backend.StepSeconds(PathToTotam::kWinWait - 0.2);
    EXPECT_FALSE(WinPopupShown());
    EXPECT_EQ(game.stoneObjCount, 5);
    backend.StepSeconds(0.3);
    EXPECT_TRUE(WinPopupShown());
}

// ---- The valley of falling rocks ----------------------------------------------------------------

TEST_F(GuardGame, ARockStunsAnIdleHeroOnlyAndAJumpingOrStunnedOneJustTakesTheKnock) {
    Start(kValleyLevel);
    ValleyOfFallingRock& game = *ValleyOfFallingRock::instance;
    RabbitJumpRig& hero = *game.hero;
    hero.Jumpx2();
    game.StunnedToIdle();
    EXPECT_EQ(Clip(hero), RabbitJumpRig::kJumpX2) << "a jumping hero is not stunned";
    hero.Idle_Loop();
    game.StunnedToIdle();
    EXPECT_EQ(Clip(hero), RabbitJumpRig::kStunned);
    // The second hit comes halfway through the stun. Had it begun the stun again, he would be only
    // half through it at the next check; finding him idle shows that the first stun ran its own
    // length.
    backend.StepSeconds(hero.GetLength_Stunned() / 2);
    game.StunnedToIdle();
    backend.StepSeconds(hero.GetLength_Stunned() / 2 + 0.05);
    EXPECT_EQ(Clip(hero), RabbitJumpRig::kIdle) << "a second rock during the stun did not stun him again";

    // And through a real rock: it falls on the jumping hero, takes its 2 and leaves him jumping.
    hero.Jumpx2();
    const int before = Health();
    GameObject* rock = Instantiate(game.rocks[0], game.rockHolder.Get());
    ASSERT_TRUE(rock);
    // This rock is made by the test and not by the game, so it has to be given its game before the
    // first frame.
    rock->GetComponent<Rock>()->game = &game;
    // The Ref turns false when the rock is destroyed, which ends the loop; the plain pointer must
    // not be used after that.
    Ref<GameObject> falling(*rock);
    for (int frame = 0; frame < 180 && falling; ++frame) backend.Step();
    EXPECT_FALSE(falling) << "the rock broke on the hero";
    // The check is for at least 2 lost, not exactly 2: the level's own rocks may hit him in the
    // same time.
    EXPECT_LE(Health(), before - 2);
    EXPECT_NE(Clip(hero), RabbitJumpRig::kStunned);
}

TEST_F(GuardGame, RocksFallEveryTwoSecondsOnBehindTheLoseCardAndStopForTheWholeShield) {
    const auto rocks = [this] { return ValleyOfFallingRock::instance->rockHolder->childCount(); };
    Start(kValleyLevel);
    ValleyOfFallingRock& game = *ValleyOfFallingRock::instance;
    // The whole shield: three pictures, the round area switched on, the rocks stopped.
    for (int step = 0; step < 3; ++step) {
        game.BuildStep();
        backend.StepSeconds(Flight() + 0.02);
        // Step 0 shows entry 0 here, so three matches use three pictures, and the area is switched
        // on with the third and not before.
        EXPECT_EQ(game.shield->sprite, game.shields[static_cast<std::size_t>(step)]);
        EXPECT_EQ(game.shieldArea->enabled(), step == 2);
    }
    EXPECT_EQ(manager.gameStatus(), GameState::Win);
    EXPECT_TRUE(game.isLevelComplete);
    game.BuildStep();  // a match after the shield is whole changes nothing
    backend.StepSeconds(ValleyOfFallingRock::kRockPeriod * 3);
    EXPECT_EQ(game.shieldCount, 3);
    EXPECT_EQ(rocks(), 0) << "no rock after the shield";
    EXPECT_TRUE(WinPopupShown());
    Leave();

    Start(kValleyLevel, false);
    ValleyOfFallingRock& lost = *ValleyOfFallingRock::instance;
    // Hits the bar until it is empty, so the loss comes through the bar itself and not from a
    // state set by the test.
    for (HealthBarCut* bar = hero_bars::Find().at(0).Get(); bar->healthSystem.healthAmount > 0;) bar->ApplyDamage();
    EXPECT_TRUE(lost.levelFailed);
    EXPECT_EQ(manager.gameStatus(), GameState::GameOver);
    EXPECT_EQ(Clip(*lost.hero), RabbitJumpRig::kStunned);
    int seen = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        const int now = rocks();
        backend.Step();
        // Adds 1 for a frame in which the number of rocks went up. 300 frames are 5 s at 60 a
        // second, and one rock every 2 s gives at least two.
        seen += rocks() > now;
    }
    EXPECT_GE(seen, 2) << "the rocks go on behind the lose card";
    EXPECT_EQ(Clip(*lost.hero), RabbitJumpRig::kStunned) << "a rock on the fallen hero never brings him back to idle";
}

}  // namespace
}  // namespace tt
