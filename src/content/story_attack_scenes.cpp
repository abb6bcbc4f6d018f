/*
 * Builds two story scenes out of emoji and drawn shapes and hands their objects to the minigame
 * components that run them. The catapult scene holds the catapult in prebuilt damage stages that
 * share one fireball and one shield, with only the first stage active at the start. The other
 * scene has three foxes with tomatoes, a tiger whose mood follows the thief count, and rocks
 * dropped near the hero. The components defined here keep little state: they turn an animator's
 * time, a clip name or a count into poses and new clips. Their references are plain fields filled
 * by the builders, and each component does nothing while one it needs is empty.
 */
#include "content/story_attack_scenes.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/story_art.hpp"
#include "content/theme.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"
#include "story/animation_from_sprites.hpp"
#include "story/character_animation_controller.hpp"
#include "story/character_animation_from_script.hpp"
#include "story/minigames/beat_the_thieves.hpp"
#include "story/minigames/destroy_catapult.hpp"
#include "story/rock.hpp"

namespace tt {
namespace {

using story_art::AddBackdrop;
using story_art::AddPicture;
using story_art::Emoji;
using story_art::kHeroAt;
using story_art::kSceneOrder;
using story_art::Marker;
using story_art::Shape;

// ---- The catapult ------------------------------------------------------------------------------

constexpr Vec3 kCatapultAt{1.9f, 2.2f, 0};
constexpr float kThrowSeconds = 3.2f;
// The moment in the cycle when the arm starts its fling and the Fire event goes off. Fling and
// sink take another 1.35 s, so the arm rests from 2.35 s until the cycle ends at 3.2 s.
constexpr float kFireAt = 1.0f;

// Swings the arm with the catapult's throw. The arm points at the hero from its pivot, so a larger
// angle lowers the bucket: it rests on the base, is pressed down a little, flings up and over
// towards the hero at the throw and sinks back to the base. It never reaches below the base.
class CatapultArmPose : public Component {
public:
    // Degrees about z. The beam runs towards negative x from its pivot, so at length 1 the rest
    // angle puts its far end about 0.26 below the pivot and the flung angle about 0.82 above it.
    static constexpr float kRestAngle = 15;
    static constexpr float kWoundAngle = 18;
    static constexpr float kFlungAngle = -55;
    Ref<Animator> animator;
    Ref<Transform> arm;
    void LateUpdate() override {
        if (!animator || !arm || !animator->enabled()) return;
        const float t = animator->StateTime() - std::floor(animator->StateTime() / kThrowSeconds) * kThrowSeconds;
        float angle = kRestAngle;
        // The three parts meet at their ends, so the arm doesn't jump between them. The angle is
        // 16.5 at 0.5 s, 18 at 1.0, -55 at 1.15 and -20 at 1.75, halfway through the sink. The min
        // then holds it at 15 until the cycle wraps.
        if (t < kFireAt)
            angle = kRestAngle + (kWoundAngle - kRestAngle) * t / kFireAt;
        else if (t < kFireAt + 0.15f)
            angle = kWoundAngle + (kFlungAngle - kWoundAngle) * (t - kFireAt) / 0.15f;
        else
            angle = kFlungAngle + (kRestAngle - kFlungAngle) * std::min(1.0f, (t - kFireAt - 0.15f) / 1.2f);
        arm->SetLocalEulerAngles({0, 0, angle});
    }
};

// Stage `stage` of the catapult: 0 whole, 1 a wheel and the bucket lost, 2 wheels and upright
// gone, 3 a heap of planks.
GameObject& BuildCatapultStage(Transform& piece, int stage, const Ref<GameObject>& fireball, Transform& shield) {
    GameObject& root = GameObject::Create("Catapult" + std::to_string(stage), &piece);
    root.transform().SetLocalPosition(kCatapultAt);
    Transform& t = root.transform();
    const Color wood = theme::kWood, dark = theme::kWoodOutline;
    // The heap returns before the animator, the arm pose and CatapultFire are added, so stage 3
    // has nothing that could throw.
    if (stage == 3) {
        for (int i = 0; i < 3; ++i) {
            SpriteRenderer& plank = AddPicture(t, "Plank", Shape("Plank", Sprite::Shape::RoundedRect, {0.9f, 0.14f}, wood, dark),
                                               {-0.4f + 0.4f * static_cast<float>(i), -0.45f + 0.08f * static_cast<float>(i % 2), 0});
            plank.transform().SetLocalEulerAngles({0, 0, -20.0f + 25.0f * static_cast<float>(i)});
        }
        AddPicture(t, "Smoke", Emoji("💨", 0.55f), {0.1f, -0.1f, -0.01f}, kSceneOrder + 1);
        return root;
    }
    SpriteRenderer& base = AddPicture(t, "Base", Shape("CatapultBase", Sprite::Shape::RoundedRect, {1.3f, 0.22f}, wood, dark),
                                      {0, -0.32f, 0});
    if (stage == 2) base.transform().SetLocalEulerAngles({0, 0, 8});
    const int wheels = stage == 0 ? 2 : stage == 1 ? 1 : 0;
    for (int i = 0; i < wheels; ++i)
        AddPicture(t, "Wheel", Shape("Wheel", Sprite::Shape::Circle, {0.32f, 0.32f}, dark, theme::kInk),
                   {-0.42f + 0.84f * static_cast<float>(i), -0.48f, -0.01f}, kSceneOrder + 1);
    if (stage < 2)
        AddPicture(t, "Upright", Shape("Upright", Sprite::Shape::Rect, {0.14f, 0.6f}, wood, dark), {0.15f, -0.05f, 0.01f});
    GameObject& arm = GameObject::Create("Arm", &t);
    arm.transform().SetLocalPosition({0.15f, 0.15f, -0.02f});
    // The beam's centre sits half its length left of the arm object, which keeps the pivot at the
    // right end whatever the length. Turning the arm object therefore swings the far end, and the
    // bucket follows as its child.
    const float armLength = stage == 2 ? 0.6f : 1.0f;
    AddPicture(arm.transform(), "Beam", Shape("Beam", Sprite::Shape::RoundedRect, {armLength, 0.1f}, wood, dark),
               {-armLength / 2, 0, 0}, kSceneOrder + 1);
    if (stage == 0)
        AddPicture(arm.transform(), "Bucket", Shape("Bucket", Sprite::Shape::Circle, {0.26f, 0.26f}, dark), {-armLength, 0.05f, 0},
                   kSceneOrder + 1);

    auto& animator = root.AddComponent<Animator>();
    animator.AddState({"Throw", kThrowSeconds, true, ""});
    // Fire uses the same kFireAt as the arm pose, so the shot leaves as the fling starts.
    // BallDamage follows one flight time later, and both times have to stay within the 3.2 s
    // cycle.
    animator.AddEvent("Throw", kFireAt, "Fire");
    animator.AddEvent("Throw", kFireAt + CatapultFire::kFlightSeconds, "BallDamage");
    auto& pose = root.AddComponent<CatapultArmPose>();
    pose.animator = &animator;
    pose.arm = &arm.transform();
    auto& fire = root.AddComponent<CatapultFire>();
    fire.fireball = fireball;
    fire.landing = &shield;
    return root;
}

constexpr Vec3 kThiefSpots[] = {{-0.3f, 2.05f, 0}, {0.8f, 2.6f, 0.05f}, {1.8f, 2.05f, 0}};
constexpr Vec3 kBossAt{2.6f, 3.4f, 0.1f};

// ---- The rocks ---------------------------------------------------------------------------------

constexpr float kFirstRock = 3;
// Drops are tried at 3, 6.5, 10 s and so on. A rock lives for 3 s, less than this period, so it is
// gone before the next one is made.
constexpr float kRockPeriod = 3.5f;
constexpr float kRockSpread = 0.6f;
constexpr float kRockFromY = 4.4f;
constexpr float kRockGravity = 0.35f;
constexpr float kRockRadius = 0.17f;
constexpr float kRockLife = 3;

class RockFall : public Component {
public:
    Ref<StoryGame> game;
    Ref<Transform> hero;
    void Start() override {
        InvokeRepeating("Drop", [this] { Drop(); }, kFirstRock, kRockPeriod);
    }

private:
    void Drop() {
        // A drop refused while the game holds its fire is skipped, not postponed: the timer runs
        // on and tries again one period later.
        if (!game || !hero || game->HoldsFire()) return;
        // The rock is placed in this object's space and the hero in the piece's space. They agree
        // because the RockFall object stays at the piece's origin; moving it would shift the rocks
        // off him. With the hero at x -2.1, rocks start between -2.7 and -1.5.
        const float x = hero->localPosition().x + Random::Range(-kRockSpread, kRockSpread);
        SpriteRenderer& rock = AddPicture(transform(), "Rock", Emoji("🪨", 0.42f), {x, kRockFromY, -0.15f}, kSceneOrder + 6);
        GameObject& object = rock.gameObject();
        object.AddComponent<Rigidbody2D>().SetGravityScale(kRockGravity);
        object.AddComponent<CircleCollider2D>(kRockRadius).SetIsTrigger(true);
        object.AddComponent<Rock>().game = game;
        DORotate(object.transform(), {0, 0, 360}, 0.8f, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear);
        // A rock that misses rolls off the scene.
        Destroy(object, kRockLife);
    }
};

// ---- The tiger's temper ------------------------------------------------------------------------

constexpr const char* kTurnEvil = "1_Normal_to_Evil";
constexpr const char* kTurnAngry = "2_Evil_to_Angry";
constexpr float kTurnEvilSeconds = 0.8f;
constexpr float kTurnAngrySeconds = 1.0f;
constexpr Color kEvilTint{1, 0.55f, 0.55f, 1};

// Poses the tiger from the mood clip it plays: turning evil it swells and reddens, turning angry it
// shakes with rage and stays swollen.
class TigerMoodPose : public Component {
public:
    Ref<SkeletonAnimation> skeleton;
    Ref<SpriteRenderer> image;
    void LateUpdate() override {
        if (!skeleton || !image) return;
        const std::string& clip = skeleton->CurrentClipName();
        const float t = skeleton->NormalizedTime();
        float evil = 0, shake = 0;
        if (clip == kTurnEvil) evil = t;
        // Rage holds evil at 1, so colour and size carry on from the end of the first clip. The
        // shake runs through 40 radians over the clip, a little over six swings of up to 0.07, and
        // stops when the clip is through.
        if (clip == kTurnAngry) evil = 1, shake = t < 1 ? 0.07f * std::sin(t * 40) : 0;
        image->color = Color{1, 1 - (1 - kEvilTint.g) * evil, 1 - (1 - kEvilTint.b) * evil, 1};
        const float s = 1 + 0.15f * evil;
        transform().SetLocalScale({s, s, 1});
        Vec3 p = transform().localPosition();
        // Offsets from the x stored in Start, not from the current one, so the shake can't add up
        // into a drift.
        p.x = m_homeX + shake;
        transform().SetLocalPosition(p);
    }
    void Start() override { m_homeX = transform().localPosition().x; }

private:
    float m_homeX = 0;
};

class TigerTemper : public Component {
public:
    Ref<BeatTheThieves> game;
    Ref<CharacterAnimationController> mood;
    void LateUpdate() override {
        if (!game || !mood || game->thievesCount == m_seen) return;
        // Remembering the count starts a clip once per change, not once per frame. If the count
        // went from 0 to 2 between two frames, only the angry clip would be asked for; counts
        // other than 1 and 2 start nothing.
        m_seen = game->thievesCount;
        if (m_seen == 1) mood->PlayRabbitAnimation(kTurnEvil);
        if (m_seen == 2) mood->PlayRabbitAnimation(kTurnAngry);
    }

private:
    int m_seen = 0;
};

void AddRockFall(Transform& piece, StoryGame& game, RabbitJumpRig& hero) {
    // The hero's own area, where rocks and shots land.
    hero.gameObject().AddComponent<BoxCollider2D>(Vec2{0.6f, 0.8f}).SetIsTrigger(true);
    GameObject& hill = GameObject::Create("RockFall", &piece);
    auto& fall = hill.AddComponent<RockFall>();
    fall.game = &game;
    fall.hero = &hero.transform();
}

// Puts the whole chain on the tiger's own object: TigerTemper asks the controller for a clip, and
// TigerMoodPose reads the clip's name and progress from the skeleton. The names added here must
// match the ones those two use, or the mood won't show.
void AddTigerTemper(SpriteRenderer& tiger, BeatTheThieves& game) {
    GameObject& object = tiger.gameObject();
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    skeleton.AddClip(kTurnEvil, kTurnEvilSeconds);
    skeleton.AddClip(kTurnAngry, kTurnAngrySeconds);
    auto& mood = object.AddComponent<CharacterAnimationController>();
    auto& pose = object.AddComponent<TigerMoodPose>();
    pose.skeleton = &skeleton;
    pose.image = &tiger;
    auto& temper = object.AddComponent<TigerTemper>();
    temper.game = &game;
    temper.mood = &mood;
}

}  // namespace

GameObject& BuildDestroyCatapult(Transform* parent) {
    GameObject& piece = GameObject::Create("DestroyCatapult", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    // The tiger gloats over his catapult, puffing up and down.
    AddPicture(t, "Tiger", Emoji("🐯", 0.8f), {2.55f, 3.5f, 0.1f}, kSceneOrder).gameObject().AddComponent<AnimationFromSprites>().animatedSprites =
        {Emoji("🐯", 0.8f), Emoji("🐯", 0.84f), Emoji("🐯", 0.88f), Emoji("🐯", 0.84f)};

    RabbitJumpRig& hero = story_art::BuildHero(t, kHeroAt);
    SpriteRenderer& shield = AddPicture(t, "Shield", Emoji("🛡", 0.7f), {kHeroAt.x + 0.7f, kHeroAt.y + 0.05f, -0.05f},
                                        kSceneOrder + 5);
    SpriteRenderer& fireball = AddPicture(t, "Fireball", Emoji("🔥", 0.45f), {kCatapultAt.x - 0.8f, kCatapultAt.y + 0.45f, -0.1f},
                                          kSceneOrder + 6);
    fireball.gameObject().SetActive(false);

    auto& game = piece.AddComponent<DestroyCatapult>();
    game.hero = &hero;
    game.shieldObjects = &shield;
    game.shield_sprites = {Emoji("🛡", 0.7f), Emoji("🛡", 0.6f), Emoji("🛡", 0.48f),
                           Shape("ShieldBroken", Sprite::Shape::RoundedRect, {0.25f, 0.4f}, theme::kStoryStone, theme::kInk)};
    game.fireballObj = &fireball.gameObject();
    // The bound is inclusive, so there is one object more than there are stages to win, and index
    // i in catapultObjects is the catapult with damage stage i. Stage 0 alone begins active, which
    // keeps the other stages from throwing.
    for (int stage = 0; stage <= DestroyCatapult::kStagesToWin; ++stage) {
        GameObject& object = BuildCatapultStage(t, stage, game.fireballObj, shield.transform());
        object.SetActive(stage == 0);
        game.catapultObjects.emplace_back(object);
    }
    // This has to follow the loop that fills the list. Stage 0's transform serves as the aim for
    // the later stages too, since they share its position.
    game.carrotAim.moveTo = &game.catapultObjects[0]->transform();
    game.carrotAim.endPoint = &Marker(t, "TargetPosition", {kCatapultAt.x, kCatapultAt.y + 0.1f, -0.2f});
    return piece;
}

// ---- The thieves -------------------------------------------------------------------------------

GameObject& BuildBeatTheThieves(Transform* parent) {
    GameObject& piece = GameObject::Create("BeatTheThieves", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyForest);
    RabbitJumpRig& hero = story_art::BuildHero(t, kHeroAt);
    Transform& heroTarget = Marker(t, "HeroTarget", {kHeroAt.x + 0.2f, kHeroAt.y, -0.2f});

    auto& game = piece.AddComponent<BeatTheThieves>();
    game.hero = &hero;
    // The thieves wind up (they swell) and throw.
    const std::vector<SpritePtr> windUp = {Emoji("🦊", 0.8f), Emoji("🦊", 0.9f), Emoji("🦊", 1.0f), Emoji("🦊", 0.75f)};
    // Each round adds one fox to thieves and one marker to particlePos, so an index means the same
    // villain in both lists. The tiger is added to both after the loop, at index 3.
    for (const Vec3& at : kThiefSpots) {
        SpriteRenderer& thief = AddPicture(t, "thief", windUp.back(), at, kSceneOrder + 2);
        SpriteRenderer& tomato = AddPicture(t, "Throw", Emoji("🍅", 0.35f), {at.x - 0.3f, at.y + 0.2f, -0.1f}, kSceneOrder + 6);
        tomato.gameObject().SetActive(false);
        tomato.gameObject().AddComponent<ThiefThrowObject>().targetPos = &heroTarget;
        auto& animation = thief.gameObject().AddComponent<CharacterAnimationFromScript>();
        animation.animatedSprites = windUp;
        animation.throwObject = &tomato.gameObject();
        game.thieves.emplace_back(thief.gameObject());
        game.particlePos.emplace_back(Marker(t, "ParticlePos", {at.x, at.y + 0.1f, -0.2f}));
    }
    // The tiger behind them stays to the end, growing angrier with every thief lost, and rolls
    // rocks down on the hero.
    SpriteRenderer& boss = AddPicture(t, "tiger", Emoji("🐯", 0.8f), kBossAt, kSceneOrder + 1);
    game.thieves.emplace_back(boss.gameObject());
    game.particlePos.emplace_back(Marker(t, "ParticlePos", kBossAt));
    AddTigerTemper(boss, game);
    AddRockFall(t, game, hero);
    return piece;
}

}  // namespace tt
