/*
 * Builds story hazards and reactions as scene objects and supplies the small components that
 * animate them. Register publishes builders under resource paths, while the Add functions attach
 * behaviour to scene pieces that already exist. Much of the motion works by polling: a LateUpdate
 * reads an animator clock, a clip, a bar's fill or a counter and turns it into a pose, a chip or a
 * mood. Clip lengths and poses share the same constants, so a timing change has to go through
 * those. References are filled in after AddComponent, which is why the components test them before
 * use.
 */
#include "content/story_weapons.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "board/level_file.hpp"
#include "content/story_art.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"
#include "story/big_carrot_weapon.hpp"
#include "story/bunny_throw.hpp"
#include "story/character_theme_animation.hpp"
#include "story/character_animation_controller.hpp"
#include "story/formation_object.hpp"
#include "story/health_bar.hpp"
#include "story/health_bar_cut_fall_down.hpp"
#include "story/minigames/beat_the_thieves.hpp"
#include "story/rock.hpp"
#include "story/shoot_laser.hpp"

namespace tt::story_weapons {
namespace {

using story_art::AddPicture;
using story_art::Emoji;
using story_art::kSceneOrder;
using story_art::Shape;

// Under the tiles (their faces draw at order 0), over the board's sky.
constexpr int kUnderTiles = -5;
// The big carrot's own area: smaller than a tile, so the tiles lying on it are the ones that hide it.
constexpr Vec2 kBigCarrotArea{0.5f, 0.5f};

GameObject& BuildBigCarrot(Transform* parent) {
    GameObject& carrot = GameObject::Create("BigCarrotWeapon", parent);
    auto& renderer = carrot.AddComponent<SpriteRenderer>();
    renderer.sprite = Emoji("🥕", 1.1f);
    renderer.sortingOrder = kUnderTiles;
    // As a trigger it reports overlaps without pushing anything away.
    carrot.AddComponent<BoxCollider2D>(kBigCarrotArea).SetIsTrigger(true);
    carrot.AddComponent<BigCarrotWeapon>();
    // It glows while it waits, so a corner of it showing between tiles catches the eye.
    auto& glow = AddPicture(carrot.transform(), "Glow", Shape("BigCarrotGlow", Sprite::Shape::Circle, {1.0f, 1.0f}, theme::kCarrotGlow),
                            {0, 0, 0.01f}, kUnderTiles - 1);
    // The scale runs from 1 to 1.2 in 0.6 s and back again, so one full pulse takes 1.2 s and
    // repeats without end.
    DOScale(glow.transform(), 1.2f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    return carrot;
}

GameObject& BuildFormationObject(Transform* parent) {
    GameObject& effect = GameObject::Create("FormationObject", parent);
    // Order +10 puts the brick in front of the rocks, throws and laser, which use +6 to +8.
    AddPicture(effect.transform(), "Brick", Emoji("🧱", 0.6f), {0, 0, 0}, kSceneOrder + 10);
    effect.AddComponent<FormationObject>();
    return effect;
}

// ---- The statue's laser ------------------------------------------------------------------------

constexpr float kGlareSeconds = 5;
// Measured from the start of the glare clip. It must stay below kGlareSeconds, or the shot would
// fall outside the loop.
constexpr float kFireAt = 4;
constexpr float kEyesLitFor = 0.6f;

// The statue's eyes light up just before each shot.
class GlarePose : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> eyes;
    void LateUpdate() override {
        if (!animator || !eyes) return;
        // Wraps the state's running time into one 5 s loop: 13.5 s becomes 3.5 s, which is inside
        // the lit window.
        const float t = std::fmod(animator->StateTime(), kGlareSeconds);
        // Lit from 3.4 s, 0.6 s before the shot at 4 s, until the bolt's flight time has passed.
        eyes->SetActive(t >= kFireAt - kEyesLitFor && t < kFireAt + ShootLaser::kFlightSeconds);
    }
};

// ---- The rocks ---------------------------------------------------------------------------------

constexpr float kFirstRock = 3;
// Longer than kRockLife, so a rock is gone before the same RockFall drops its next one.
constexpr float kRockPeriod = 3.5f;
constexpr float kRockSpread = 0.6f;
constexpr float kRockFromY = 4.4f;
constexpr float kRockGravity = 0.35f;
constexpr float kRockRadius = 0.17f;
constexpr float kRockLife = 3;

// Drops rocks above wherever the hero is at that moment, on a fixed beat: 3 s, 6.5 s, 10 s and so
// on.
class RockFall : public Component {
public:
    Ref<StoryGame> game;
    Ref<Transform> hero;
    void Start() override {
        InvokeRepeating("Drop", [this] { Drop(); }, kFirstRock, kRockPeriod);
    }

private:
    void Drop() {
        // A drop that falls while fire is held is skipped, not postponed; the next chance comes a
        // full period later.
        if (!game || !hero || game->HoldsFire()) return;
        // The hero's local x is used directly as the rock's local x, so both parents must share
        // the same origin and scale. With the hero at -1, rocks start between -1.6 and -0.4.
        const float x = hero->localPosition().x + Random::Range(-kRockSpread, kRockSpread);
        SpriteRenderer& rock = AddPicture(transform(), "Rock", Emoji("🪨", 0.42f), {x, kRockFromY, -0.15f}, kSceneOrder + 6);
        GameObject& object = rock.gameObject();
        object.AddComponent<Rigidbody2D>().SetGravityScale(kRockGravity);
        object.AddComponent<CircleCollider2D>(kRockRadius).SetIsTrigger(true);
        object.AddComponent<Rock>().game = game;
        // A plain rotation to 360 degrees would count as no turn at all, hence FastBeyond360.
        // Linear easing keeps the spin even where one loop meets the next.
        DORotate(object.transform(), {0, 0, 360}, 0.8f, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear);
        // A rock that misses rolls off the scene.
        Destroy(object, kRockLife);
    }
};

// ---- The bar's broken-off pieces ---------------------------------------------------------------

class BarChips : public Component {
public:
    Ref<HealthBarCut> bar;
    Ref<RectTransform> track;
    void LateUpdate() override {
        if (!bar || !bar->barImage || !track) return;
        const float fill = bar->barImage->fillAmount;
        // The small margin keeps float noise from shedding slivers. A rising fill makes no chip
        // but still updates m_last, so a later loss is measured from the refilled level.
        if (fill < m_last - 1e-4f) Break(m_last, fill);
        m_last = fill;
    }

private:
    // Cuts a chip covering the lost span, assuming the bar fills from the left. The track's centre
    // is the origin, hence the -0.5: a fall from 1 to 0.75 gives a chip a quarter of the track
    // wide, centred 0.375 widths right of the middle.
    void Break(float from, float to) {
        const float width = track->sizeDelta.x;
        const float height = track->sizeDelta.y;
        RectTransform& chip = UiElement("Chip", *track, {0.5f, 0.5f}, {width * ((from + to) / 2 - 0.5f), 0},
                                        {width * (from - to), height});
        auto& image = chip.gameObject().AddComponent<Image>();
        image.color = bar->barImage->color;
        // The falling piece must not catch touches meant for the controls beneath it.
        image.raycastTarget = false;
        chip.gameObject().AddComponent<HealthBarCutFallDown>();
    }
    // Starts at a full bar, so the first loss is measured from 1.
    float m_last = 1;
};

// ---- The friend's throws ----------------------------------------------------------------------

constexpr const char* kFriendThrow = "Story/Effects/FriendThrow";
constexpr float kThrowFlightSeconds = 0.7f;
constexpr float kThrowArc = 0.6f;
// The skins' props in the themed order: the default, "Arab", "Hipster", "Egyptian", "Chinese", "Indiana".
constexpr const char* kThemeProps[] = {"🥕", "🧣", "🕶", "🏺", "🏮", "🤠"};

// Flies the throw along an arc while its animator plays the throw, `offset` away in its parent's
// units (the friend's), from where it was let go.
class ThrowArc : public Component {
public:
    Ref<Animator> animator;
    Vec3 offset{};
    // The arc starts from this position, so the throw has to be placed before Start runs.
    void Start() override { m_from = transform().localPosition(); }
    void LateUpdate() override {
        // While held, the position is left alone, so whatever carries the prop can still move it.
        if (!animator || !animator->IsInState("Throw")) return;
        const float t = std::min(1.0f, animator->NormalizedTime());
        Vec3 p = m_from + offset * t;
        // 4t(1 - t) is 0 at both ends and 1 halfway, so the throw rises kThrowArc above the
        // straight line at its middle and still lands exactly on the offset.
        p.y += kThrowArc * 4 * t * (1 - t);
        transform().SetLocalPosition(p);
    }

private:
    Vec3 m_from{};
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
        // Evil is fixed at 1 here so the size and tint carry on from the end of the previous clip.
        // The shake swings up to 0.07 either way and drops to 0 when the clip ends, leaving the
        // tiger at his home x.
        if (clip == kTurnAngry) evil = 1, shake = t < 1 ? 0.07f * std::sin(t * 40) : 0;
        // Red stays full while green and blue sink towards the tint: halfway through turning evil,
        // both are 0.775 and the scale is 1.075.
        image->color = Color{1, 1 - (1 - kEvilTint.g) * evil, 1 - (1 - kEvilTint.b) * evil, 1};
        const float s = 1 + 0.15f * evil;
        transform().SetLocalScale({s, s, 1});
        Vec3 p = transform().localPosition();
        // Offsetting from the stored home, not from the current x, keeps the shake from adding up
        // over the frames.
        p.x = m_homeX + shake;
        transform().SetLocalPosition(p);
    }
    void Start() override { m_homeX = transform().localPosition().x; }

private:
    float m_homeX = 0;
};

// Starts a mood clip only when the thief count changes, so a clip isn't restarted each frame. If
// the count jumps from 0 to 2 between two frames, only the angry clip plays.
class TigerTemper : public Component {
public:
    Ref<BeatTheThieves> game;
    Ref<CharacterAnimationController> mood;
    void LateUpdate() override {
        if (!game || !mood || game->thievesCount == m_seen) return;
        m_seen = game->thievesCount;
        if (m_seen == 1) mood->PlayRabbitAnimation(kTurnEvil);
        if (m_seen == 2) mood->PlayRabbitAnimation(kTurnAngry);
    }

private:
    int m_seen = 0;
};

}  // namespace

