// The story's weapons and the villains' shots: the big carrot under the tiles, the build effect,
// the laser, the falling rocks and the bar's broken-off pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/level_loader.hpp"
#include "board/tile.hpp"
#include "common/stored_keys.hpp"
#include "content/game_scene.hpp"
#include "content/story_art.hpp"
#include "content/story_scenes.hpp"
#include "content/story_weapons.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/mini_game.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/random.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"
#include "story/big_carrot_weapon.hpp"
#include "story/bunny_throw.hpp"
#include "story/character_theme_animation.hpp"
#include "story/fire_and_blast_cannon_ball.hpp"
#include "story/enemy_object.hpp"
#include "story/formation_object.hpp"
#include "story/health_bar.hpp"
#include "story/health_bar_cut_fall_down.hpp"
#include "story/minigames/beat_the_thieves.hpp"
#include "story/minigames/break_the_cage.hpp"
#include "story/minigames/destroy_bear_traps.hpp"
#include "story/minigames/destroy_the_statue_face.hpp"
#include "story/minigames/steal_the_map.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "story/rock.hpp"
#include "story/shoot_laser.hpp"
#include "story/weapon_carrot.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

// Level numbers count from one here, while LoadLevel and the intro keys count from zero, so
// callers pass number - 1 to those two.
constexpr int kThievesLevel = 41;
constexpr int kTrapsLevel = 43;
constexpr int kStatueLevel = 44;

// A villain game as its shots see it: whether it holds fire, the bars it hurts, whether the hero
// stays put after a stun.
class ShotGame : public StoryGame {
public:
    // Both flags are read again on each call, so a test can flip them between two shots of the
    // same laser or rock.
    bool hold = false;
    bool decided = false;
    // The bars a shot may hurt. The fixture puts its one bar here, and the health checks read that
    // same bar.
    std::vector<Ref<HealthBarCut>> bars;
    MiniGameKind Kind() const override { return MiniGameKind::DestroyLaserBeam; }
    bool HoldsFire() const override { return hold; }
    std::vector<Ref<HealthBarCut>> ShotBars() const override { return bars; }

protected:
    bool StaysPut() const override { return decided; }
};

// A build game that notes when a build effect asks it where to send its trail.
class BuildGame : public MiniGame {
public:
    // Settable, so that two of these on one object can stand for two different build games. Set it
    // before the effect starts looking for games.
    MiniGameKind kind = MiniGameKind::BuildTheBridge;
    Ref<Transform> end;
    std::vector<double> asked;
    MiniGameKind Kind() const override { return kind; }
    // Every call is logged by game time and always answered with a flight, so this game never
    // turns a trail down. The end point has to be set before an effect asks.
    std::optional<CarrotFlight> AimBuild() override {
        asked.push_back(Time::GameTime());
        CarrotFlight flight;
        flight.trailTemplate = Resources::Load(story_paths::kCarrotTrail);
        flight.endPoint = end;
        return flight;
    }
};

// A hero and a bar in a bare world, for the shots' own rules.
class Shots : public ::testing::Test {
protected:
    // The hero has to be built before the search for its rig, and the bar before the game's list
    // names it. The closing step gives the new components a frame before a test body runs.
    Shots() {
        story_art::BuildHero(scene.transform(), {10, 0, 0});
        hero = world.FindObjectOfType<RabbitJumpRig>();
        GameObject& barObject = world.CreateObject("Bar");
        bar = &barObject.AddComponent<HealthBarCut>();
        game = &scene.AddComponent<ShotGame>();
        game->bars = {bar};
        backend.Step();
    }
    std::string Clip() const { return hero->skeletonAnimation->CurrentClipName(); }

    // The order of these members matters: they are initialised from top to bottom, and both the
    // backend and the scene object need the world to exist already. Destruction runs in reverse,
    // so the backend goes before its world.
    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameObject& scene = world.CreateObject("Scene");
    RabbitJumpRig* hero = nullptr;
    HealthBarCut* bar = nullptr;
    ShotGame* game = nullptr;
};

