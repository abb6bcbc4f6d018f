/*
 * Builds four small story scenes, each under a fresh root object that the function returns. A
 * builder adds the game component to the root, then hands it the prefabs, pictures and markers it
 * is to work on; covers, stones and the shield are made here but start inactive. Two parts then
 * act by themselves: StoneHop turns the animator's state into the hero's movement over the stones,
 * and a rock carries its own fall, spin and lifetime. The layout constants depend on one another,
 * so moving one piece often means moving its neighbours.
 */
#include "content/story_guard_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/story_art.hpp"
#include "content/story_build_scenes.hpp"
#include "content/story_laser.hpp"
#include "content/theme.hpp"
#include "platform/animation/animator.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"
#include "story/minigames/destroy_laser_beam.hpp"
#include "story/minigames/enter_in_the_palace.hpp"
#include "story/minigames/path_to_totam.hpp"
#include "story/minigames/valley_of_falling_rock.hpp"
#include "story/rock.hpp"

namespace tt {
namespace {

using namespace story_art;

// ---- What every build step leaves ---------------------------------------------------------------

constexpr const char* kSparklePath = "Story/Effects/FormationSparkle";

// The sparkle where a piece appears: a warm glow one unit across that swells, under a star.
Prefab Sparkle() {
    // All four builders ask for this sparkle, so the path is registered the first time only and
    // later calls go straight to the load.
    if (!Resources::Has(kSparklePath))
        Resources::Register(kSparklePath, [](Transform* parent) -> GameObject& {
            GameObject& sparkle = GameObject::Create("FormationSparkle", parent);
            SpriteRenderer& glow = AddPicture(sparkle.transform(), "Glow",
                                              Shape("SparkleGlow", Sprite::Shape::Circle, {1, 1}, theme::kBuildGlow), {0, 0, 0},
                                              kSceneOrder + 8);
            // Grows from half size to 1.1 in 0.35 seconds; OutBack carries it a little past 1.1
            // before it settles. The scale sits on the glow alone, so the star keeps its size.
            glow.transform().SetLocalScale({0.5f, 0.5f, 1});
            DOScale(glow.transform(), 1.1f, 0.35f).SetEase(Ease::OutBack);
            AddPicture(sparkle.transform(), "Star", Emoji("✨", 0.7f), {0, 0, -0.01f}, kSceneOrder + 9);
            return sparkle;
        });
    return Resources::Load(kSparklePath);
}



// ---- The statues' laser -------------------------------------------------------------------------

constexpr Vec3 kLeftStatue{-0.5f, 2.35f, 0};
constexpr Vec3 kRightStatue{2.1f, 2.35f, 0};
constexpr float kBeamY = 2.0f;
// Midway between the statues: (-0.5 + 2.1) / 2 = 0.8.
constexpr float kBeamX = 0.8f;
constexpr float kBeamLength = 2.1f;
// Blocks 0.62 wide at steps of 0.65 leave gaps of 0.03 and together cover -0.16 to 1.76, so they
// hide nearly all of the beam, which runs from -0.25 to 1.85.
constexpr float kCoverX[] = {0.15f, 0.8f, 1.45f};
// The statues take turns: each fires once in six seconds, three seconds apart.
constexpr float kGlareSeconds = 6;
constexpr float kLeftFiresAt = 1.5f;
// The spacing holds across the wrap as well: after 4.5 the left statue is next at 6 + 1.5 = 7.5.
// Both times must fall inside the cycle, and no earlier than the moment's lead the eyes need to
// light up, or the glow is cut short.
constexpr float kRightFiresAt = 4.5f;

}  // namespace

GameObject& BuildDestroyLaserBeam(Transform* parent) {
    GameObject& piece = GameObject::Create("DestroyLaserBeam", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    auto& game = piece.AddComponent<DestroyLaserBeam>();
    game.hero = &hero;
    game.particleObjects = Sparkle();
    game.particleTrail = BuildEffectTrail();

    // A red charge glows behind each statue while its laser is live.
    for (const Vec3& at : {kLeftStatue, kRightStatue}) {
        // Wider than the statue (1.3 against 1.1), a little behind it and one sorting order lower,
        // so it shows as a rim around the stone.
        SpriteRenderer& charge = AddPicture(t, "Charge", Shape("StatueCharge", Sprite::Shape::Circle, {1.3f, 1.3f}, theme::kStoryLaser),
                                            {at.x, at.y + 0.1f, at.z + 0.05f}, kSceneOrder);
        charge.color = Color{1, 1, 1, 0.45f};
        // The list holds the charge and not the statue, so what is done to its entries leaves the
        // stone picture as it is.
        game.statueObjects.emplace_back(charge);
        AddPicture(t, "Statue", Emoji("🗿", 1.1f), at, kSceneOrder + 1);
    }
    AddPicture(t, "Tiger", Emoji("🐯", 0.55f), {2.75f, 3.2f, 0.1f}, kSceneOrder);

    // Glow and core hang under one empty object, so a single tween pulses both and one reference
    // stands for the whole beam.
    GameObject& beam = GameObject::Create("Beam", &t);
    beam.transform().SetLocalPosition({kBeamX, kBeamY, -0.05f});
    AddPicture(beam.transform(), "Glow",
               Shape("BeamGlow", Sprite::Shape::RoundedRect, {kBeamLength, 0.16f}, theme::kStoryLaser, Color::Clear(), 0.5f), {0, 0, 0},
               kSceneOrder + 2);
    AddPicture(beam.transform(), "Core",
               Shape("BeamCore", Sprite::Shape::RoundedRect, {kBeamLength, 0.05f}, theme::kStoryLaserCore, Color::Clear(), 0.5f),
               {0, 0, -0.01f}, kSceneOrder + 3);
    // Only y is scaled, so the beam throbs in thickness while its ends stay put: the glow goes
    // from 0.16 to 0.224 and back, 0.3 seconds each way, without end.
    DOScale(beam.transform(), Vec3{1, 1.4f, 1}, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    game.beamObject = &beam;

    const SpritePtr block = Shape("CoverBlock", Sprite::Shape::RoundedRect, {0.62f, 0.5f}, theme::kStoryStone, theme::kInk, 0.25f);
    for (float x : kCoverX) {
        SpriteRenderer& cover = AddPicture(t, "Cover", block, {x, kBeamY, -0.1f}, kSceneOrder + 4);
        AddPicture(cover.transform(), "Brick", Emoji("🧱", 0.36f), {0, 0, -0.01f}, kSceneOrder + 5);
        // The brick is a child of the cover, so it is hidden and shown along with it.
        cover.gameObject().SetActive(false);
        game.formationObjects.emplace_back(cover.gameObject());
    }
    // Each step's sparkle lands at (-1.9, 1.5) under this anchor: over the middle of the beam.
    game.parentObject = &Marker(t, "Landings", {kBeamX - DestroyLaserBeam::kLandingAt.x, kBeamY - DestroyLaserBeam::kLandingAt.y, -0.2f});
    // This marker is the beam's centre itself, while the anchor above is shifted to (2.7, 0.5) so
    // that adding (-1.9, 1.5) gives the same (0.8, 2.0).
    game.destinationPosition = &Marker(t, "BeamCentre", {kBeamX, kBeamY, -0.2f});

    // The bolt leaves from 0.15 above the statue's centre. It aims at the fixed kHeroAt, the spot
    // also given to BuildHero, so the two must change together.
    story_laser::AddStatueLaser(t, game, {kLeftStatue.x, kLeftStatue.y + 0.15f, -0.15f}, kHeroAt, kLeftFiresAt, kGlareSeconds);
    story_laser::AddStatueLaser(t, game, {kRightStatue.x, kRightStatue.y + 0.15f, -0.15f}, kHeroAt, kRightFiresAt, kGlareSeconds);
    return piece;
}

namespace {

// ---- The palace ---------------------------------------------------------------------------------

constexpr Vec3 kPalaceAt{0.8f, 1.5f, 0};
// The sparkles land under `targetPos` at its own place plus their offset, in its units: a small
// anchor makes the early ones land low on the rising walls and the later one high on the roof.
constexpr Vec3 kPalaceTarget{0.45f, 2.2f, -0.2f};
// At this scale an offset of 2 units up ends only 0.7 above the anchor, at y 2.9.
constexpr float kPalaceTargetScale = 0.35f;

}  // namespace

GameObject& BuildEnterInThePalace(Transform* parent) {
    GameObject& piece = GameObject::Create("EnterInThePalace", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    auto& game = piece.AddComponent<EnterInThePalace>();
    game.hero = &hero;
    game.particleObjects = Sparkle();
    game.particleTrail = BuildEffectTrail();
    // From the heap of bricks to the finished castle, each picture taller than the one before.
    game.palaceSprites = {Standing(Emoji("🧱", 0.6f)), Standing(Emoji("🏚", 0.9f)), Standing(Emoji("🏛", 1.1f)),
                          Standing(Emoji("🕌", 1.3f)), Standing(Emoji("🏰", 1.55f))};
    // Starts on the first picture, so the list has to be filled before this line.
    game.palace = &AddPicture(t, "Palace", game.palaceSprites[0], kPalaceAt, kSceneOrder + 1);
    Transform& target = Marker(t, "PalaceTarget", kPalaceTarget);
    target.SetLocalScale({kPalaceTargetScale, kPalaceTargetScale, 1});
    game.targetPos = &target;
    AddPicture(t, "Palm", Emoji("🌴", 0.9f), {2.6f, 1.95f, 0.1f}, kSceneOrder);
    AddPicture(t, "Sun", Emoji("☀", 0.55f), {-2.6f, 3.7f, 0.2f}, kSceneOrder);
    return piece;
}

namespace {

// ---- The stones to the totem --------------------------------------------------------------------

constexpr float kRiverY = 1.5f;
// The stones are 0.5 wide, which leaves 0.25 of water between them. StoneHop looks up entries 0 to
// PathToTotam::kStones - 1, so the array needs at least that many.
constexpr float kStoneX[] = {-1.5f, -0.75f, 0, 0.75f, 1.5f};
constexpr float kBankX = -2.45f;
constexpr float kTotemX = 2.55f;
// Units per second along x: the 0.95 from the bank to the first stone takes about 0.43 seconds,
// the 0.75 between stones about 0.34.
constexpr float kHopSpeed = 2.2f;
constexpr float kHopHeight = 0.4f;

// StoneHop reads the number back from the sixth character, so k must be a single digit: 3 gives
// "Stone3". Number 0 stands for the bank.
std::string StoneState(int k) { return "Stone" + std::to_string(k); }

// The hero's hops from stone to stone: the animator's state says which stone he stands on; he
// hops there in an arc and lands idle.
class StoneHop : public Component {
public:
    Ref<Animator> animator;
    Ref<RabbitJumpRig> rig;
    // Turns the state's name into a goal x, starts a hop if he is not there, and moves him a step
    // per frame until he arrives. The goal is read afresh each time, so a state change in mid-air
    // redirects the running hop instead of starting a second one.
    void LateUpdate() override {
        if (!animator) return;
        const std::string& state = animator->CurrentStateName();
        // The length check keeps index 5 in range; a name of another length counts as 0 and sends
        // him to the bank.
        const int stone = state.size() == 6 ? state[5] - '0' : 0;
        // Stone 1 is entry 0, hence the minus one. The clamp keeps an unexpected character from
        // reaching outside the array.
        const float goal = stone == 0 ? kBankX : kStoneX[std::clamp(stone, 1, PathToTotam::kStones) - 1];
        Vec3 p = transform().localPosition();
        // The flag lets StartJump run once per hop and keeps the starting point fixed while he
        // moves.
        if (std::fabs(goal - p.x) > 1e-3f && !m_hopping) {
            m_hopping = true;
            m_from = p.x;
            if (rig) rig->StartJump();
        }
        if (!m_hopping) return;
        const float step = kHopSpeed * Time::DeltaTime();
        // Once the rest is no longer than a step, x becomes the goal itself. That prevents
        // overshooting and lets the exact comparison further down succeed.
        p.x = std::fabs(goal - p.x) > step ? p.x + (goal > p.x ? step : -step) : goal;
        // The lower bound avoids a division by zero should the goal come to equal the starting
        // point.
        const float span = std::max(std::fabs(goal - m_from), 1e-3f);
        const float along = std::clamp(std::fabs(p.x - m_from) / span, 0.0f, 1.0f);
        // Half a sine wave over the distance covered: ground level at the start, kHopHeight above
        // it at along = 0.5, and back down at along = 1.
        p.y = kHeroAt.y + kHopHeight * std::sin(along * std::numbers::pi_v<float>);
        transform().SetLocalPosition(p);
        if (p.x == goal) {
            m_hopping = false;
            if (rig) rig->Idle_Loop();
        }
    }

private:
    bool m_hopping = false;
    // Where the current hop began; it has meaning only while m_hopping is true.
    float m_from = 0;
};

}  // namespace

GameObject& BuildPathToTotam(Transform* parent) {
    GameObject& piece = GameObject::Create("PathToTotam", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyForest);
    auto& game = piece.AddComponent<PathToTotam>();
    game.particleObjects = Sparkle();
    game.particleTrail = BuildEffectTrail();

    AddPicture(t, "River", Shape("River", Sprite::Shape::RoundedRect, {3.9f, 0.5f}, theme::kStoryWater, Color::Clear(), 0.4f),
               {0, kRiverY, 0.2f}, kSceneOrder);
    // The parent stands at x 0, y 0, so its children can use the stones' own x. They are added in
    // the same order as stoneObjs, so entry i of both belongs to one stone.
    Transform& anchors = Marker(t, "StoneAnchors", {0, 0, -0.2f});
    const SpritePtr stone = Shape("SteppingStone", Sprite::Shape::RoundedRect, {0.5f, 0.22f}, theme::kStoryStone, theme::kInk, 0.5f);
    for (float x : kStoneX) {
        SpriteRenderer& s = AddPicture(t, "Stone", stone, {x, kRiverY + 0.05f, 0.1f}, kSceneOrder + 1);
        s.gameObject().SetActive(false);
        game.stoneObjs.emplace_back(s.gameObject());
        Marker(anchors, "StoneAnchor", {x, kRiverY - 0.35f, 0});
    }
    game.parentObject = &anchors;

    // The totem: three carved animal heads on a wooden pole.
    const SpritePtr block = Shape("TotemBlock", Sprite::Shape::RoundedRect, {0.62f, 0.55f}, theme::kStoryWood, theme::kInk, 0.2f);
    const char* heads[] = {"🐻", "🐺", "🦅"};
    for (int i = 0; i < 3; ++i) {
        // The step equals the block's height of 0.55, so the blocks at 1.75, 2.3 and 2.85 touch
        // without a gap.
        const float y = 1.75f + 0.55f * static_cast<float>(i);
        SpriteRenderer& carved = AddPicture(t, "Totem", block, {kTotemX, y, 0.05f}, kSceneOrder + 1);
        AddPicture(carved.transform(), "Head", Emoji(heads[i], 0.42f), {0, 0, -0.01f}, kSceneOrder + 2);
    }

    // He starts exactly at the goal of state 0, so StoneHop has no hop to make until a stone's
    // state is reached.
    RabbitJumpRig& hero = BuildHero(t, {kBankX, kHeroAt.y, -0.05f});
    game.hero = &hero;
    auto& animator = hero.gameObject().AddComponent<Animator>();
    // Stone0 is the bank, so there is one state more than there are stones. The transitions below
    // lead only from a lower number to a higher one, so no trigger takes him back.
    for (int k = 0; k <= PathToTotam::kStones; ++k) animator.AddState({StoneState(k), 1, false, ""});
    // A hop goes to the newest stone, over any a quicker match has laid meanwhile.
    for (int k = 1; k <= PathToTotam::kStones; ++k)
        for (int from = 0; from < k; ++from)
            animator.AddTransition(StoneState(from), StoneState(k),
                                   AnimatorCondition::Trigger(PathToTotam::kJumpTrigger + std::to_string(k)));
    auto& hop = hero.gameObject().AddComponent<StoneHop>();
    hop.animator = &animator;
    hop.rig = &hero;
    game.characterAnimator = &animator;
    return piece;
}

namespace {

// ---- The valley of falling rocks ----------------------------------------------------------------

constexpr Vec3 kValleyHero{0, 2.1f, -0.05f};
constexpr float kRockFromY = 4.2f;
constexpr float kRockGravity = 0.35f;
constexpr float kRockRadius = 0.17f;
constexpr float kRockLife = 3.5f;
// Half of 1.3, the width of the last and largest shield picture, so the area ends where the
// finished shield does.
constexpr float kShieldRadius = 0.65f;

// Three ways down into the valley: straight over the hero, and from either cliff's edge rolling
// in towards him.
struct RockWay {
    float fromX;
    // Sideways speed, opposite in sign to fromX so that the rock heads for the hero at x 0. From
    // 0.9 away at 0.95 per second it is over him after about 0.95 seconds.
    float driftX;
};
constexpr RockWay kRockWays[] = {{0, 0}, {-0.9f, 0.95f}, {0.9f, -0.95f}};

// Each way has a path of its own, since its start and drift are fixed inside the factory. The
// factory outlives this call, so it captures `way` by value; the number must be a valid index into
// kRockWays.
Prefab RockTemplate(int way) {
    const std::string path = "Story/ValleyOfFallingRock/Rock" + std::to_string(way);
    if (!Resources::Has(path))
        Resources::Register(path, [way](Transform* parent) -> GameObject& {
            const RockWay& w = kRockWays[way];
            GameObject& object = GameObject::Create("Rock", parent);
            object.transform().SetLocalPosition({w.fromX, kRockFromY, -0.15f});
            auto& picture = object.AddComponent<SpriteRenderer>();
            picture.sprite = Emoji("🪨", 0.42f);
            picture.sortingOrder = kSceneOrder + 6;
            auto& body = object.AddComponent<Rigidbody2D>();
            body.SetGravityScale(kRockGravity);
            body.SetVelocity({w.driftX, 0});
            // A trigger reports overlaps without pushing, so a rock does not shove what it meets.
            object.AddComponent<CircleCollider2D>(kRockRadius).SetIsTrigger(true);
            object.AddComponent<Rock>();
            // FastBeyond360 makes this a full turn, as 360 degrees is otherwise the same rotation
            // as 0. Linear easing keeps the spin even from one loop to the next.
            DORotate(object.transform(), {0, 0, 360}, 0.8f, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear);
            // A rock that misses rolls off the scene.
            Destroy(object, kRockLife);
            return object;
        });
    return Resources::Load(path);
}

}  // namespace

GameObject& BuildValleyOfFallingRock(Transform* parent) {
    GameObject& piece = GameObject::Create("ValleyOfFallingRock", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    auto& game = piece.AddComponent<ValleyOfFallingRock>();
    game.particleObjects = Sparkle();
    game.particleTrail = BuildEffectTrail();

    const SpritePtr cliff = Shape("Cliff", Sprite::Shape::RoundedRect, {0.6f, 2.0f}, theme::kStoryStone, theme::kInk, 0.15f);
    for (float x : {-2.45f, 2.45f}) AddPicture(t, "Cliff", cliff, {x, 2.4f, 0.15f}, kSceneOrder);
    AddPicture(t, "Tiger", Emoji("🐯", 0.55f), {2.45f, 3.7f, 0.1f}, kSceneOrder + 1);

    RabbitJumpRig& hero = BuildHero(t, kValleyHero);
    game.hero = &hero;
    // The hero's own area, where the rocks land.
    hero.gameObject().AddComponent<BoxCollider2D>(Vec2{0.6f, 0.8f}).SetIsTrigger(true);

    // The shield forms over him in three pictures, each rounder and brighter than the last.
    for (int i = 0; i < 3; ++i) {
        const float size = 0.8f + 0.25f * static_cast<float>(i);
        // Copied, so that the outline width set below (2, 4, then 6) belongs to this picture alone
        // and not to the sprite that Shape returned.
        auto picture = std::make_shared<Sprite>(*Shape("Shield" + std::to_string(i), Sprite::Shape::Circle, {size, size},
                                                       theme::kStoryShield, theme::kStoryShieldRim));
        picture->outlineWidth = 2.0f + 2.0f * static_cast<float>(i);
        game.shields.push_back(picture);
    }
    GameObject& shieldObject = GameObject::Create(Rock::kShield, &t);
    shieldObject.transform().SetLocalPosition({kValleyHero.x, kValleyHero.y + 0.1f, -0.3f});
    auto& shield = shieldObject.AddComponent<SpriteRenderer>();
    shield.sprite = game.shields[0];
    shield.sortingOrder = kSceneOrder + 5;
    auto& area = shieldObject.AddComponent<CircleCollider2D>(kShieldRadius);
    area.SetIsTrigger(true);
    // The area is switched off separately from its object, so activating the object brings up the
    // picture but not the collider; that has to be enabled as well.
    area.SetEnabled(false);
    shieldObject.SetActive(false);
    game.shield = &shield;
    game.shieldArea = &area;

    game.rockHolder = &Marker(t, "RockHolder", {0, 0, 0});
    // The count follows the table, so a new row in kRockWays adds a rock here by itself.
    for (int way = 0; way < static_cast<int>(std::size(kRockWays)); ++way) game.rocks.push_back(RockTemplate(way));
    game.targetPos = &Marker(t, "ShieldTarget", {kValleyHero.x, kValleyHero.y, -0.35f});
    return piece;
}

}  // namespace tt