// Has to run before anything loads these two paths.
void Register(GameManager& gm) {
    Resources::Register(kBigCarrotWeaponPath, BuildBigCarrot);
    Resources::Register(kFormationObject, BuildFormationObject);
    gm.formation_object = kFormationObject;
}

void AddThrowingFriend(Transform& piece, StoryGame& game, Vec3 at, Vec3 target) {
    SpriteRenderer& friendImage = AddPicture(piece, "Friend", Emoji("🐰", 0.6f), at, kSceneOrder + 2);
    auto& animation = friendImage.gameObject().AddComponent<CharacterThemeAnimation>();
    // Each skin winds up (the friend crouches, stretches, leans back), shows its prop and throws.
    for (const char* prop : kThemeProps)
        animation.characterANim.push_back({{Emoji("🐰", 0.6f), Emoji("🐰", 0.55f), Emoji("🐰", 0.66f), Emoji("🐰", 0.7f),
                                            Emoji(prop, 0.45f), Emoji("🐰", 0.6f)}});
    animation.game = &game;
    animation.attackItemInitPos = &story_art::Marker(friendImage.transform(), "AttackItemInitPos", {0.2f, 0.25f, -0.05f});
    // The throw's arc is laid out in the friend's own units, from its hand to the target.
    const Vec3 offset = target - at - Vec3{0.2f, 0.25f, 0};
    // The builder captures this friend's offset, which is why it is registered here and not in
    // Register. The offset is copied into the lambda because the builder can run after this
    // function has returned.
    Resources::Register(kFriendThrow, [offset](Transform* parent) -> GameObject& {
        GameObject& thrown = GameObject::Create("FriendThrow", parent);
        AddPicture(thrown.transform(), "Acorn", Emoji("🥥", 0.3f), {0, 0, 0}, kSceneOrder + 7);
        auto& animator = thrown.AddComponent<Animator>();
        animator.AddState({"Held", 1, true, ""});
        animator.AddState({"Throw", kThrowFlightSeconds, false, ""});
        animator.AddTransition("Held", "Throw", AnimatorCondition::Trigger(BunnyThrow::kThrowTrigger));
        // Fires at the clip's end, the moment ThrowArc reaches the target.
        animator.AddEvent("Throw", kThrowFlightSeconds, "setDestroy");
        thrown.AddComponent<BunnyThrow>();
        auto& arc = thrown.AddComponent<ThrowArc>();
        arc.animator = &animator;
        arc.offset = offset;
        return thrown;
    });
    animation.throwObject = Resources::Load(kFriendThrow);
}