// Fires the same laser three times: once while the game holds fire, then once for each way a stun
// can end. Health is not refilled in between, so the two hits take the bar from 100 to 90 and then
// to 80.
TEST_F(Shots, TheLaserHitsAfterItsFlightAndHoldsFireWithItsGame) {
    GameObject& beam = world.CreateObject("Laser", &scene.transform());
    // The resting place differs from the target's in x, 3 against -1, so the later check on x can
    // tell a bolt that returned from one left lying at the hero.
    beam.transform().SetLocalPosition({3, 2, 0});
    beam.SetActive(false);
    GameObject& target = world.CreateObject("Target", &scene.transform());
    target.transform().SetLocalPosition({-1, 0, 0});
    auto& laser = world.CreateObject("Gun", &scene.transform()).AddComponent<ShootLaser>();
    laser.laserObject = &beam;
    laser.targetPos = &target.transform();
    laser.game = game;
    // All the gun's fields are wired before this step, so its first frame already sees them.
    backend.Step();

    game->hold = true;
    laser.FireLaser();
    backend.StepSeconds(1);
    EXPECT_FALSE(beam.activeSelf()) << "a game that holds fire keeps its laser still";
    EXPECT_EQ(bar->healthSystem.healthAmount, 100);

    struct Case {
        const char* what;
        bool decided;
        const char* after;
    };
    for (const Case& c : {Case{"the game goes on: the hero idles once", false, RabbitJumpRig::kIdle},
                          Case{"the game is decided: the hero stays stunned", true, RabbitJumpRig::kStunned}}) {
        SCOPED_TRACE(c.what);
        game->hold = false;
        game->decided = c.decided;
        // The second round starts with the hero still in the first round's one-shot idle, so the
        // looping idle is put back to start both rounds alike.
        hero->Idle_Loop();
        // Read afresh each round, because the first hit has already lowered the bar by the time
        // the second case runs.
        const int before = bar->healthSystem.healthAmount;
        laser.FireLaser();
        EXPECT_TRUE(beam.activeSelf());
        // The two waits bracket the arrival: the first ends 0.05 s before it, the second 0.05 s
        // after it. Damage, stun and the bolt's return all have to fall inside that gap of 0.1 s.
        backend.StepSeconds(ShootLaser::kFlightSeconds - 0.05f);
        EXPECT_EQ(bar->healthSystem.healthAmount, before) << "no hit before the bolt arrives";
        EXPECT_EQ(Clip(), RabbitJumpRig::kIdle);
        backend.StepSeconds(0.1f);
        EXPECT_EQ(bar->healthSystem.healthAmount, before - 10);
        EXPECT_EQ(Clip(), RabbitJumpRig::kStunned);
        EXPECT_FALSE(beam.activeSelf());
        EXPECT_FLOAT_EQ(beam.transform().localPosition().x, 3) << "the bolt is back at the statue's eyes";
        // The stun began at most 0.1 s ago, so waiting its full length and a little more passes
        // its end. In the decided case the hero must still show the stunned clip then.
        backend.StepSeconds(hero->GetLength_Stunned() + 0.05f);
        EXPECT_EQ(Clip(), c.after);
        // The looping idle and the idle played once share a clip name, so the name check above
        // cannot tell them apart; only the loop flag can.
        if (!c.decided) {
            EXPECT_FALSE(hero->skeletonAnimation->IsLooping()) << "the idle after a laser plays once";
        }
    }
}

