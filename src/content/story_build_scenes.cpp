/*
 * Builds five story scenes: a plank bridge, a rope path, a slab path with a cannon, a cooking fire
 * and stepping stones over coal. Each builder registers the shared build effects, creates the
 * piece, adds its minigame component and fills that component's fields with the pieces, target
 * points and hero it works on. Pieces to be built start hidden. The hero's walks and hops and the
 * ball's flight are done by small components that read an animator or clip in LateUpdate and write
 * positions from its state, so whatever drives the animator moves the scene. List order matters
 * throughout, because pieces and their target points are matched by index.
 */
#include "content/story_build_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/story_art.hpp"
#include "content/story_scenes.hpp"
#include "content/theme.hpp"
#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/fire_and_blast_cannon_ball.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/minigames/build_the_bridge.hpp"
#include "story/minigames/build_the_path_and_destroy.hpp"
#include "story/minigames/cook_the_food.hpp"
#include "story/minigames/cross_the_path.hpp"
#include "story/minigames/cross_the_path_of_coal.hpp"
#include "story/rabbit_jump_rig.hpp"

namespace tt {
namespace {

using namespace story_art;

constexpr float kPi = std::numbers::pi_v<float>;
// The top of the ground strip, where the hero's feet and the pieces rest.
constexpr float kGroundTop = 1.72f;
constexpr float kHeroY = 2.1f;

constexpr const char* kBuildTrail = "Story/Effects/BuildTrail";
constexpr const char* kBuildLanding = "Story/Effects/BuildLanding";

// The build effects' trail (a warm glow with a brick) and the puff a piece lands with.
void RegisterBuildEffects() {
    // Every builder calls this before it loads the two effects. The check lets the first call
    // register each path and makes later calls leave it alone.
    if (!Resources::Has(kBuildTrail))
        Resources::Register(kBuildTrail, [](Transform* parent) -> GameObject& {
            GameObject& trail = GameObject::Create("BuildTrail", parent);
            AddPicture(trail.transform(), "Glow", Shape("BuildGlow", Sprite::Shape::Circle, {0.3f, 0.3f}, theme::kBuildGlow),
                       {0, 0, 0}, kSceneOrder + 8);
            AddPicture(trail.transform(), "Brick", Emoji("🧱", 0.2f), {0, 0, -0.01f}, kSceneOrder + 9);
            return trail;
        });
    if (!Resources::Has(kBuildLanding))
        Resources::Register(kBuildLanding, [](Transform* parent) -> GameObject& {
            GameObject& puff = GameObject::Create("BuildLanding", parent);
            AddPicture(puff.transform(), "Dust", Emoji("💨", 0.25f), {0, 0, -0.02f}, kSceneOrder + 9);
            AddPicture(puff.transform(), "Sparkle", Emoji("✨", 0.2f), {0.08f, 0.05f, -0.03f}, kSceneOrder + 10);
            return puff;
        });
}

// A piece that fills from its left edge (see build_pieces::SetFill): the object sits on the left
// edge, its one child, the picture, to the right of it. Hidden until it is built.
Transform& AddFillingPiece(Transform& parent, const char* name, const SpritePtr& picture, Vec3 leftEdge, float width) {
    // The parent stands on the left edge and the picture half a width to its right, so scaling the
    // parent in x grows the board rightwards. A plank with its edge at -1.2 and width 0.6 has its
    // centre at -0.9; at half scale its slot runs from -1.2 to -0.9. A picture centred on the
    // parent would grow both ways.
    Transform& piece = Marker(parent, name, leftEdge);
    AddPicture(piece, "Board", picture, {width / 2, 0, 0}, kSceneOrder + 2);
    piece.gameObject().SetActive(false);
    return piece;
}

// A glow that breathes: the idle effect of a rope or an ember.
void Breathe(Transform& t, float to, float seconds) {
    DOScale(t, to, seconds).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

// Walks the hero from `from` to `to` while the animator plays `state` (by its normalised time),
// and sets him down at `to` as the state after it begins; from then on he is the story's to move.
class WalkAlong : public Component {
public:
    Ref<Animator> animator;
    std::string state;
    std::string after;
    float from = 0, to = 0;
    void LateUpdate() override {
        // After arrival nothing is written any more, so a later jump or move by the story isn't
        // overwritten.
        if (!animator || m_arrived) return;
        Vec3 p = transform().localPosition();
        if (animator->IsInState(state)) {
            // Only x is changed, so height and depth stay as others set them. On the rope path,
            // from -2.3 to 1.1, half the walk gives -0.6. The min keeps him from overshooting if
            // the normalised time runs past 1.
            p.x = from + (to - from) * std::min(1.0f, animator->NormalizedTime());
        } else if (animator->IsInState(after)) {
            p.x = to;
            m_arrived = true;
        } else {
            return;
        }
        transform().SetLocalPosition(p);
    }

private:
    bool m_arrived = false;
};

// The hero and the walk of a scene: an animator on the hero with a waiting state, the walk (which
// ends with `endEvent`) and the state after it.
Animator& AddWalk(RabbitJumpRig& hero, const char* walkState, float seconds, const char* endEvent, float toX) {
    // No transition leads out of Wait here, so the hero stands still until the walk state is
    // started on the returned animator. The walk plays once and passes on to Arrived, the state
    // WalkAlong waits for before it lets go.
    auto& animator = hero.gameObject().AddComponent<Animator>();
    animator.AddState({"Wait", 1, true, ""});
    animator.AddState({walkState, seconds, false, "Arrived"});
    animator.AddState({"Arrived", 1, true, ""});
    // Placed at the full length of the state, so the event comes when the walk is done, not on the
    // way.
    animator.AddEvent(walkState, seconds, endEvent);
    auto& walk = hero.gameObject().AddComponent<WalkAlong>();
    walk.animator = &animator;
    walk.state = walkState;
    walk.after = "Arrived";
    // The start is read once, here, so the hero must already stand at his starting place when
    // AddWalk is called.
    walk.from = hero.transform().localPosition().x;
    walk.to = toX;
    return animator;
}

// ---- The bridge --------------------------------------------------------------------------------

constexpr float kGorgeLeft = -1.2f;
constexpr float kPlankWidth = 0.6f;
constexpr float kCrossingSeconds = 3.2f;
constexpr float kFarBankX = 2.2f;

// Walks the hero over the bridge with the crossing clip; on the far bank he jumps for joy.
class BridgeCrossing : public Component {
public:
    Ref<Animation> crossing;
    Ref<RabbitJumpRig> hero;
    float from = 0, to = 0;
    void LateUpdate() override {
        if (!crossing || !hero || m_over) return;
        // A clip that isn't playing may not have started yet or may be finished, and m_walked
        // tells the two apart. Without it the hero would be put on the far bank in the first
        // frame. m_over then makes the landing and the jump happen once and leaves his position
        // free afterwards.
        if (crossing->IsPlaying(BuildTheBridge::kCrossingClip)) {
            m_walked = true;
            Vec3 p = hero->transform().localPosition();
            p.x = from + (to - from) * crossing->NormalizedTime();
            hero->transform().SetLocalPosition(p);
        } else if (m_walked) {
            m_over = true;
            Vec3 p = hero->transform().localPosition();
            p.x = to;
            hero->transform().SetLocalPosition(p);
            hero->Jumpx3();
        }
    }

private:
    bool m_walked = false;
    bool m_over = false;
};

}  // namespace

GameObject& BuildBuildTheBridge(Transform* parent) {
    RegisterBuildEffects();
    GameObject& piece = GameObject::Create("BuildTheBridge", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    const float gorgeWidth = kPlankWidth * BuildTheBridge::kPlanks;
    AddPicture(t, "Gorge", Shape("Gorge", Sprite::Shape::RoundedRect, {gorgeWidth, 0.58f}, theme::kStoryGorge, Color::Clear(), 0.1f),
               {kGorgeLeft + gorgeWidth / 2, kGroundY, 0.3f}, kSceneOrder);
    AddPicture(t, "Carrots", Emoji("🥕", 0.45f), {2.7f, 1.95f, 0.1f}, kSceneOrder + 1);
    AddPicture(t, "Carrots", Emoji("🥕", 0.4f), {2.45f, 1.9f, 0.12f}, kSceneOrder + 1);

    auto& game = piece.AddComponent<BuildTheBridge>();
    game.particleTrail = Resources::Load(kBuildTrail);
    game.particleObjects = Resources::Load(kBuildLanding);
    // The anchors' parent stays at x and y 0, so an anchor's local x and y equal those of its
    // plank in the piece. It holds nothing but anchors, which keeps child number i the anchor of
    // plank i.
    Transform& anchors = Marker(t, "PlankAnchors", {0, 0, -0.05f});
    game.parentObject = &anchors;
    const SpritePtr plank = Shape("Plank", Sprite::Shape::RoundedRect, {kPlankWidth - 0.03f, 0.16f}, theme::kWood, theme::kWoodOutline, 0.3f);
    for (int i = 0; i < BuildTheBridge::kPlanks; ++i) {
        // Each round adds to three matching sequences: the plank, its anchor and its destination
        // point. The anchor marks the left edge and the point the middle, slightly above the
        // board. For i = 2 the edge is at -1.2 + 1.2 = 0 and the point at 0.3.
        const Vec3 left{kGorgeLeft + kPlankWidth * static_cast<float>(i), kGroundTop - 0.06f, 0};
        game.bridgeObjsUI.emplace_back(AddFillingPiece(t, "Plank", plank, left, kPlankWidth));
        Marker(anchors, "Anchor", left);
        game.destinationPoints.emplace_back(Marker(t, "PlankPoint", {left.x + kPlankWidth / 2, left.y + 0.1f, -0.2f}));
    }

    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    game.hero = &hero;
    auto& crossing = piece.AddComponent<Animation>();
    // The crossing must wait for the story to play it. If it started with the scene,
    // BridgeCrossing would walk the hero over a bridge that isn't built.
    crossing.playAutomatically = false;
    crossing.AddClip(BuildTheBridge::kCrossingClip, kCrossingSeconds);
    game.animationComponenet = &crossing;
    auto& walk = piece.AddComponent<BridgeCrossing>();
    walk.crossing = &crossing;
    walk.hero = &hero;
    walk.from = kHeroAt.x;
    walk.to = kFarBankX;
    return piece;
}

namespace {

// ---- The rope path -----------------------------------------------------------------------------

constexpr float kGapLeft = -1.3f;
constexpr float kGapRight = 1.3f;
constexpr float kRopeY = kGroundTop - 0.02f;
constexpr float kRopeWalkSeconds = 2.6f;

}  // namespace

GameObject& BuildCrossThePath(Transform* parent) {
    RegisterBuildEffects();
    GameObject& piece = GameObject::Create("CrossThePath", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyForest);
    const float gap = kGapRight - kGapLeft;
    AddPicture(t, "Gap", Shape("Gap", Sprite::Shape::RoundedRect, {gap, 0.58f}, theme::kStoryGorge, Color::Clear(), 0.1f),
               {0, kGroundY, 0.3f}, kSceneOrder);
    for (float x : {kGapLeft - 0.08f, kGapRight + 0.08f})
        AddPicture(t, "Post", Shape("RopePost", Sprite::Shape::RoundedRect, {0.1f, 0.4f}, theme::kWood, theme::kWoodOutline),
                   {x, kRopeY + 0.15f, 0}, kSceneOrder + 1);
    AddPicture(t, "Tree", Emoji("🌳", 0.9f), {2.55f, 2.3f, 0.2f}, kSceneOrder);

    auto& game = piece.AddComponent<CrossThePath>();
    game.particleTrail = Resources::Load(kBuildTrail);
    game.particleObjects = Resources::Load(kBuildLanding);
    game.parentObject = &t;
    game.destinationPosition = &Marker(t, "RopeMiddle", {0, kRopeY, -0.2f});
    // Piece 0 is the rope itself, tied post to post; the five slats are laid along it.
    SpriteRenderer& rope = AddPicture(t, "Rope", Shape("Rope", Sprite::Shape::RoundedRect, {gap + 0.16f, 0.05f}, theme::kStoryRope),
                                      {0, kRopeY, 0}, kSceneOrder + 1);
    rope.gameObject().SetActive(false);
    game.pathObjs.emplace_back(rope.gameObject());
    const int slats = CrossThePath::kPieces - 1;
    const SpritePtr slat = Shape("Slat", Sprite::Shape::RoundedRect, {0.42f, 0.12f}, theme::kWood, theme::kWoodOutline, 0.3f);
    for (int i = 0; i < slats; ++i) {
        // Centres the slats in equal shares of the gap; the half step keeps the outer ones off the
        // posts. With five slats over 2.6 units the centres are -1.04, -0.52, 0, 0.52 and 1.04,
        // leaving 0.1 between slats 0.42 wide.
        const float x = kGapLeft + gap * (static_cast<float>(i) + 0.5f) / static_cast<float>(slats);
        SpriteRenderer& s = AddPicture(t, "Slat", slat, {x, kRopeY - 0.03f, -0.01f}, kSceneOrder + 2);
        s.gameObject().SetActive(false);
        game.pathObjs.emplace_back(s.gameObject());
    }
    GameObject& glow = GameObject::Create("RopeGlow", &t);
    for (float x : {kGapLeft - 0.08f, kGapRight + 0.08f}) {
        SpriteRenderer& spark = AddPicture(glow.transform(), "Glow", Emoji("✨", 0.25f), {x, kRopeY + 0.4f, -0.05f}, kSceneOrder + 3);
        Breathe(spark.transform(), 1.3f, 0.7f);
    }
    glow.SetActive(false);
    game.defaultParticlesForRope = &glow;

    RabbitJumpRig& hero = BuildHero(t, {-2.3f, kHeroY, -0.05f});
    game.hero = &hero;
    // The walk ends at x 1.1, still 0.2 short of the gap's right edge, and its closing event is
    // StartFinalJump. The remaining 0.9 to finalPos at x 2.0 is left to that jump, which works
    // because WalkAlong stops writing x once it has arrived.
    game.charcterRef = &AddWalk(hero, CrossThePath::kWalkState, kRopeWalkSeconds, "StartFinalJump", kGapRight - 0.2f);
    game.finalPos = &Marker(t, "FarSide", {2.0f, kHeroY, -0.05f});
    return piece;
}

namespace {

// ---- The path and the cannon -------------------------------------------------------------------

constexpr float kPathLeft = -2.0f;
constexpr float kSlabWidth = 0.5f;
constexpr float kCannonX = 0.55f;
// Matches the barrel's tip as it is built below: centre at (0.67, 1.98), half length 0.31, raised
// 18 degrees, which gives about (0.96, 2.08). It is not derived from them, so moving, turning or
// resizing the barrel means changing this too.
constexpr Vec3 kBarrelMouth{0.95f, 2.05f, -0.1f};
constexpr Vec3 kBarricadeAt{2.2f, 2.05f, 0};
constexpr float kBallFlightSeconds = 0.9f;
constexpr float kBallArc = 0.7f;

// Flies the cannon ball along its arc while the cannon's animator is in its flight; hidden at rest.
class CannonBallFlight : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> ball;
    void LateUpdate() override {
        if (!animator || !ball) return;
        // This component sits on the Shots object and not on the ball, because it switches the
        // ball off at rest and would then no longer run to switch it on again. A disabled animator
        // counts as rest, so the ball can't hang in mid-air.
        const bool flying = animator->enabled() && animator->IsInState("Flight");
        ball->SetActive(flying);
        if (!flying) return;
        const float n = std::min(1.0f, animator->NormalizedTime());
        // A straight line from mouth to barricade with half a sine wave added in y, which is 0 at
        // both ends, so the arc doesn't move the start or the hit. Halfway the ball is at x 1.575
        // and y 2.05 + 0.7 = 2.75.
        Vec3 p = kBarrelMouth + (kBarricadeAt - kBarrelMouth) * n;
        p.y += kBallArc * std::sin(kPi * n);
        p.z = -0.3f;
        ball->transform().SetLocalPosition(p);
    }
};

}  // namespace

GameObject& BuildBuildThePathAndDestroy(Transform* parent) {
    RegisterBuildEffects();
    GameObject& piece = GameObject::Create("BuildThePathAndDestroy", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    const float pathWidth = kSlabWidth * BuildThePathAndDestroy::kPieces;
    AddPicture(t, "Mud", Shape("Mud", Sprite::Shape::RoundedRect, {pathWidth + 0.1f, 0.3f}, theme::kStoryMud, Color::Clear(), 0.4f),
               {kPathLeft + pathWidth / 2, kGroundTop - 0.12f, 0.3f}, kSceneOrder);

    auto& game = piece.AddComponent<BuildThePathAndDestroy>();
    game.particleTrail = Resources::Load(kBuildTrail);
    game.particleObjects = Resources::Load(kBuildLanding);
    game.explosionEffect = Resources::Load(story_paths::kCarrotImpact);
    Transform& anchors = Marker(t, "SlabAnchors", {0, 0, -0.05f});
    game.parentObject = &anchors;
    const SpritePtr slab = Shape("Slab", Sprite::Shape::RoundedRect, {kSlabWidth - 0.04f, 0.14f}, theme::kStoryStone, theme::kInkSoft, 0.4f);
    for (int i = 0; i < BuildThePathAndDestroy::kPieces; ++i) {
        const Vec3 left{kPathLeft + kSlabWidth * static_cast<float>(i), kGroundTop - 0.08f, 0};
        game.pathObjs.emplace_back(AddFillingPiece(t, "Slab", slab, left, kSlabWidth));
        Marker(anchors, "Anchor", left);
        game.destinationPoints.emplace_back(Marker(t, "SlabPoint", {left.x + kSlabWidth / 2, left.y + 0.1f, -0.2f}));
    }

    // The cannon: wheels, a barrel raised towards the barricade.
    GameObject& cannon = GameObject::Create("Cannon", &t);
    cannon.transform().SetLocalPosition({kCannonX, 1.9f, 0});
    SpriteRenderer& barrel = AddPicture(cannon.transform(), "Barrel",
                                        Shape("Barrel", Sprite::Shape::RoundedRect, {0.62f, 0.22f}, theme::kInk, theme::kInkSoft, 0.5f),
                                        {0.12f, 0.08f, 0}, kSceneOrder + 2);
    barrel.transform().SetLocalEulerAngles({0, 0, 18});
    AddPicture(cannon.transform(), "Wheel", Shape("CannonWheel", Sprite::Shape::Circle, {0.26f, 0.26f}, theme::kWood, theme::kWoodOutline),
               {0, -0.08f, -0.01f}, kSceneOrder + 3);

    // The barricade in three broken stages, the tiger peering over it.
    AddPicture(t, "Tiger", Emoji("🐯", 0.6f), {2.55f, 2.35f, 0.2f}, kSceneOrder);
    SpriteRenderer& barricade = AddPicture(t, "Barricade",
                                           Shape("Barricade", Sprite::Shape::RoundedRect, {0.55f, 0.8f}, theme::kWood, theme::kWoodOutline, 0.15f),
                                           kBarricadeAt, kSceneOrder + 2);
    GameObject& ball = GameObject::Create("CannonBall", &t);
    AddPicture(ball.transform(), "Ball", Shape("CannonBall", Sprite::Shape::Circle, {0.16f, 0.16f}, theme::kInk), {0, 0, 0},
               kSceneOrder + 6);
    GameObject& shots = GameObject::Create("Shots", &t);
    auto& animator = shots.AddComponent<Animator>();
    animator.AddState({"Ready", 1, true, ""});
    // Flight doesn't loop and falls back to Ready, so each fire trigger gives one shot and the
    // cannon is then ready for the next. CannonBallFlight looks for the name "Flight" and would
    // keep the ball hidden if it were changed here alone.
    animator.AddState({"Flight", kBallFlightSeconds, false, "Ready"});
    animator.AddTransition("Ready", "Flight", AnimatorCondition::Trigger(BuildThePathAndDestroy::kFireTrigger));
    // Set at the end of the flight, so the blast comes as the ball reaches the barricade. Both
    // follow kBallFlightSeconds and stay together if it changes.
    animator.AddEvent("Flight", kBallFlightSeconds, "BlastTheBombAndChange");
    game.cannonAnim = &animator;
    auto& flight = shots.AddComponent<CannonBallFlight>();
    flight.animator = &animator;
    flight.ball = &ball;
    auto& blast = shots.AddComponent<FireAndBlastCannonBall>();
    blast.game = &game;
    blast.ballFinalPos = &Marker(t, "BallFinalPos", {kBarricadeAt.x, kBarricadeAt.y, -0.3f}).gameObject();
    blast.brokenWoodenObj = &barricade;
    blast.brokenImage = {
        Shape("BarricadeCracked", Sprite::Shape::RoundedRect, {0.55f, 0.6f}, theme::kWood, theme::kWoodOutline, 0.15f),
        Shape("BarricadeBroken", Sprite::Shape::RoundedRect, {0.55f, 0.35f}, theme::kWoodShade, theme::kWoodOutline, 0.15f),
        Shape("BarricadeDown", Sprite::Shape::RoundedRect, {0.6f, 0.1f}, theme::kWoodShade, theme::kWoodOutline, 0.3f),
    };

    RabbitJumpRig& hero = BuildHero(t, {-2.5f, kHeroY, -0.05f});
    game.hero = &hero;
    // The walk ends at x 0, just left of the cannon at 0.55, after 2 s. StartCannonShooting comes
    // at its end, so shooting is tied to his arrival and not to the last slab being laid.
    game.bunny = &AddWalk(hero, BuildThePathAndDestroy::kWalkState, 2.0f, "StartCannonShooting", kCannonX - 0.55f);
    return piece;
}

namespace {

// ---- The cooking fire --------------------------------------------------------------------------

constexpr Vec3 kFireAt{0.6f, 1.95f, 0};

}  // namespace

GameObject& BuildCookTheFood(Transform* parent) {
    RegisterBuildEffects();
    GameObject& piece = GameObject::Create("CookTheFood", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyForest);
    auto& game = piece.AddComponent<CookTheFood>();
    game.particleTrail = Resources::Load(kBuildTrail);
    game.particleObjects = Resources::Load(kBuildLanding);
    AddPicture(t, "Stones", Shape("FireRing", Sprite::Shape::RoundedRect, {0.9f, 0.16f}, theme::kStoryStone, theme::kInkSoft, 0.5f),
               {kFireAt.x, kGroundTop - 0.02f, 0.05f}, kSceneOrder + 1);
    // Cold logs, a small flame, a roaring one, and the pot of soup it cooked.
    game.fire_obj = {Emoji("🪵", 0.6f), Emoji("🔥", 0.55f), Emoji("🔥", 0.85f), Emoji("🍲", 0.8f)};
    // The picture starts as entry 0, so fire_obj has to be filled before this line. The entries
    // are in cooking order, from cold logs to soup.
    SpriteRenderer& fire = AddPicture(t, "Fire", game.fire_obj[0], kFireAt, kSceneOrder + 2);
    game.fireObject = &fire;
    game.targetPos = &Marker(t, "FirePoint", {kFireAt.x, kFireAt.y, -0.2f});
    AddPicture(t, "Basket", Emoji("🧺", 0.5f), {-1.2f, 1.95f, 0.05f}, kSceneOrder + 1);
    AddPicture(t, "Carrot", Emoji("🥕", 0.35f), {-1.15f, 2.2f, 0.04f}, kSceneOrder + 2);
    AddPicture(t, "Friend", Emoji("🐿", 0.55f), {2.1f, 1.98f, 0.05f}, kSceneOrder + 1);
    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    game.hero = &hero;
    return piece;
}

namespace {

// ---- The coal ----------------------------------------------------------------------------------

constexpr float kStoneX[] = {-1.35f, -0.45f, 0.45f, 1.35f};
constexpr int kStones = static_cast<int>(std::size(kStoneX));
constexpr float kCoalStartX = -2.2f;
constexpr float kHopSeconds = 0.5f;
constexpr float kHopHeight = 0.45f;

// The hero hops from stand to stand: the animator's state "StandN" says where he stands (0 the
// bank, N the Nth stone).
class StoneHop : public Component {
public:
    Ref<Animator> animator;
    Ref<RabbitJumpRig> rig;
    void LateUpdate() override {
        if (!animator) return;
        const std::string& state = animator->CurrentStateName();
        // Reads the digit after the five letters of "Stand": "Stand2" gives 2, and a name of five
        // characters or fewer counts as the bank. One digit is read, so this naming serves at most
        // nine stones, and the clamp keeps the index within kStoneX.
        const int at = state.size() > 5 ? std::clamp(state[5] - '0', 0, kStones) : 0;
        if (at != m_at) {
            // The hop starts from where the hero is now, not from the stone he was heading for, so
            // a new state in mid-hop doesn't make his x jump. The clock restarts for the new hop,
            // and the rig's jump is started once per change of state.
            m_from = transform().localPosition().x;
            m_at = at;
            m_clock = 0;
            if (rig) rig->StartJump();
        }
        const float goal = at == 0 ? kCoalStartX : kStoneX[at - 1];
        // The clock stops at kHopSeconds, where n is 1 and the sine is back to about 0, so the
        // hero rests on his goal. His x and y are still written every frame, so nothing else can
        // move him while this component runs.
        m_clock = std::min(kHopSeconds, m_clock + Time::DeltaTime());
        const float n = m_clock / kHopSeconds;
        Vec3 p = transform().localPosition();
        // Hopping from the bank at -2.2 to the first stone at -1.35, he is halfway at x -1.775 and
        // at the top of the arc, y 2.1 + 0.45 = 2.55.
        p.x = m_from + (goal - m_from) * n;
        p.y = kHeroY + kHopHeight * std::sin(kPi * n);
        transform().SetLocalPosition(p);
    }

private:
    int m_at = 0;
    float m_from = kCoalStartX;
    // Starts full, meaning no hop is under way, so the hero begins at rest on the bank instead of
    // playing a hop when the scene opens.
    float m_clock = kHopSeconds;
};

}  // namespace

GameObject& BuildCrossThePathOfCoal(Transform* parent) {
    RegisterBuildEffects();
    GameObject& piece = GameObject::Create("CrossThePathOfCoal", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyNight);
    AddPicture(t, "Coal", Shape("Coal", Sprite::Shape::RoundedRect, {3.6f, 0.5f}, theme::kStoryCoal, Color::Clear(), 0.2f),
               {0, kGroundY + 0.02f, 0.3f}, kSceneOrder);
    for (int i = 0; i < 7; ++i) {
        SpriteRenderer& ember = AddPicture(t, "Ember", Shape("Ember", Sprite::Shape::Circle, {0.22f, 0.12f}, theme::kStoryEmber),
                                           {-1.6f + 0.53f * static_cast<float>(i), kGroundY + (i % 2 == 0 ? 0.08f : -0.06f), 0.25f},
                                           kSceneOrder + 1);
        Breathe(ember.transform(), 1.35f, 0.5f + 0.1f * static_cast<float>(i % 3));
    }
    AddPicture(t, "Home", Emoji("🏡", 0.7f), {2.6f, 2.2f, 0.2f}, kSceneOrder);

    auto& game = piece.AddComponent<CrossThePathOfCoal>();
    game.particleTrail = Resources::Load(kBuildTrail);
    game.particleObjects = Resources::Load(kBuildLanding);
    const SpritePtr stone = Shape("SteppingStone", Sprite::Shape::RoundedRect, {0.55f, 0.2f}, theme::kStoryStone, theme::kInkSoft, 0.5f);
    for (float x : kStoneX) {
        SpriteRenderer& s = AddPicture(t, "Stone", stone, {x, kGroundTop - 0.04f, 0.1f}, kSceneOrder + 2);
        s.gameObject().SetActive(false);
        // Stones and their points are added in the order of kStoneX, left to right. StoneHop uses
        // the same array, so stone i here is the place the hero takes in state "Stand" with number
        // i + 1.
        game.stones.emplace_back(s.gameObject());
        game.positionList.emplace_back(Marker(t, "StonePoint", {x, kGroundTop - 0.04f, -0.2f}));
    }
    RabbitJumpRig& hero = BuildHero(t, {kCoalStartX, kHeroY, -0.05f});
    game.hero = &hero;
    auto& animator = hero.gameObject().AddComponent<Animator>();
    for (int k = 0; k <= kStones; ++k) animator.AddState({"Stand" + std::to_string(k), 1, true, ""});
    // Each state leads only to the next one, on its own numbered trigger, so a stone can't be
    // skipped: from Stand1 the way on is Stand2. Four stones give five states, the bank included,
    // and four transitions. There is no way back. StoneHop reads these names, so the "Stand"
    // prefix must keep its five letters.
    for (int k = 1; k <= kStones; ++k)
        animator.AddTransition("Stand" + std::to_string(k - 1), "Stand" + std::to_string(k),
                               AnimatorCondition::Trigger(CrossThePathOfCoal::kJumpTrigger + std::to_string(k)));
    game.characterAnimator = &animator;
    auto& hop = hero.gameObject().AddComponent<StoneHop>();
    hop.animator = &animator;
    hop.rig = &hero;
    return piece;
}

}  // namespace tt