void AddStatueLaser(Transform& piece, StoryGame& game, Vec3 eyes, Vec3 heroAt) {
    GameObject& laser = GameObject::Create("Laser", &piece);
    laser.transform().SetLocalPosition(eyes);
    const Vec3 aim = heroAt - eyes;
    // The bolt is drawn along its local x axis, so it is turned by the aim's angle in degrees: an
    // aim of (1, -1) gives -45. The angle is fixed at build time and doesn't follow the hero.
    laser.transform().SetLocalEulerAngles({0, 0, std::atan2(aim.y, aim.x) * 180 / std::numbers::pi_v<float>});
    AddPicture(laser.transform(), "Glow", Shape("LaserGlow", Sprite::Shape::RoundedRect, {0.6f, 0.12f}, theme::kStoryLaser, Color::Clear(), 0.5f),
               {0, 0, 0}, kSceneOrder + 7);
    AddPicture(laser.transform(), "Core", Shape("LaserCore", Sprite::Shape::RoundedRect, {0.42f, 0.04f}, theme::kStoryLaserCore, Color::Clear(), 0.5f),
               {0, 0, -0.01f}, kSceneOrder + 8);
    laser.SetActive(false);

    GameObject& eyeGlow = GameObject::Create("Eyes", &piece);
    eyeGlow.transform().SetLocalPosition(eyes);
    for (float dx : {-0.14f, 0.14f})
        AddPicture(eyeGlow.transform(), "Eye", Shape("LaserEye", Sprite::Shape::Circle, {0.1f, 0.1f}, theme::kStoryLaser), {dx, 0, -0.02f},
                   kSceneOrder + 7);
    eyeGlow.SetActive(false);

    // Laser and eyes are siblings of this object, not the holders of its components, so switching
    // them off doesn't stop the animator or the pose that must light them again.
    GameObject& gun = GameObject::Create("StatueGlare", &piece);
    auto& shot = gun.AddComponent<ShootLaser>();
    shot.laserObject = &laser;
    // Keeps the eyes' z, so the target lies at the same depth as the bolt's start.
    shot.targetPos = &story_art::Marker(piece, "LaserTarget", {heroAt.x + 0.15f, heroAt.y + 0.1f, eyes.z});
    shot.game = &game;
    auto& animator = gun.AddComponent<Animator>();
    animator.AddState({"Glare", kGlareSeconds, true, ""});
    animator.AddEvent("Glare", kFireAt, "FireLaser");
    auto& pose = gun.AddComponent<GlarePose>();
    pose.animator = &animator;
    pose.eyes = &eyeGlow;
}

void AddRockFall(Transform& piece, StoryGame& game, RabbitJumpRig& hero) {
    // The hero's own area, where rocks and shots land.
    hero.gameObject().AddComponent<BoxCollider2D>(Vec2{0.6f, 0.8f}).SetIsTrigger(true);
    GameObject& hill = GameObject::Create("RockFall", &piece);
    auto& fall = hill.AddComponent<RockFall>();
    fall.game = &game;
    // The transform is kept rather than a position, so each drop reads where the hero stands now.
    fall.hero = &hero.transform();
}

void AddBarChips(HealthBarCut& bar, RectTransform& track) {
    auto& chips = bar.gameObject().AddComponent<BarChips>();
    chips.bar = &bar;
    chips.track = &track;
}

void AddTigerTemper(SpriteRenderer& tiger, BeatTheThieves& game) {
    GameObject& object = tiger.gameObject();
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    // The clips carry only a name and a length; the visible change comes from TigerMoodPose, which
    // compares these same names.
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

}  // namespace tt::story_weapons