// Rocks fall through the scene's physics onto whatever stands below.
TEST_F(Shots, ARockHurtsTheHeroAndBreaksOnHisShieldOrMask) {
    // The cases differ in nothing but the name of the object below and its column, so it is the
    // name that decides whether the rock hurts, breaks or falls on.
    struct Case {
        const char* below;
        int health;
        bool stunned;
        bool rockLeft;
    };
    const Case cases[] = {
        {"bunny", 98, true, false},
        {"shield", 100, false, false},
        {"mask", 100, false, false},
        {"tree", 100, false, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        // Each case gets its own column three units along, well clear of the boxes, which are one
        // unit wide.
        x += 3;
        // The first rock leaves the bar at 98, so this heal of 100 has to stop at the full 100 for
        // the next cases' numbers to hold.
        bar->healthSystem.Heal(100);
        hero->Idle_Loop();
        GameObject& below = world.CreateObject(c.below);
        below.transform().SetPosition({x, 0, 0});
        below.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetIsTrigger(true);
        GameObject& rockObject = world.CreateObject("Rock");
        // With a box one unit high at 0 and a rock of radius 0.2 starting at 2, the rock touches
        // once its centre is at 0.7, after a fall of 1.3 units. The 0.8 s below has to cover that
        // fall.
        rockObject.transform().SetPosition({x, 2, 0});
        rockObject.AddComponent<Rigidbody2D>();
        rockObject.AddComponent<CircleCollider2D>(0.2f).SetIsTrigger(true);
        rockObject.AddComponent<Rock>().game = game;
        // A Ref turns false once its object is destroyed, whereas the plain reference would
        // dangle, so the check for a surviving rock goes through this.
        Ref<GameObject> rock(rockObject);
        backend.StepSeconds(0.8);
        EXPECT_EQ(bar->healthSystem.healthAmount, c.health);
        EXPECT_EQ(Clip() == RabbitJumpRig::kStunned, c.stunned);
        EXPECT_EQ(static_cast<bool>(rock), c.rockLeft);
        // A rock that nothing stopped, as in the tree case, would keep falling, so it is removed
        // by hand. The step afterwards clears both objects before the next case.
        if (rock) Destroy(*rock);
        Destroy(below);
        backend.Step();
    }
}

// A duel in which the hero throws on its own: it counts the throws that came down.
class DuelGame : public StoryGame {
public:
    // Raised by the test after the first throw has ended, to show that the hero's loop then stops.
    bool over = false;
    int ended = 0;
    MiniGameKind Kind() const override { return MiniGameKind::BeatTheWazir; }
    bool ThrowsOver() const override { return over; }
    float ThrowPause() const override { return 1; }
    void ThrowEnded() override { ++ended; }
};

// An empty skin name and an unknown one both fall back to index 0, the same as the first skin in
// the table.
TEST(ThemedHero, EachSkinPlaysItsOwnPictures) {
    const std::pair<const char*, int> cases[] = {{"Zavodid Izevir", 0}, {"Arab", 1},     {"Hipster", 2}, {"Egyptian", 3},
                                                 {"Chinese", 4},        {"Indiana", 5}, {"", 0},        {"Pirate", 0}};
    for (const auto& [skin, index] : cases) EXPECT_EQ(ThemeIndexOf(skin), index) << skin;
}

TEST_F(Shots, TheThemedHeroThrowsAfterItsFifthPictureUntilTheDuelIsOver) {
    // The skin has to be stored before the hero's first frame, because the theme index is already
    // checked after one step. "Hipster" gives index 2, which is why the frames compared below come
    // from list 2.
    PlayerPrefs::SetString(stored_keys::kCharacterName, "Hipster");
    const std::string throwPath = "Test/HeroThrow";
    Resources::Register(throwPath, [](Transform* parent) -> GameObject& {
        GameObject& thrown = GameObject::Create("Throw", parent);
        auto& animator = thrown.AddComponent<Animator>();
        animator.AddState({"Held", 1, true, ""});
        animator.AddState({"Throw", 0.5f, false, ""});
        animator.AddTransition("Held", "Throw", AnimatorCondition::Trigger(BunnyThrow::kThrowTrigger));
        animator.AddEvent("Throw", 0.5f, "setDestroy");
        thrown.AddComponent<BunnyThrow>();
        return thrown;
    });
    auto& duel = scene.AddComponent<DuelGame>();
    GameObject& heroObject = world.CreateObject("WazirHero");
    auto& image = heroObject.AddComponent<SpriteRenderer>();
    auto& animation = heroObject.AddComponent<CharacterThemeAnimation>();
    for (int theme = 0; theme < 6; ++theme) {
        SpriteAnim anim;
        // Every picture is a separate Sprite, so comparing pointers shows exactly which theme and
        // which frame is on screen.
        for (int i = 0; i < 6; ++i) anim.charAnimList.push_back(std::make_shared<Sprite>());
        animation.characterANim.push_back(anim);
    }
    animation.throwObject = Resources::Load(throwPath);
    animation.game = &duel;
    const auto& frames = animation.characterANim[2].charAnimList;
    const auto throws = [&] { return world.FindObjectsOfType<BunnyThrow>().size(); };

    backend.Step();
    EXPECT_EQ(animation.bunnyThemeIndex, 2);
    // Picture n is on screen once n frame times have passed: after four it is index 3, after five
    // it is index 4, and the throw appears together with that one. The extra 0.02 s keeps the
    // check off the exact moment of change.
    backend.StepSeconds(CharacterThemeAnimation::kFrameSeconds * 4 + 0.02f);
    EXPECT_EQ(image.sprite, frames[3]);
    EXPECT_EQ(throws(), 0u) << "nothing is thrown before the fifth picture";
    backend.StepSeconds(CharacterThemeAnimation::kFrameSeconds);
    EXPECT_EQ(image.sprite, frames[4]);
    EXPECT_EQ(throws(), 1u);
    // The throw clip lasts 0.5 s, so 0.6 s passes its end event but leaves no room for a second
    // throw to be in the air.
    backend.StepSeconds(0.6f);
    EXPECT_EQ(throws(), 0u) << "the throw's animation ended it";
    EXPECT_EQ(duel.ended, 1);

    duel.over = true;
    backend.StepSeconds(3);
    EXPECT_EQ(duel.ended, 1) << "the loop checks the duel at its start and throws no more";
    // The registration is static and outlives this test's world, so it is taken back to keep it
    // from later tests.
    Resources::Unregister(throwPath);
}

// The cannon's game: it counts its shots.
class CannonTestGame : public CannonGame {
public:
    int shots = 0;
    MiniGameKind Kind() const override { return MiniGameKind::BuildThePathAndDestroy; }
    // Counts the request instead of firing, so no ball flies and the test itself decides when one
    // lands.
    void StartCannonShooting() override { ++shots; }
};

// Calls the landing by hand four times: two that only damage the obstacle, a third that finishes
// it, and a fourth after the win that has to be ignored.
TEST(CannonBall, ThreeBlastsBreakTheObstacleStopTheCannonAndWin) {
    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    GameData::Instance()->SetCurLevelIndex(1);
    GameObject& piece = world.CreateObject("Cannon");
    story_art::BuildHero(piece.transform(), {0, 0, 0});
    auto& game = piece.AddComponent<CannonTestGame>();
    game.explosionEffect = Resources::Load(story_paths::kCarrotImpact);
    game.cannonAnim = &piece.AddComponent<Animator>();
    // A looping state never ends by itself, so a disabled animator can only mean that the third
    // blast switched it off.
    game.cannonAnim->AddState({"Fire", 2, true, ""});
    GameObject& landing = world.CreateObject("BallFinalPos", &piece.transform());
    auto& ball = piece.AddComponent<FireAndBlastCannonBall>();
    ball.game = &game;
    ball.ballFinalPos = &landing;
    ball.brokenWoodenObj = &world.CreateObject("Wood").AddComponent<SpriteRenderer>();
    for (int i = 0; i < 3; ++i) ball.brokenImage.push_back(std::make_shared<Sprite>());
    backend.Step();
    // Counts every transform in the world, not just explosions, so only the change against a count
    // taken just before a landing means anything.
    const auto blasts = [&] { return world.FindObjectsOfType<Transform>().size(); };

    // Landing n shows picture n - 1. The third landing is left out of the loop because it also
    // stops the cannon and starts the hero's jump.
    for (int landingNo = 1; landingNo <= 2; ++landingNo) {
        const std::size_t before = blasts();
        ball.BlastTheBombAndChange();
        EXPECT_EQ(ball.count, landingNo);
        EXPECT_EQ(game.shots, landingNo) << "each landing fires the cannon again";
        EXPECT_EQ(ball.brokenWoodenObj->sprite, ball.brokenImage[static_cast<std::size_t>(landingNo - 1)]);
        EXPECT_GT(blasts(), before) << "an explosion shows where the ball landed";
        backend.StepSeconds(FireAndBlastCannonBall::kExplosionSeconds + 0.05f);
        EXPECT_EQ(blasts(), before) << "and is gone a second later";
    }
    EXPECT_TRUE(game.cannonAnim->enabled());
    ball.BlastTheBombAndChange();
    EXPECT_EQ(ball.brokenWoodenObj->sprite, ball.brokenImage[2]);
    EXPECT_FALSE(game.cannonAnim->enabled()) << "the third blast stops the cannon";
    EXPECT_FALSE(landing.activeSelf());
    RabbitJumpRig* hero = RabbitJumpRig::Hero();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->skeletonAnimation->CurrentClipName(), RabbitJumpRig::kJumpX3);
    // The win is bracketed: not yet 0.1 s before the jump ends, and there 0.1 s after it.
    backend.StepSeconds(hero->GetLength_JumpX3() - 0.1f);
    EXPECT_NE(scene.levelManager.gameStatus(), GameState::Win);
    backend.StepSeconds(0.2f);
    EXPECT_EQ(scene.levelManager.gameStatus(), GameState::Win) << "won once the hero's triple jump is over";
    ball.BlastTheBombAndChange();
    // The loop made two shots and the third landing one more, even though it stopped the cannon's
    // animation. The fourth landing adds none, so the count stays at 3.
    EXPECT_EQ(game.shots, 3) << "a landing after the win changes nothing";
}

