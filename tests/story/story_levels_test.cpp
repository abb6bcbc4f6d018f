/*
 * Plays the shipped story levels without a window, moving time by hand. Start() loads a level;
 * carrots, enemy hits or real taps then drive its mini-game through its stages to a win, whose
 * chain plays the ending before the win card, or through the hero's bar to a loss. The running
 * controllers are reached through their static instances, which change with the level, so a test
 * that plays several levels reloads the data and steps a frame between them. Smaller tests cover
 * the order in which controllers are asked and the hero's rig.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_loader.hpp"
#include "board/levels.hpp"
#include "board/tutorial_items.hpp"
#include "board/tile.hpp"
#include "common/stored_keys.hpp"
#include "content/game_scene.hpp"
#include "content/story_art.hpp"
#include "content/story_scenes.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/mini_game.hpp"
#include "flow/ui/in_game_setting_popup.hpp"
#include "flow/ui/out_of_space_popup.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/random.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/beat_the_thieves.hpp"
#include "story/minigames/break_the_cage.hpp"
#include "story/minigames/destroy_bear_traps.hpp"
#include "story/minigames/destroy_the_statue_face.hpp"
#include "story/minigames/steal_the_map.hpp"
#include "story/minigames/plane_chase_bunny.hpp"
#include "story/minigames/save_the_crystal.hpp"
#include "story/minigames/save_the_monkey.hpp"
#include "story/minigames/bunny_finds_map.hpp"
#include "story/minigames/bunny_plane_crash.hpp"
#include "story/minigames/destroy_wall_with_carrot.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "content/story_villain_scenes.hpp"
#include "platform/animation/animator.hpp"
#include "story/minigames/destroy_catapult.hpp"
#include "story/minigames/tiger_health.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "story/special_level_info.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

constexpr int kCatapultLevel = 3;
constexpr int kThievesLevel = 41;

using test::ActiveSettings;

// A mini-game that only counts what it is asked, for the seam's own tests.
class CountingGame : public MiniGame {
public:
    // A plain field, so one class can stand for different controllers: a test changes it after
    // adding the component, and lookups then see the new kind.
    MiniGameKind kind = MiniGameKind::SaveTheCrystal;
    int starts = 0, suspends = 0, resumes = 0, wins = 0;
    MiniGameKind Kind() const override { return kind; }
    void SpecialLevelStart() override { ++starts; }
    void SuspendAttacks(Suspension) override { ++suspends; }
    void ResumeAttacks(Suspension) override { ++resumes; }
    void WinAnimationStart() override { ++wins; }
};

// The game scene with the shipped levels; story levels start with their intro seen unless a test
// says otherwise.
class StoryLevel : public ::testing::Test {
protected:
    StoryLevel() {
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        Random::InitState(7);
    }

    // Levels count from one here and from zero in the intro key and LoadLevel(). With introSeen
    // false the key is left as it is and not cleared, so a second such call still finds what the
    // first visit stored.
    void Start(int number, bool introSeen = true) {
        if (introSeen) PlayerPrefs::SetInt(stored_keys::SpecialLevelIntro(number - 1), 1);
        GameData::Instance()->SetCurLevelIndex(number);
        manager.LoadLevel(number - 1);
        backend.StepSeconds(1.5);
    }
    // The story piece is the board's second child. The reference is good only until the next level
    // is loaded.
    GameObject& Piece() const { return scene.gameManager.levelBoard->GetChild(1)->gameObject(); }
    SpecialLevelInfo& Card() const { return *SpecialLevelInfo::instance; }
    // With no hero bar in the scene at() throws, so this belongs only in tests on levels that have
    // one.
    HealthBarCut& Bar() const { return *hero_bars::Find().at(0); }
    // The three carrots of one carrot match reach the game.
    static void CarrotMatch(MiniGame& game) {
        // Each carrot is aimed just before its hit, because a hit may change the next target. The
        // flight is dereferenced, so the game must still have something to aim at.
        for (int i = 0; i < 3; ++i) game.CarrotHit(*game.AimCarrot());
    }

    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    LevelManager& manager = scene.levelManager;
};

TEST_F(StoryLevel, TheFirstVisitTypesTheIntroAndSkippingStartsTheThievesOnce) {
    Start(kThievesLevel, false);
    SpecialLevelInfo& card = Card();
    // Gives the card up to a second to appear and stops in the frame it does, so the typing delay
    // below is measured from that moment.
    for (int frame = 0; frame < 60 && !card.gameObject().activeSelf(); ++frame) backend.Step();
    ASSERT_TRUE(card.gameObject().activeSelf()) << "the first visit shows the card";
    const std::string told = card.description;
    ASSERT_FALSE(told.empty()) << "the card reads the introduction from the story lists";
    // The typing speed is in characters per second: 120 characters at 40 a second would take 3 s.
    const float typing = static_cast<float>(told.size()) / card.typeSpeed;
    backend.StepSeconds(SpecialLevelInfo::kTypeDelay - 0.1f);
    EXPECT_TRUE(card.description_text->text.empty()) << "typing starts 0.3 s after the card shows";
    // The first 0.1 s uses up the rest of the delay, then a quarter of the typing time passes. The
    // text must be a true beginning of the whole, neither empty nor finished.
    backend.StepSeconds(0.1f + typing / 4);
    const std::string partly = card.description_text->text;
    EXPECT_FALSE(partly.empty());
    EXPECT_TRUE(told.starts_with(partly) && partly != told) << partly;
    backend.StepSeconds(typing * 3 / 4 + 0.05f);
    EXPECT_EQ(card.description_text->text, told) << "typed in full at (characters / typeSpeed) seconds";

    auto* thieves = BeatTheThieves::instance.Get();
    ASSERT_TRUE(thieves);
    EXPECT_FALSE(manager.introSkiped);
    // Skipped twice on purpose: the second call must not start the story again.
    card.SkipIntro();
    card.SkipIntro();
    backend.StepSeconds(0.7);
    EXPECT_TRUE(manager.introSkiped);
    EXPECT_FALSE(card.gameObject().activeSelf());
    EXPECT_FALSE(thieves->isLevelComplete) << "the thieves set out";
    // Long past the end of the card's own seven seconds: had the story started twice, each thief
    // would throw twice as often. Over a minute a thief throws at most once per 1.4 s.
    backend.StepSeconds(8);
    const int before = Bar().healthSystem.healthAmount;
    backend.StepSeconds(30);
    // A thrown tomato takes 2 from the bar, so half the loss is the number of hits.
    const int hits = (before - Bar().healthSystem.healthAmount) / 2;
    EXPECT_GT(hits, 0);
    EXPECT_LE(hits, 3 * (30 / 1.4 + 1)) << "three thieves throwing once each per cycle";

    scene.gameManager.ReloadAllData();
    backend.Step();
    // Again without marking the intro as seen, so the card stays away only if the first visit
    // recorded itself.
    Start(kThievesLevel, false);
    backend.StepSeconds(1);
    EXPECT_FALSE(Card().gameObject().activeSelf()) << "the intro shows on the first visit only";
}

TEST_F(StoryLevel, HeroBarTurnsYellowAtSeventyAndRedAtFortyButTheCatapultOnlyEmptiesIt) {
    Start(kCatapultLevel);
    HealthBarCut& bar = Bar();
    ASSERT_TRUE(bar.gameObject().activeInHierarchy()) << "a villain level shows the hero's bar";
    struct Case {
        const char* name;
        // A pointer to a member function, so that each row can name the kind of hit it deals.
        void (HealthBarCut::*hit)();
        int hits;
        Color colour;
    };
    // A hit costs 10 from a laser, 7 from a fireball, 5 from a plane volley and 2 from a tomato.
    // The fireballs go 100, 93, 86, 79, 72, 65 and so on, stepping over 70 and 40, which is why
    // the bar stays green down to 2.
    const Case cases[] = {
        {"three laser hits", &HealthBarCut::ApplyDamage, 3, bar.yellow},
        {"six laser hits", &HealthBarCut::ApplyDamage, 6, bar.red},
        {"fourteen fireballs (100 to 2)", &HealthBarCut::ApplyDamage_CatapultLevel, 14, bar.green},
        {"six plane volleys (100 to 70)", &HealthBarCut::ApplyDamage_planeLEvel, 6, bar.yellow},
        {"fifteen thrown tomatoes (100 to 70)", &HealthBarCut::ApplyDamage_ThievesLevel, 15, bar.yellow},
    };
    for (const Case& c : cases) {
        bar.isTempBar = true;  // no shield or lose while the table runs
        // Switching the bar off and on fills it again. Every row counts its hits from 100, so
        // without this the damage would add up from row to row.
        bar.gameObject().SetActive(false);
        bar.gameObject().SetActive(true);
        bar.isTempBar = false;
        for (int i = 0; i < c.hits; ++i) (bar.*c.hit)();
        EXPECT_EQ(bar.barImage->color, c.colour) << c.name;
    }
}

TEST_F(StoryLevel, AHitWhileTheCutShowsKeepsItsUpperEndAndRestartsItsFade) {
    Start(kCatapultLevel);
    HealthBarCut& bar = Bar();
    // The two images part here: barImage drops at once, while damagedBarImage stays behind to show
    // the piece that was lost.
    bar.ApplyDamage();
    EXPECT_FLOAT_EQ(bar.damagedBarImage->fillAmount, 1.0f);
    backend.StepSeconds(0.4);
    bar.ApplyDamage();
    EXPECT_FLOAT_EQ(bar.damagedBarImage->fillAmount, 1.0f) << "the cut still starts at full";
    // Two hits of 10 from 100 leave 80, a fill of 0.8.
    EXPECT_FLOAT_EQ(bar.barImage->fillAmount, 0.8f);
    // This is 0.85 s after the first hit but only 0.45 s after the second. The cut would already
    // be fading if the second hit had not started its half second again.
    backend.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(bar.damagedColor.a, 1.0f) << "the second hit started the half second again";
    // Now 0.75 s after the second hit, past the half second, so the fade has begun.
    backend.StepSeconds(0.3);
    EXPECT_LT(bar.damagedColor.a, 1.0f);
}

// Goes through the levels with one loop: all matches but the last must leave the game in play, and
// the last must win in about the time the row gives.
TEST_F(StoryLevel, EachGameWinsOnItsOwnNumberOfCarrotMatches) {
    struct Case {
        const char* name;
        int level;
        int matchesToWin;
        float secondsToWin;  // after the last match's carrots land
    };
    // The times are measured from the last match. Rows of 0.2 s win as soon as the carrots are
    // counted; the longer ones have further stages or a walk to play first.
    const Case cases[] = {
        {"DestroyCatapult", kCatapultLevel, DestroyCatapult::kStagesToWin, 0.2f},
        {"BeatTheThieves with four on the list", kThievesLevel, 3, 0.2f},
        {"BreakTheCage, two stages on its own", 42, BreakTheCage::kStagesByCarrots, 0.7f},
        {"DestroyBearTraps", 43, DestroyBearTraps::kTraps, 0.2f},
        {"DestroyTheStatueFace", 44, DestroyTheStatueFace::kStages, 0.2f},
        {"StealTheMap, after the map is picked up", 45, StealTheMap::kStagesByCarrots, 3.3f},
        {"SaveTheCrystal with four plant pictures", 46, 3, 0.2f},
        {"PlaneChaseBunny, its third stage 0.1 s after the second match", 47, PlaneChaseBunny::kStagesByCarrots, 0.2f},
        {"SaveTheMonkey, after the walk to the monkey", 48, 3, 3.2f},
        {"DestroyWallwithCarrot: six bricks, then the tiger's three hearts", 49, 3, 0.2f},
        {"BunnyFindsMap: the tiger's nine hearts", 50, 3, 0.2f},
        {"BunnyPlaneCrash: the tiger's nine hearts", 51, 3, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.level);
        // The lookup goes by the carrot order, so on a level with several controllers the hits go
        // to the one that is to take them first.
        MiniGame* game = mini_games::Find(mini_game_order::kCarrot);
        ASSERT_TRUE(game);
        for (int match = 1; match < c.matchesToWin; ++match) {
            CarrotMatch(*game);
            backend.StepSeconds(0.2);
            EXPECT_EQ(manager.gameStatus(), GameState::Playing) << "after match " << match;
        }
        CarrotMatch(*game);
        // A slow win is bracketed from both sides. For 3.3 s the game must still be in play at 2.9
        // s and won by 3.4 s.
        if (c.secondsToWin > 0.5f) {
            backend.StepSeconds(c.secondsToWin - 0.4f);
            EXPECT_EQ(manager.gameStatus(), GameState::Playing) << "the last stages take their time";
        }
        backend.StepSeconds(c.secondsToWin > 0.5f ? 0.5f : c.secondsToWin);
        EXPECT_EQ(manager.gameStatus(), GameState::Win);
        scene.gameManager.ReloadAllData();
        backend.Step();
    }

    // TigerHealth with health 9 and 1 a carrot, on a villain's piece: the ninth carrot (the third
    // match) wins, and the win chain hides the tiger.
    Start(kCatapultLevel);
    // Added beside the catapult's own controller, so the lookup below also shows that the tiger
    // comes before the catapult in the carrot order.
    auto& tiger = Piece().AddComponent<TigerHealth>();
    tiger.tiger = &world.CreateObject("Tiger", &Piece().transform());
    ASSERT_EQ(mini_games::Find(mini_game_order::kCarrot), &tiger) << "the tiger takes the carrots first";
    // No time passes between the hits: the tiger loses health in the hit itself, so the win after
    // the ninth can be read at once.
    for (int i = 0; i < 8; ++i) tiger.CarrotHit(*tiger.AimCarrot());
    EXPECT_NE(manager.gameStatus(), GameState::Win);
    tiger.CarrotHit(*tiger.AimCarrot());
    EXPECT_EQ(manager.gameStatus(), GameState::Win);
    EXPECT_FALSE(tiger.tiger->activeSelf()) << "the win chain found the tiger";
}

TEST_F(StoryLevel, TheCageStopsTheBoardAndTheHeroWalksPastEachSprungTrap) {
    Start(42);
    // The matches follow each other without a step between them; the wait after the loop then lets
    // the cage begin the stages it goes through without carrots.
    for (int i = 0; i < BreakTheCage::kStagesByCarrots; ++i) CarrotMatch(*BreakTheCage::instance);
    backend.StepSeconds(0.2);
    for (const Ref<Tile>& tile : AllTileController::instance->tiles_on_board)
        EXPECT_FALSE(tile->isClickable) << "no tile takes a tap once the cage breaks on its own";
    scene.gameManager.ReloadAllData();
    backend.Step();

    Start(43);
    DestroyBearTraps& traps = *DestroyBearTraps::instance;
    Transform& walker = traps.characterReference->transform();
    // Read before the match, as the walk moves this same transform.
    const float start = walker.localPosition().x;
    CarrotMatch(traps);
    backend.StepSeconds(3);
    EXPECT_FALSE(traps.trapsObject[0]->activeSelf());
    EXPECT_GT(walker.localPosition().x, start + 1) << "past the first trap";
    // Local positions are compared, so the walker and the traps have to sit in the same parent
    // space for this to mean anything.
    EXPECT_LT(walker.localPosition().x, traps.trapsObject[1]->transform().localPosition().x) << "but not the second";
}

TEST_F(StoryLevel, OneCarrotMatchAdvancesTheCatapultOneStage) {
    Start(kCatapultLevel);
    DestroyCatapult& game = *DestroyCatapult::instance;
    CarrotMatch(game);
    // Longer than the 0.1 s a landed carrot takes to count, yet short enough for the hero's jump
    // to be still playing below.
    backend.StepSeconds(0.2);
    EXPECT_EQ(game.catapultCount, 1);
    EXPECT_FALSE(game.catapultObjects[0]->activeSelf());
    EXPECT_TRUE(game.catapultObjects[1]->activeSelf());
    EXPECT_EQ(game.hero->skeletonAnimation->CurrentClipName(), RabbitJumpRig::kJumpX2);
    backend.StepSeconds(game.hero->GetLength_JumpX2());
    EXPECT_EQ(game.hero->skeletonAnimation->CurrentClipName(), RabbitJumpRig::kIdle);
}

// Whole, lost a wheel or lost its upright, the catapult's arm swings above its base over a whole
// throw: it flings up towards the hero and never down through the cart.
TEST_F(StoryLevel, TheCatapultArmSwingsAboveItsBaseOverAWholeThrow) {
    Start(kCatapultLevel);
    DestroyCatapult& game = *DestroyCatapult::instance;
    for (std::size_t stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // The first round looks at the whole catapult, so no match is made; each later round takes
        // it one stage further.
        if (stage > 0) CarrotMatch(game);
        backend.StepSeconds(0.2);
        Transform& catapult = game.catapultObjects[stage]->transform();
        ASSERT_TRUE(catapult.gameObject().activeSelf());
        Transform* arm = catapult.Find("Arm");
        Transform* base = catapult.Find("Base");
        ASSERT_TRUE(arm && base);
        // The beam is centred halfway along the arm on the negative x side, so twice that distance
        // is the full length: a beam at -0.6 belongs to an arm of 1.2.
        const float armLength = 2 * -arm->Find("Beam")->localPosition().x;
        float lowest = 1e9f, highest = -1e9f;
        // 200 frames of 1/60 s are about 3.3 s, sampled finely enough to catch both the lowest and
        // the highest point of the swing.
        for (int frame = 0; frame < 200; ++frame) {
            backend.StepSeconds(1.0 / 60);
            // The tip goes from the arm's own space to the world and from there into the
            // catapult's space, where the local heights of the base and of the arm's pivot can be
            // compared with it.
            const float end = catapult.InverseTransformPoint(arm->TransformPoint({-armLength, 0, 0})).y;
            lowest = std::min(lowest, end);
            highest = std::max(highest, end);
        }
        EXPECT_GT(lowest, base->localPosition().y) << "the arm's end dips into the cart";
        // A rise of half the arm's length above the pivot is an angle of at least 30 degrees, so a
        // small wobble does not pass for a throw.
        EXPECT_GT(highest, arm->localPosition().y + 0.5f * armLength) << "the arm never flings up";
    }
}

// The tray's carrots, end to end: a carrot made on a level without a mini-game vanishes doing
// nothing; on the catapult level it flies and counts.
TEST_F(StoryLevel, ACarrotOnANormalLevelVanishesAndOnTheCatapultLevelItCounts) {
    Start(1);
    GameObject* carrot = Instantiate(story_paths::kWeaponCarrot);
    ASSERT_TRUE(carrot);
    // The Ref turns false once its object is destroyed, which is how the test sees the carrot go;
    // the plain pointer could not tell.
    Ref<GameObject> made(*carrot);
    backend.StepSeconds(0.05);
    EXPECT_FALSE(made);
    EXPECT_EQ(manager.gameStatus(), GameState::Playing);

    scene.gameManager.ReloadAllData();
    backend.Step();
    Start(kCatapultLevel);
    for (int i = 0; i < 3; ++i) Instantiate(story_paths::kWeaponCarrot);
    // Covers the carrots' whole way to the catapult and the short delay before a landed carrot
    // counts.
    backend.StepSeconds(0.01 + 0.4 + 1.0 + 0.15);
    // The count runs on when a stage is reached and does not go back to zero, so it reads 3 beside
    // the one stage.
    EXPECT_EQ(DestroyCatapult::instance->tempCount, 3);
    EXPECT_EQ(DestroyCatapult::instance->catapultCount, 1);
}

TEST_F(StoryLevel, OutOfSpaceFreezesTheCatapultAndContinueThawsIt) {
    Start(kCatapultLevel);
    DestroyCatapult& game = *DestroyCatapult::instance;
    EXPECT_FALSE(game.isLevelComplete) << "started as the board arrived";
    manager.SetGameStatus(GameState::OutOfSpace);
    // The flag is what holds the attacks back: it is false while the catapult throws and goes up
    // when the tray is full.
    EXPECT_TRUE(game.isLevelComplete);
    const int health = Bar().healthSystem.healthAmount;
    backend.StepSeconds(10);
    EXPECT_EQ(Bar().healthSystem.healthAmount, health) << "no fireball while the tray is full";
    // Both calls are made here by hand, the resume of the attacks first and then the return to
    // play; the thieves' test below goes through the paid continue instead.
    mini_games::ResumeAfterOutOfSpace();
    manager.SetGameStatus(GameState::Playing);
    EXPECT_FALSE(game.isLevelComplete);
    // Long enough for at least one fireball to be thrown and to land.
    backend.StepSeconds(4);
    EXPECT_LT(Bar().healthSystem.healthAmount, health);
}

// The same end to end on the thieves' level: the player's own taps fill the tray, the thieves
// stop throwing while the out-of-space card shows, and its paid continue sets them throwing again.
TEST_F(StoryLevel, AFullTrayStopsTheThievesAndThePaidContinueSetsThemGoing) {
    Start(kThievesLevel);
    // Gives the thieves time to set out, so that their later silence comes from the full tray and
    // not from a late start.
    backend.StepSeconds(8);
    // Seven free tiles, no three of a face and no carrot among them.
    std::map<TileName, int> faces;
    int taken = 0;
    // Taking tiles can free others, so the board is gone through up to three times. Each round
    // walks a copy of the list, because a tap changes the original.
    for (int round = 0; round < 3 && taken < 7; ++round)
        for (const Ref<Tile>& tile : std::vector<Ref<Tile>>(AllTileController::instance->tiles_on_board)) {
            if (taken == 7) break;
            // A third tile of a face would match and empty part of the tray, and a carrot would
            // bring in the mini-game. The parent check keeps to tiles that still lie in the
            // board's own container.
            if (!tile || !tile->This_tile_is_free() || tile->weapon_type == WeaponType::carrot ||
                tile->transform().parent() != AllTileController::instance->TileContainer() || faces[tile->tileName] == 2)
                continue;
            ++faces[tile->tileName];
            ++taken;
            tile->OnMouseDown();
            backend.StepSeconds(0.4);
        }
    ASSERT_EQ(taken, 7);
    backend.StepSeconds(1);
    ASSERT_EQ(manager.gameStatus(), GameState::OutOfSpace);
    auto* card = dynamic_cast<OutOfSpacePopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIOutOfSpacePopup));
    ASSERT_TRUE(card);
    backend.StepSeconds(1.2);  // a throw already in the air lands
    // Read only after the throw in the air has landed; an earlier value would count that hit as
    // one made during the stop.
    const int health = Bar().healthSystem.healthAmount;
    backend.StepSeconds(20);
    EXPECT_EQ(Bar().healthSystem.healthAmount, health) << "no throw while the tray is full";

    // Exactly the price and no more, so the continue has to work with the last coin.
    GameData::Instance()->SetCoin(OutOfSpacePopup::kContinuePrice);
    ASSERT_EQ(OutOfSpacePopup::ContinueForCoins(*card), OutOfSpacePopup::PayResult::Continued);
    EXPECT_EQ(manager.gameStatus(), GameState::Playing);
    backend.StepSeconds(10);
    EXPECT_LT(Bar().healthSystem.healthAmount, health) << "the thieves throw again";
}

TEST_F(StoryLevel, ThePausePopupStopsTheThievesThrowsAndItsCloseLetsThemThrowAgain) {
    Start(kThievesLevel);
    backend.StepSeconds(8);
    // The pause is opened by pushing its card, so the card itself must stop the thieves; the test
    // makes no separate call for it.
    auto* pause = dynamic_cast<InGameSettingPopup*>(CanvasManager::Push(GlobalInfo::UIInGameSettingPopup));
    ASSERT_TRUE(pause);
    backend.StepSeconds(1.2);  // a throw already in the air lands
    const int health = Bar().healthSystem.healthAmount;
    backend.StepSeconds(20);
    EXPECT_EQ(Bar().healthSystem.healthAmount, health);
    // Closed through the button's own handler, since closing is what has to set the throws going
    // again.
    pause->OnButtonCloseClick();
    backend.StepSeconds(10);
    EXPECT_LT(Bar().healthSystem.healthAmount, health);
}

TEST_F(StoryLevel, TheCatapultEmptiesTheBarBreaksTheShieldOnceAndLoses) {
    Start(kCatapultLevel);
    DestroyCatapult& game = *DestroyCatapult::instance;
    // Fourteen fireballs take 98 and leave 2, so the fifteenth empties the bar. The shield must
    // break at that hit and not before.
    for (int i = 0; i < 14; ++i) Bar().ApplyDamage_CatapultLevel();
    EXPECT_EQ(game.shieldCount, 0) << "the fireball's 7 never lands on 70 % or 40 %";
    Bar().ApplyDamage_CatapultLevel();
    EXPECT_EQ(game.shieldCount, 1);
    EXPECT_TRUE(game.levelFailed);
    EXPECT_EQ(game.hero->skeletonAnimation->CurrentClipName(), RabbitJumpRig::kStunned);
    EXPECT_TRUE(game.hero->skeletonAnimation->IsLooping());
    // One more hit on an empty bar stands for a fireball that was still in the air at the loss.
    Bar().ApplyDamage_CatapultLevel();
    EXPECT_EQ(game.shieldCount, 1) << "a landing after the end changes nothing";
    // The stunned clip loops and so never ends by itself; the loss is timed by the length of one
    // pass.
    backend.StepSeconds(game.hero->GetLength_Stunned() + 0.05);
    EXPECT_EQ(manager.gameStatus(), GameState::GameOver);
}

TEST_F(StoryLevel, ThePlaneChaseIsLostOnceWhenTheCountdownRunsOut) {
    Start(47);
    PlaneChaseBunny& chase = *PlaneChaseBunny::instance;
    // Six volleys of 5 take the bar from 100 to exactly 70, the point at which the plane changes
    // its picture.
    for (int i = 0; i < 6; ++i) Bar().ApplyDamage_planeLEvel();
    backend.StepSeconds(0.15);
    EXPECT_EQ(chase.bunnyPlane->sprite, chase.bunnyplaneCrash[1]) << "at 70 % the hero's plane takes its first damage";
    // Cuts the countdown short, so the loss comes within the next step without playing out the
    // full time.
    chase.timeToBeatTiger = 0.05f;
    backend.StepSeconds(0.1);
    EXPECT_TRUE(chase.levelFailed);
    // 0.1 s, three crash pictures 0.2 s apart, 0.5 s, then a second: GameOver.
    backend.StepSeconds(2.05);
    // The ending takes 0.1 + 3 x 0.2 + 0.5 + 1 = 2.2 s. The countdown ran out about 0.05 s before
    // the last check, so this is near 2.1 s and the next 0.2 s passes the end.
    EXPECT_EQ(manager.gameStatus(), GameState::Playing);
    backend.StepSeconds(0.2);
    EXPECT_EQ(manager.gameStatus(), GameState::GameOver);
    EXPECT_FALSE(chase.bunnyPlane->gameObject().activeSelf());
}

TEST_F(StoryLevel, AnEnemyMatchCallsOneMoreSnakeToBeat) {
    Start(1);
    Ref<GameObject> stray(*Instantiate(kEnemyObject));
    backend.StepSeconds(0.05);
    EXPECT_FALSE(stray) << "no monkey here: the enemy effect vanishes";
    scene.gameManager.ReloadAllData();
    backend.Step();

    Start(48);
    SaveTheMonkey& game = *SaveTheMonkey::instance;
    Ref<GameObject> effect(*Instantiate(kEnemyObject));
    // The effect and the call are made separately here, standing for an enemy match on the board;
    // together they must bring out one snake and use up the effect.
    game.EnemyCalled();
    backend.StepSeconds(1.6);
    EXPECT_FALSE(effect) << "the effect flew to the new snake and went";
    // The level starts with three snakes, so the called one is the fourth and sits at index 3.
    EXPECT_EQ(game.totalEnemy, 4);
    EXPECT_TRUE(game.enemyList[3]->activeSelf());
    for (int i = 0; i < 3; ++i) CarrotMatch(game);
    // Three matches would win the plain level in about 3.2 s, so 5 s without a win shows that the
    // extra snake is counted.
    backend.StepSeconds(5);
    EXPECT_EQ(manager.gameStatus(), GameState::Playing) << "one snake is still there";
    CarrotMatch(game);
    backend.StepSeconds(3.4);
    EXPECT_EQ(manager.gameStatus(), GameState::Win);
}

TEST_F(StoryLevel, TheWinChainPlaysTheFirstWinSceneAndTheWallNeverTakesAPieceTwice) {
    Start(kCatapultLevel);
    GameObject& piece = Piece();
    // Puts three controllers on the catapult's piece, each given only the parts this test touches.
    // The lookups must then sort them by their order and not by when they were added.
    auto& wall = piece.AddComponent<DestroyWallwithCarrot>();
    for (int i = 0; i < 3; ++i) wall.wall.emplace_back(world.CreateObject("Brick", &piece.transform()));
    auto& finds = piece.AddComponent<BunnyFindsMap>();
    finds.map = &world.CreateObject("Map", &piece.transform());
    auto& tiger = piece.AddComponent<TigerHealth>();
    tiger.referenceObj = &world.CreateObject("Tiger", &piece.transform()).transform();
    wall.behindTheWall = &tiger;

    ASSERT_EQ(mini_games::Find(mini_game_order::kCarrot), &wall) << "the wall takes the carrots first";
    for (int i = 0; i < 3; ++i) wall.CarrotHit(*wall.AimCarrot());
    for (const Ref<GameObject>& brick : wall.wall) EXPECT_FALSE(brick->activeSelf()) << "three carrots, three bricks";
    // Aiming again after the bricks are gone must give the tiger's position, not a brick that has
    // already fallen.
    const std::optional<CarrotFlight> through = wall.AimCarrot();
    ASSERT_TRUE(through) << "with the wall down a carrot flies on to the tiger";
    EXPECT_EQ(through->moveTo.Get(), tiger.referenceObj.Get());
    const float health = tiger.health;
    // The hit is handed to the wall, which has to pass it on to the tiger behind it and leave its
    // own bricks alone.
    wall.CarrotHit(*through);
    EXPECT_FLOAT_EQ(tiger.health, health - tiger.healthDeduct);
    for (const Ref<GameObject>& brick : wall.wall) EXPECT_FALSE(brick->activeSelf());

    // The win is set by hand, so what follows is the win chain alone, whichever controller might
    // have reached the goal.
    manager.SetGameStatus(GameState::Win);
    backend.StepSeconds(1.2);
    EXPECT_FALSE(finds.map->activeSelf()) << "BunnyFindsMap comes before the wall and the tiger";
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup));
    // Now 2.6 s after the win, past the 1.1 s and 1.35 s that the map's ending takes before the
    // card.
    backend.StepSeconds(1.4);
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup));
}

// The three stories whose own games only play the ending: the carrots wear the tiger's hearts
// down (behind the wall, once it is down), that wins, and the win chain plays the story's ending
// before the win card comes up.
TEST_F(StoryLevel, TheWinSceneLevelsAreWonByTheTigerAndPlayTheirEndingBeforeTheCard) {
    struct Case {
        const char* name;
        int level;
        float cardAfter;  // seconds from the win to the card
        // Called while the level is still loaded, because each function reads its scene through
        // the controller's instance.
        void (*ending)();  // what the scene shows once the card is up
    };
    const Case cases[] = {
        {"the wall", 49, DestroyWallwithCarrot::kWinWait,
         [] {
             for (const Ref<GameObject>& brick : DestroyWallwithCarrot::instance->wall) EXPECT_FALSE(brick->activeSelf());
         }},
        {"the map", 50, 1.1f + 1.35f,
         [] {
             const BunnyFindsMap& game = *BunnyFindsMap::instance;
             EXPECT_FALSE(game.map->activeSelf()) << "picked up";
             EXPECT_EQ(game.bunny->sprite, game.happyBunny);
             EXPECT_NEAR(game.bunny->transform().localPosition().x, BunnyFindsMap::kWalkTo.x, 1e-3);
         }},
        {"the planes", 51, 3 * BunnyPlaneCrash::kLegWait,
         [] {
             const BunnyPlaneCrash& game = *BunnyPlaneCrash::instance;
             EXPECT_NEAR(game.plane->localPosition().y, -1.5f, 1e-3) << "down on the meadow";
             EXPECT_NEAR(game.tiger->localPosition().x, 2.33f, 1e-3);
             const Transform* crash = game.plane->Find("Crash");
             ASSERT_TRUE(crash);
             EXPECT_TRUE(crash->gameObject().activeSelf()) << "it comes down with a crash";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.level);
        // Reloading a level does not take the card away, so it is popped before this case looks
        // for a card of its own.
        CanvasManager::Pop(GlobalInfo::UIWinPopup);  // the card of the case before
        for (int match = 0; match < 3; ++match) {
            EXPECT_EQ(manager.gameStatus(), GameState::Playing) << "before match " << match + 1;
            // Looked up anew for each match. On level 49 the carrots go to the wall until its six
            // bricks are down and then on to the tiger.
            CarrotMatch(*mini_games::Find(mini_game_order::kCarrot));
            backend.StepSeconds(0.2);
        }
        EXPECT_EQ(manager.gameStatus(), GameState::Win);
        // The win fell somewhere in the last 0.2 s step, so at this point the card is still at
        // least 0.1 s away, and after the next 0.3 s it is due.
        backend.StepSeconds(c.cardAfter - 0.3f);
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup)) << "the ending is still playing";
        backend.StepSeconds(0.3f);
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup));
        c.ending();
        scene.gameManager.ReloadAllData();
        backend.Step();
    }
}

// Level 3 teaches the carrot: its lesson's one step is three free carrot tiles of one face, drawn
// over the lesson's shade, every other tile held back; taking them brings the catapult's first
// stage down.
TEST_F(StoryLevel, TheCatapultLessonsTapsAreAFreeCarrotTripleThatHitsTheCatapult) {
    Start(kCatapultLevel);
    EXPECT_TRUE(manager.IsCurrentLevelHasTutorial());
    const auto* lesson = Levels::instance->GetComponent<TutorialItems>();
    ASSERT_TRUE(lesson);
    ASSERT_EQ(lesson->tutorialSteps.size(), 1u);
    // A copy: each take leaves the step's list.
    const std::vector<Ref<Tile>> taps = lesson->tutorialSteps[0].tutorialItems;
    // A lesson of three taps has to be one whole match; the checks in the loop see that each tile
    // is free, a carrot and of the same face.
    ASSERT_EQ(taps.size(), 3u);
    for (const Ref<Tile>& tile : taps) {
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->This_tile_is_free()) << tile->gameObject().name;
        EXPECT_EQ(tile->weapon_type, WeaponType::carrot);
        EXPECT_EQ(tile->tileName, taps[0]->tileName);
        EXPECT_EQ(tile->TileFaceView->sortingLayerName, "Tutorial");
        EXPECT_TRUE(tile->tutorialObject);
    }
    // The lesson's tiles and those held back must add up to the whole board, so no tile is left
    // out of the lesson's control.
    EXPECT_EQ(lesson->tilesOtherThenTutorial.size() + taps.size(), AllTileController::instance->tiles_on_board.size());

    for (const Ref<Tile>& tile : taps) {
        tile->OnMouseDown();
        backend.StepSeconds(0.4);
    }
    // The three tiles have left the board as a match, so just the tiles held back remain.
    EXPECT_EQ(AllTileController::instance->tiles_on_board.size(), lesson->tilesOtherThenTutorial.size()) << "matched";
    backend.StepSeconds(3);
    EXPECT_EQ(DestroyCatapult::instance->catapultCount, 1);
}

TEST_F(StoryLevel, TheSeamAsksTheFirstControllerOfEachOrder) {
    // Level 1 has no mini-game of its own, so the two added below are the only controllers the
    // lookups can find.
    Start(1);
    GameObject& piece = world.CreateObject("Piece", scene.gameManager.levelBoard.Get());
    auto& crystal = piece.AddComponent<CountingGame>();
    auto& plane = piece.AddComponent<CountingGame>();
    plane.kind = MiniGameKind::PlaneChaseBunny;
    // The two freezes differ: a pause asks the crystal game and passes over the plane chase, while
    // a full tray asks the plane chase first and then leaves the crystal game alone.
    mini_games::GamePause();
    EXPECT_EQ(crystal.suspends, 1) << "the pause leaves the plane chase flying";
    EXPECT_EQ(plane.suspends, 0);
    mini_games::FreezeForOutOfSpace();
    EXPECT_EQ(plane.suspends, 1) << "out of space asks the plane chase first";
    EXPECT_EQ(crystal.suspends, 1);
    mini_games::StartWinChain();
    EXPECT_EQ(crystal.wins + plane.wins, 0) << "neither is in the win chain";
    // Both kinds are in the order for an empty health bar, and FindAll() returns each controller
    // there, not just the first.
    EXPECT_EQ(mini_games::FindAll(mini_game_order::kHealthEmpty).size(), 2u);
}

TEST(HeroRig, ClipsPlayAsNamedAndTheSkinFollowsTheChoice) {
    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    // The purchase and the choice are stored before the hero is built, because the skin is already
    // expected on the rig before the first frame.
    GameData::SetCharacterPurchased(2, "Indiana");
    PlayerPrefs::SetString(stored_keys::kCharacterName, "Indiana");
    GameObject& scene = world.CreateObject("Scene");
    story_art::BuildHero(scene.transform(), {0, 0, 0});
    auto* rig = world.FindObjectOfType<RabbitJumpRig>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->skinName, "Indiana");
    EXPECT_EQ(rig->skeletonAnimation->Skin(), "Indiana");
    backend.Step();
    EXPECT_EQ(rig->skeletonAnimation->CurrentClipName(), RabbitJumpRig::kIdle) << "idles from the start";
    rig->Jumpx2();
    backend.StepSeconds(rig->GetLength_JumpX2());
    rig->Idle_Loop();
    // Several seconds on, a looping idle must still be playing under the same name, which a clip
    // played once would not show.
    backend.StepSeconds(5);
    EXPECT_EQ(rig->skeletonAnimation->CurrentClipName(), RabbitJumpRig::kIdle);
    EXPECT_TRUE(rig->skeletonAnimation->IsLooping());
    // The other idle plays once: after its own length and 0.1 s more it must count as complete and
    // not start over.
    rig->Idle();
    backend.StepSeconds(rig->GetLength_Idle() + 0.1f);
    EXPECT_TRUE(rig->skeletonAnimation->IsComplete()) << "the one-shot idle holds its last frame";
}

}  // namespace
}  // namespace tt