// The waits add up along one timeline. At 0.55 s the piece still hangs; at 1.0 s it has dropped
// for 0.4 s, which is 40 units; at 1.15 s it has faded for 0.05 s and lost about a quarter of its
// alpha; at 1.35 s it has faded for 0.25 s, past the 0.2 s that a full alpha lasts.
TEST(BarPiece, HangsThenDropsThenFadesAway) {
    World world;
    HeadlessBackend backend{world};
    GameObject& object = GameObject::Create("Chip", nullptr, true);
    auto& image = object.AddComponent<Image>();
    image.color = Color::White();
    auto& piece = object.AddComponent<HealthBarCutFallDown>();
    Ref<GameObject> chip(object);
    // The drop is measured by anchoredPosition, which belongs to RectTransform, so the test stops
    // here if the object was given a plain transform.
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    ASSERT_TRUE(rect);
    backend.StepSeconds(HealthBarCutFallDown::kHangSeconds - 0.05f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0) << "it hangs for 0.6 s";
    backend.StepSeconds(0.45f);
    EXPECT_NEAR(rect->anchoredPosition.y, -40, 3) << "then drops 100 a second";
    EXPECT_FLOAT_EQ(piece.color.a, 1) << "and fades only half a second into the drop";
    backend.StepSeconds(0.15f);
    EXPECT_LT(image.color.a, 1);
    EXPECT_TRUE(chip);
    backend.StepSeconds(0.2f);
    EXPECT_FALSE(chip) << "gone once invisible (5 alpha a second)";
}

// The game scene with the shipped levels, the intro of each story level seen.
class WeaponLevel : public ::testing::Test {
protected:
    // The members are built before this body runs, so the scene already stands when the levels are
    // registered; they only have to be there by the first LoadLevel. The fixed seed makes random
    // choices repeat from run to run.
    WeaponLevel() {
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        Random::InitState(7);
    }
    // Takes the one-based number. Level 43, for example, marks intro 42 as seen, sets the current
    // level to 43 and loads index 42. The intro must be marked before the load, or its card would
    // come up; the 1.5 s lets the board settle before a test looks at it.
    void Start(int number) {
        PlayerPrefs::SetInt(stored_keys::SpecialLevelIntro(number - 1), 1);
        GameData::Instance()->SetCurLevelIndex(number);
        manager.LoadLevel(number - 1);
        backend.StepSeconds(1.5);
    }
    std::size_t Carrots() const { return world.FindObjectsOfType<WeaponCarrot>().size(); }

    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    LevelManager& manager = scene.levelManager;
};

TEST_F(WeaponLevel, TheBigCarrotFiresItsCarrotsOnceTheLastTileOverItLeaves) {
    Start(kTrapsLevel);
    BigCarrotWeapon* big = BigCarrotWeapon::instance.Get();
    ASSERT_TRUE(big) << "the traps board hides a big carrot";
    auto* traps = DestroyBearTraps::instance.Get();
    ASSERT_TRUE(traps);
    EXPECT_EQ(big->totalCarrotToFire, 3);
    // Taken as a copy, so the loop keeps its full list whatever the weapon does with its own as
    // tiles leave.
    const std::vector<Ref<GameObject>> over = big->tiles;
    ASSERT_GE(over.size(), 2u) << "several tiles lie over it";
    // Stops one short of the end, so exactly one tile still covers the weapon afterwards.
    // Switching off a tile's collider stands for the tile leaving the board.
    for (std::size_t i = 0; i + 1 < over.size(); ++i) {
        over[i]->GetComponent<Collider2D>()->SetEnabled(false);
        backend.Step();
        EXPECT_EQ(Carrots(), 0u) << "tile " << i << " of " << over.size() << " left; the others still cover it";
    }
    EXPECT_FALSE(big->fired());
    over.back()->GetComponent<Collider2D>()->SetEnabled(false);
    backend.Step();
    EXPECT_TRUE(big->fired());
    EXPECT_EQ(Carrots(), 1u) << "the first carrot leaves at once";
    // The three carrots leave at 0, one and two gaps after the last tile goes. The counts also
    // need the earlier carrots to be still in flight at the second gap.
    backend.StepSeconds(BigCarrotWeapon::kFireGap);
    EXPECT_EQ(Carrots(), 2u);
    EXPECT_TRUE(big->gameObject().activeSelf());
    backend.StepSeconds(BigCarrotWeapon::kFireGap);
    EXPECT_EQ(Carrots(), 3u);
    EXPECT_FALSE(big->gameObject().activeSelf()) << "gone after the last";
    backend.StepSeconds(2.5);
    EXPECT_EQ(Carrots(), 0u) << "each carrot flew and ended like a matched one";
    EXPECT_EQ(traps->tempCount, 3);
    EXPECT_EQ(traps->trapsCount, 1) << "three carrots spring one trap";
}

// A flying effect that finds no game of its kind goes without a trace.
TEST_F(WeaponLevel, EffectsOnANormalLevelVanish) {
    Start(1);
    struct Case {
        const char* path;
        double goneBy;
    };
    // The formation object is allowed its end wait on top of the find delay; the other two have to
    // be gone after the find delay alone.
    const Case cases[] = {
        {story_paths::kWeaponCarrot, WeaponCarrot::kFindDelay},
        {scene.gameManager.enemy_object.c_str(), WeaponCarrot::kFindDelay},
        {story_weapons::kFormationObject, WeaponCarrot::kFindDelay + FormationObject::kEndWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* made = Instantiate(c.path);
        ASSERT_TRUE(made);
        Ref<GameObject> effect(*made);
        backend.StepSeconds(static_cast<float>(c.goneBy) + 0.05f);
        EXPECT_FALSE(effect);
    }
}

// The flower is added to the piece before the bridge, yet the bridge has to be asked first, so the
// order cannot come from the order of the components.
TEST_F(WeaponLevel, ABuildEffectSendsOneTrailToEachBuildGameInTurn) {
    Start(1);
    GameObject& piece = world.CreateObject("Piece", scene.gameManager.levelBoard.Get());
    auto& flower = piece.AddComponent<BuildGame>();
    flower.kind = MiniGameKind::GrowTheFlower;
    auto& bridge = piece.AddComponent<BuildGame>();
    GameObject& end = world.CreateObject("End", &piece.transform());
    flower.end = bridge.end = &end.transform();
    ASSERT_EQ(scene.gameManager.formation_object, story_weapons::kFormationObject);
    // Taken before the effect is made, so the times the games note can be measured from its start.
    const double made = Time::GameTime();
    Ref<GameObject> effect(*Instantiate(scene.gameManager.formation_object));
    // The effect waits its find delay, gives each of the two trails a second, and ends 0.1 s
    // later. The looks at 2.0 s and 2.2 s fall on either side of that end.
    backend.StepSeconds(2.0);
    ASSERT_EQ(bridge.asked.size(), 1u);
    ASSERT_EQ(flower.asked.size(), 1u);
    EXPECT_NEAR(bridge.asked[0] - made, WeaponCarrot::kFindDelay, 0.03) << "the bridge comes first in the build order";
    EXPECT_NEAR(flower.asked[0] - bridge.asked[0], 1.0, 0.03) << "the next trail leaves a second later";
    EXPECT_TRUE(effect);
    backend.StepSeconds(0.2);
    EXPECT_FALSE(effect) << "gone 0.1 s after its last trail's second";
}

TEST_F(WeaponLevel, TheStatueGlaresAtTheHeroUntilItsFaceIsDown) {
    Start(kStatueLevel);
    RabbitJumpRig* hero = RabbitJumpRig::Hero();
    ASSERT_TRUE(hero);
    bool stunned = false;
    // At 60 steps a second this allows six seconds, and the loop leaves early at the first stunned
    // frame.
    for (int frame = 0; frame < 6 * 60 && !stunned; ++frame) {
        backend.Step();
        stunned = hero->skeletonAnimation->CurrentClipName() == RabbitJumpRig::kStunned;
    }
    EXPECT_TRUE(stunned) << "the laser reaches the hero within one glare";
    auto* statue = DestroyTheStatueFace::instance.Get();
    ASSERT_TRUE(statue);
    // Three carrots make one match, and each match takes the face down one stage. AimCarrot must
    // give a target every time, as its result is used unchecked.
    for (int match = 0; match < DestroyTheStatueFace::kStages; ++match) {
        for (int i = 0; i < 3; ++i) statue->CarrotHit(*statue->AimCarrot());
        backend.StepSeconds(0.2);
    }
    EXPECT_TRUE(statue->HoldsFire());
}

// The statue's laser is its level's attack: the pause popup and a full tray hold it like any other.
TEST_F(WeaponLevel, ThePauseAndAFullTrayHoldTheStatuesLaser) {
    Start(kStatueLevel);
    RabbitJumpRig* hero = RabbitJumpRig::Hero();
    ASSERT_TRUE(hero);
    // Steps frame by frame and returns at the first stunned frame, so the hero is still stunned
    // when it gives true.
    const auto stunnedWithin = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            backend.Step();
            if (hero->skeletonAnimation->CurrentClipName() == RabbitJumpRig::kStunned) return true;
        }
        return false;
    };
    // Plain function pointers are enough, since both holds are free functions without arguments.
    struct Hold {
        const char* why;
        void (*hold)();
        void (*release)();
    };
    for (const Hold& hold : {Hold{"pause", mini_games::GamePause, mini_games::GameResume},
                             Hold{"full tray", mini_games::FreezeForOutOfSpace, mini_games::ResumeAfterOutOfSpace}}) {
        SCOPED_TRACE(hold.why);
        hold.hold();
        backend.StepSeconds(1.5);  // a stun already begun wears off
        // Twelve seconds is twice the six in which a laser must land once released, so the quiet
        // cannot be just a long gap between two shots.
        EXPECT_FALSE(stunnedWithin(12)) << "no laser while held";
        hold.release();
        EXPECT_TRUE(stunnedWithin(6)) << "the glare comes back within one round";
        // Lets the stun just seen run out before the next hold begins.
        backend.StepSeconds(1.5);
    }
}

TEST_F(WeaponLevel, TheThievesTigerTurnsEvilThenAngryAndRocksWaitForTheStory) {
    // Marks the intro as not seen, the opposite of what Start does, so the level is loaded by hand
    // here and its card stays up.
    PlayerPrefs::SetInt(stored_keys::SpecialLevelIntro(kThievesLevel - 1), 0);
    GameData::Instance()->SetCurLevelIndex(kThievesLevel);
    manager.LoadLevel(kThievesLevel - 1);
    auto* thieves = BeatTheThieves::instance.Get();
    ASSERT_TRUE(thieves);
    EXPECT_TRUE(thieves->HoldsFire()) << "while the intro card is up the tiger holds his rocks";
    thieves->SpecialLevelStart();
    EXPECT_FALSE(thieves->HoldsFire());

    // The tiger is the last entry in the list of thieves.
    GameObject* tiger = thieves->thieves.back().Get();
    ASSERT_TRUE(tiger);
    auto* mood = tiger->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(mood);
    // Every three carrots move the mood on by one clip, so the order of this list is part of the
    // check.
    for (const char* clip : {"1_Normal_to_Evil", "2_Evil_to_Angry"}) {
        for (int i = 0; i < 3; ++i) thieves->CarrotHit(*thieves->AimCarrot());
        backend.StepSeconds(0.2);
        EXPECT_EQ(mood->CurrentClipName(), clip);
        EXPECT_FALSE(mood->IsLooping());
    }
}

TEST_F(WeaponLevel, EachHitBreaksAPieceOffTheHeroBar) {
    Start(kThievesLevel);
    HealthBarCut& bar = *hero_bars::Find().at(0);
    backend.Step();
    EXPECT_TRUE(world.FindObjectsOfType<HealthBarCutFallDown>().empty());
    // One hit must break off exactly one piece, so the count goes from none to one.
    bar.ApplyDamage();
    backend.Step();
    EXPECT_EQ(world.FindObjectsOfType<HealthBarCutFallDown>().size(), 1u);
    // A piece hangs for 0.6 s, drops for 0.5 s at full alpha and fades in 0.2 s, 1.3 s in all, so
    // 1.5 s is enough for it to go.
    backend.StepSeconds(1.5);
    EXPECT_TRUE(world.FindObjectsOfType<HealthBarCutFallDown>().empty()) << "the piece has dropped and faded";
}

}  // namespace
}  // namespace tt
