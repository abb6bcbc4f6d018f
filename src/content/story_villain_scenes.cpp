/*
 * Assembles the crystal, plane chase and monkey scenes, the friend who throws things, and a few
 * small effects. Each builder creates a piece, adds its game component and hands over pictures,
 * markers and templates. Motion is driven by Animators: ThrowArc, SkyScroll and MonkeyWalk read
 * the progress of one in LateUpdate and turn it into a position, so enabling an animator or
 * changing its state is what sets things moving. The hit and mark effects are loaded by path
 * during building, so RegisterVillainEffects belongs before the first build; the throw registers
 * its own template just before loading it.
 */
#include "content/story_villain_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/hero_outfit.hpp"
#include "content/story_art.hpp"
#include "content/story_scenes.hpp"
#include "content/story_weapons.hpp"
#include "content/theme.hpp"
#include "platform/animation/animator.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/bunny_throw.hpp"
#include "story/character_theme_animation.hpp"
#include "story/enemy_object.hpp"
#include "story/minigames/plane_chase_bunny.hpp"
#include "story/minigames/save_the_crystal.hpp"
#include "story/minigames/save_the_monkey.hpp"
#include "story/special_level_animation_call.hpp"

namespace tt {
namespace {

using namespace story_art;

// The same constant serves registration and loading, which keeps the two paths from drifting
// apart.
constexpr const char* kThornHit = "Story/Effects/ThornHit";
constexpr const char* kEnemyMark = "Story/Effects/EnemyMark";

// ---- The friend's throws ----------------------------------------------------------------------

constexpr const char* kFriendThrow = "Story/Effects/FriendThrow";
// Sets both the length of the Throw state and the moment of its closing event, so the object is
// not removed before it lands.
constexpr float kThrowFlightSeconds = 0.7f;
// The height of the arc above the straight line at half way: 0.6 * 4 * 0.5 * 0.5 is 0.6 again. A
// quarter of the way along it is 0.45.
constexpr float kThrowArc = 0.6f;
// The skins' props in the themed order: the default, "Arab", "Hipster", "Egyptian", "Chinese", "Indiana".
constexpr const char* kThemeProps[] = {"🥕", "🧣", "🕶", "🏺", "🏮", "🤠"};

// Flies the throw along an arc while its animator plays the throw, from where it was let go to the
// target as it stands then (a thrower on a lifting carpet throws from higher up), in its parent's units.
class ThrowArc : public Component {
public:
    Ref<Animator> animator;
    Ref<Transform> target;
    // Fixes both ends once; later movement of the target is not followed. The target's world
    // position is converted into the parent's space because LateUpdate writes a local position.
    // Without a target or a parent both ends are equal, and the object just rises and falls on the
    // spot.
    void Start() override {
        m_from = transform().localPosition();
        m_to = m_from;
        if (target)
            if (const Transform* parent = transform().parent()) m_to = parent->InverseTransformPoint(target->position());
    }
    void LateUpdate() override {
        // In the Held state the position is left alone, so the object stays where it was put until
        // the throw begins.
        if (!animator || !animator->IsInState("Throw")) return;
        // Capped so the object rests on the target if the animator reports more than 1. At 1 the
        // arc term is zero and the position is exactly m_to.
        const float t = std::min(1.0f, animator->NormalizedTime());
        Vec3 p = m_from + (m_to - m_from) * t;
        p.y += kThrowArc * 4 * t * (1 - t);
        transform().SetLocalPosition(p);
    }

private:
    Vec3 m_from{}, m_to{};
};

}  // namespace

// Adds a hero picture that throws at `target`, and registers the thrown object under the path in
// `look`. The path is registered on each call because the maker function is bound to this scene's
// target and glyph.
SpriteRenderer& AddThrowingHero(Transform& parent, StoryGame& game, Vec3 at, Transform& target, const ThrowLook& look) {
    SpriteRenderer& image = AddPicture(parent, look.name, Emoji("🐰", 0.6f), at, kSceneOrder + 2);
    hero_outfit::DressWorld(image.transform(), 0.6f, kSceneOrder + 2, "").FollowSelection();
    // characterANim gets one entry per item of kThemeProps, in that order, and every entry has six
    // frames with the prop as the fifth. Reordering the props therefore changes which skin shows
    // which.
    auto& animation = image.gameObject().AddComponent<CharacterThemeAnimation>();
    // Each skin winds up (the hero crouches, stretches, leans back), shows its prop and throws.
    for (const char* prop : kThemeProps)
        animation.characterANim.push_back({{Emoji("🐰", 0.6f), Emoji("🐰", 0.55f), Emoji("🐰", 0.66f), Emoji("🐰", 0.7f),
                                            Emoji(prop, 0.45f), Emoji("🐰", 0.6f)}});
    animation.game = &game;
    // A child of the hero's picture, so the release point travels with him when he moves.
    animation.attackItemInitPos = &Marker(image.transform(), "AttackItemInitPos", {0.2f, 0.25f, -0.05f});
    Ref<Transform> aim(target);
    // The maker function outlives this call, while `look` may be a temporary, as it is in
    // BuildSaveTheCrystal. It therefore captures its own copy of the text and a Ref to the target,
    // never `look` itself.
    const std::string glyph = look.thrown;
    Resources::Register(look.throwPath, [aim, glyph](Transform* into) -> GameObject& {
        GameObject& thrown = GameObject::Create("Throw", into);
        AddPicture(thrown.transform(), "Thrown", Emoji(glyph, 0.3f), {0, 0, 0}, kSceneOrder + 7);
        auto& animator = thrown.AddComponent<Animator>();
        // Held repeats until the throw trigger arrives; Throw then runs once, for 0.7 s.
        animator.AddState({"Held", 1, true, ""});
        animator.AddState({"Throw", kThrowFlightSeconds, false, ""});
        animator.AddTransition("Held", "Throw", AnimatorCondition::Trigger(BunnyThrow::kThrowTrigger));
        // Placed at the very end of Throw, when ThrowArc has brought the object to its target.
        animator.AddEvent("Throw", kThrowFlightSeconds, "setDestroy");
        thrown.AddComponent<BunnyThrow>();
        auto& arc = thrown.AddComponent<ThrowArc>();
        arc.animator = &animator;
        arc.target = aim;
        return thrown;
    });
    // Must come after the registration above, which is what puts a maker under this path.
    animation.throwObject = Resources::Load(look.throwPath);
    return image;
}

// The plant and the crystal face each other across the scene, and their two positions give all the
// markers: the carrot's end point and the friend's target on the plant, and the thorn's route from
// plant to crystal.
GameObject& BuildSaveTheCrystal(Transform* parent) {
    GameObject& piece = GameObject::Create("SaveTheCrystal", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    auto& game = piece.AddComponent<SaveTheCrystal>();
    game.hero = &hero;
    const Vec3 crystalAt{-1.2f, 2.0f, 0};
    const Vec3 plantAt{1.8f, 2.4f, 0};
    game.normalCrystal = Emoji("💎", 0.6f);
    game.brokenCrystal = Shape("CrystalShards", Sprite::Shape::RoundedRect, {0.5f, 0.15f}, theme::kStoryStone, theme::kInk);
    game.crystalObject = &AddPicture(t, "Crystal", game.normalCrystal, crystalAt, kSceneOrder + 2);
    game.plantObjectsSprites = {Emoji("🌵", 1.3f), Emoji("🌵", 1.05f), Emoji("🌵", 0.8f), Emoji("🥀", 0.7f)};
    // Each is 0.2 larger than the plant picture of the same index, 1.5 against 1.3 for the first.
    // The wilted fourth picture has no larger partner.
    game.animatedSprites = {Emoji("🌵", 1.5f), Emoji("🌵", 1.25f), Emoji("🌵", 1.0f)};
    SpriteRenderer& plant = AddPicture(t, "Plant", game.plantObjectsSprites[0], plantAt, kSceneOrder + 1);
    game.attacker_plant = &plant;
    // Both fields refer to one renderer, so a change of picture through either shows in the other.
    game.plantObject = &plant;
    game.carrotAim.endPoint = &Marker(t, "DestinationPosition", {plantAt.x, plantAt.y, -0.2f});
    // Half a unit from the plant's centre on the crystal's side, and a little in front of it.
    game.startPos = &Marker(t, "StartPos", {plantAt.x - 0.5f, plantAt.y + 0.1f, -0.1f});
    game.endPos = &Marker(t, "EndPos", {crystalAt.x, crystalAt.y, -0.1f});
    // The marker's local position can be used directly because thorn and marker have the same
    // parent. The thorn stays hidden until it is needed.
    SpriteRenderer& thorn = AddPicture(t, "Thorn", Emoji("🌰", 0.35f), game.startPos->localPosition(), kSceneOrder + 6);
    thorn.gameObject().SetActive(false);
    game.attackObj = &thorn.gameObject();
    game.attackParticle = Resources::Load(kThornHit);
    game.attackParticleParent = &t;
    game.carrotAim.trailTemplate = Resources::Load(story_paths::kCarrotTrail);
    game.carrotAim.impactTemplate = Resources::Load(story_paths::kCarrotImpact);
    // The hero's friend, in the chosen skin, pelts the cactus with coconuts.
    AddThrowingHero(t, game, {-0.35f, 1.95f, -0.02f}, Marker(t, "ThrowTarget", plantAt), {"Friend", kFriendThrow, "🥥"});
    return piece;
}

namespace {

// ---- The plane chase ---------------------------------------------------------------------------

constexpr float kScrollSeconds = 6;

// The sky scrolls while its animator runs: the clouds drift past, over and over.
class SkyScroll : public Component {
public:
    Ref<Animator> animator;
    std::vector<Ref<Transform>> clouds;
    // The x each cloud starts from, parallel to `clouds`; an entry must be added to both together.
    std::vector<float> homes;
    void LateUpdate() override {
        // While the animator is off the clouds keep their places, so enabling it is what starts
        // the scroll.
        if (!animator || !animator->enabled()) return;
        const float n = animator->NormalizedTime();
        for (std::size_t i = 0; i < clouds.size(); ++i) {
            if (!clouds[i]) continue;
            Vec3 p = clouds[i]->localPosition();
            // Moves left by 6.4 per round and wraps into the range -3.2 to 3.2. A cloud from -3.0
            // is at 0.2 half way through, and after a full round it is back home, so the loop has
            // no jump. The added 9.6 keeps the sum positive for n from 0 to 1, at least 0.2 for
            // that cloud; this matters because fmod keeps the sign of its input.
            p.x = std::fmod(homes[i] - 6.4f * n + 9.6f, 6.4f) - 3.2f;
            clouds[i]->SetLocalPosition(p);
        }
    }
};

// The first frame is the undamaged plane and also serves as its normal picture; after it come two
// smaller planes, then fire, smoke and the burst.
std::vector<SpritePtr> CrashFrames(const char* glyph) {
    return {Emoji(glyph, 1.0f), Emoji(glyph, 0.85f), Emoji(glyph, 0.72f), Emoji("🔥", 0.7f), Emoji("💨", 0.6f), Emoji("💥", 0.8f)};
}

}  // namespace

GameObject& BuildPlaneChaseBunny(Transform* parent) {
    GameObject& piece = GameObject::Create("PlaneChaseBunny", parent);
    Transform& t = piece.transform();
    AddPicture(t, "Sky", Shape("ChaseSky", Sprite::Shape::RoundedRect, {6.1f, 3.4f}, theme::kStorySkyMeadow, theme::kOutline, 0.08f),
               {0, 2.85f, 0.5f}, kSceneOrder - 2);
    GameObject& background = GameObject::Create("Background", &t);
    auto& sky = background.AddComponent<Animator>();
    sky.AddState({"Scroll", kScrollSeconds, true, ""});
    // Starts switched off, which holds the sky still; the game receives the background object that
    // carries this animator.
    sky.SetEnabled(false);
    auto& scroll = background.AddComponent<SkyScroll>();
    scroll.animator = &sky;
    // Starts at -3.0, -1.4, 0.2 and 1.8. The 1.6 spacing is a quarter of the 6.4 wrap width, so
    // the gap stays even across the wrap; changing the number of clouds means changing the spacing
    // too.
    for (int i = 0; i < 4; ++i) {
        const float x = -3.0f + 1.6f * static_cast<float>(i);
        SpriteRenderer& cloud = AddPicture(background.transform(), "Cloud", Emoji("☁", 0.6f), {x, 1.5f + 0.8f * static_cast<float>(i % 3), 0.3f},
                                           kSceneOrder - 1);
        scroll.clouds.emplace_back(cloud.transform());
        scroll.homes.push_back(x);
    }

    auto& game = piece.AddComponent<PlaneChaseBunny>();
    game.timeToBeatTiger = 90;
    game.background = &background;
    game.bunnyplaneCrash = CrashFrames("🛩");
    game.tigerplaneCrash = CrashFrames("✈");

    SpriteRenderer& bunnyPlane = AddPicture(t, "bunnyPlane", game.bunnyplaneCrash[0], {-1.9f, 2.5f, 0}, kSceneOrder + 2);
    AddPicture(bunnyPlane.transform(), "Pilot", Emoji("🐰", 0.45f), {0.05f, 0.25f, -0.01f}, kSceneOrder + 3);
    // Has no picture of its own at first; PropellerAnimation gets three bars of different heights,
    // which shown in turn look like a blade turning edge-on.
    SpriteRenderer& propeller = AddPicture(bunnyPlane.transform(), "propeller", nullptr, {0.5f, 0, -0.02f}, kSceneOrder + 4);
    auto& spin = propeller.gameObject().AddComponent<PropellerAnimation>();
    for (float w : {0.08f, 0.5f, 0.3f})
        spin.animatedImages.push_back(Shape("Propeller", Sprite::Shape::RoundedRect, {0.06f, w}, theme::kInk));
    // The hit area is a child of the plane, so it follows the plane about. It is a trigger, as the
    // bullets are.
    GameObject& player = GameObject::Create("Player", &bunnyPlane.transform());
    player.AddComponent<BoxCollider2D>(Vec2{0.9f, 0.6f}).SetIsTrigger(true);
    bunnyPlane.gameObject().AddComponent<PropellerAnimation>();

    SpriteRenderer& tigerPlane = AddPicture(t, "tigerPlane", game.tigerplaneCrash[0], {1.8f, 3.3f, 0}, kSceneOrder + 2);
    tigerPlane.flipX = true;
    AddPicture(tigerPlane.transform(), "Pilot", Emoji("🐯", 0.45f), {0, 0.25f, -0.01f}, kSceneOrder + 3);
    tigerPlane.gameObject().AddComponent<PropellerAnimation>();
    game.carrotAim.moveTo = &tigerPlane.transform();
    // A child of the tiger's plane, so the carrot's end point stays on the plane while it moves.
    game.carrotAim.endPoint = &Marker(tigerPlane.transform(), "TargetPosition", {0, 0, -0.2f});
    game.carrotAim.destroyAtHit = true;
    game.tigerPlane = &tigerPlane;
    game.bunnyPlane = &bunnyPlane;
    game.planes = {&bunnyPlane.gameObject(), &tigerPlane.gameObject()};

    // Two guns under the tiger's wings, four bullets each, aimed at the hero's plane.
    auto& guns = tigerPlane.gameObject().AddComponent<ShootPlane>();
    // The way from the tiger's plane to the hero's, here (-3.7, -0.8). Subtracting local positions
    // works because both planes hang directly under the piece.
    const Vec3 aim = bunnyPlane.transform().localPosition() - tigerPlane.transform().localPosition();
    for (int g = 0; g < 2; ++g) {
        GameObject& gun = GameObject::Create("Gun" + std::to_string(g + 1), &tigerPlane.transform());
        gun.transform().SetLocalPosition({-0.3f, -0.1f - 0.15f * static_cast<float>(g), 0});
        // The bullets are made once and start inactive at the muzzle. They are added before the
        // target marker, so they come first among the gun's children.
        for (int b = 0; b < 4; ++b) {
            SpriteRenderer& bullet = AddPicture(gun.transform(), "Bullet", Shape("Bullet", Sprite::Shape::Circle, {0.1f, 0.1f}, theme::kInk),
                                                {0, 0, -0.05f}, kSceneOrder + 6);
            bullet.gameObject().AddComponent<CircleCollider2D>(0.05f).SetIsTrigger(true);
            bullet.gameObject().AddComponent<bulletTrigger>();
            bullet.gameObject().SetActive(false);
        }
        // The marker is local to its gun, so the gun's own offset is taken out again. The second
        // gun sits at (-0.3, -0.25) and its target at (-3.4, -0.55), which add up to the full aim;
        // both guns thus point at the same spot. That spot is relative to the tiger's plane and
        // moves with it.
        Transform& target = Marker(gun.transform(), "Target", {aim.x + 0.3f, aim.y + 0.1f + 0.15f * static_cast<float>(g), 0});
        (g == 0 ? guns.bulletObject1 : guns.bulletObject2) = &gun.transform();
        (g == 0 ? guns.targetPos1 : guns.targetPos2) = &target;
    }
    return piece;
}

namespace {

// ---- The monkey and the snakes -----------------------------------------------------------------

constexpr float kWalkSeconds = 3;
constexpr float kWalkToX = 1.2f;

// The hero's walk to the monkey, as far along as the walk's animator is.
class MonkeyWalk : public Component {
public:
    Ref<Animator> animator;
    float fromX = 0;
    void LateUpdate() override {
        // A disabled animator leaves the hero where he is, so he stays at his starting place until
        // the walk is switched on.
        if (!animator || !animator->enabled()) return;
        Vec3 p = transform().localPosition();
        // A straight blend in x alone: from -2, half way through the walk would put him at -0.4.
        // Height and depth are kept.
        p.x = fromX + (kWalkToX - fromX) * animator->NormalizedTime();
        transform().SetLocalPosition(p);
    }
};

// Level 64's trouble tiles can call in two snakes; its board holds one triple more than that.
constexpr std::size_t kTroubleSnakes = 5;

// The order matters: the first three are the front row that is there from the start, the others
// stand higher and slightly further back. A scene with five snakes leaves out the last place.
constexpr Vec3 kSnakes[] = {{-0.9f, 2.0f, 0}, {0.0f, 2.1f, 0}, {0.9f, 2.0f, 0},
                            {-0.45f, 2.75f, 0.05f}, {0.45f, 2.8f, 0.05f}, {1.35f, 2.7f, 0.05f}};

// The monkey's tree with the snakes in the way: the first three there from the start, the rest
// (up to `snakes` in all) waiting for the trouble tiles to call them in.
GameObject& BuildMonkeyScene(Transform* parent, const char* name, std::size_t snakes) {
    GameObject& piece = GameObject::Create(name, parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyForest);
    AddPicture(t, "Tree", Emoji("🌳", 1.4f), {2.35f, 2.6f, 0.2f}, kSceneOrder);
    auto& game = piece.AddComponent<SaveTheMonkey>();
    game.monkeyImage = &AddPicture(t, "Monkey", Emoji("🙈", 0.6f), {2.3f, 2.9f, 0.1f}, kSceneOrder + 1);
    game.monkeyAnimFrame = {Emoji("🙉", 0.6f), Emoji("🙊", 0.6f), Emoji("🐵", 0.6f), Emoji("🐒", 0.7f)};

    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    game.hero = &hero;
    auto& walk = hero.gameObject().AddComponent<Animator>();
    walk.AddState({"Walk", kWalkSeconds, false, ""});
    walk.AddEvent("Walk", 0, "SetRun");
    // Sent by name when the walk is complete, just as SetRun is sent at its start, so the strings
    // must match their handlers.
    walk.AddEvent("Walk", kWalkSeconds, "SetX3JumpChapter3");
    // Left off so the walk, its first event included, waits for the game.
    walk.SetEnabled(false);
    hero.gameObject().AddComponent<SpecialLevelAnimationCall>().hero = &hero;
    auto& pose = hero.gameObject().AddComponent<MonkeyWalk>();
    pose.animator = &walk;
    // Equal to the place the hero was built at, so the walk begins without a jump.
    pose.fromX = kHeroAt.x;
    // Despite its name this field takes the hero's object, which carries the Animator, not the
    // Animator itself.
    game.animator = &hero.gameObject();

    // The bound guards against asking for more snakes than there are places. Each pass adds a
    // snake and a marker at the same x and y, so enemyList and enamyPositions share their indices.
    for (std::size_t i = 0; i < std::min(snakes, std::size(kSnakes)); ++i) {
        SpriteRenderer& snake = AddPicture(t, "Snake", Emoji("🐍", 0.6f), kSnakes[i], kSceneOrder + 2);
        // With six snakes three are left waiting, with five snakes two.
        snake.gameObject().SetActive(i < 3);
        game.enemyList.emplace_back(snake.gameObject());
        game.enamyPositions.emplace_back(Marker(t, "EnemyPosition", {kSnakes[i].x, kSnakes[i].y, -0.2f}));
    }
    game.particleTrail = Resources::Load(story_paths::kCarrotTrail);
    game.enemyParticle = Resources::Load(kEnemyMark);
    game.particleParentObject = &t;
    return piece;
}

}  // namespace

GameObject& BuildSaveTheMonkey(Transform* parent) { return BuildMonkeyScene(parent, "SaveTheMonkey", std::size(kSnakes)); }

// The same scene under its own name with fewer snakes, so a change to BuildMonkeyScene reaches
// both versions.
GameObject& BuildSaveTheMonkeyTrouble(Transform* parent) {
    return BuildMonkeyScene(parent, "SaveTheMonkeyTrouble", kTroubleSnakes);
}


// Registers makers for the mark, the snake and the thorn's hit. They capture nothing, unlike the
// throw's maker, so they depend on no scene and one registration can serve all of them.
void RegisterVillainEffects() {
    Resources::Register(kEnemyMark, [](Transform* parent) -> GameObject& {
        GameObject& mark = GameObject::Create("EnemyMark", parent);
        AddPicture(mark.transform(), "Mark", Emoji("❗", 0.5f), {0, 0, 0}, kSceneOrder + 9);
        return mark;
    });
    Resources::Register(kEnemyObject, [](Transform* parent) -> GameObject& {
        GameObject& effect = GameObject::Create("EnemyObject", parent);
        AddPicture(effect.transform(), "Snake", Emoji("🐍", 0.6f), {0, 0, 0}, kSceneOrder + 10);
        // The snake is the one effect here with a component of its own; the mark and the hit are
        // plain pictures. It is also drawn one order above those two.
        effect.AddComponent<EnemyObject>();
        return effect;
    });
    Resources::Register(kThornHit, [](Transform* parent) -> GameObject& {
        GameObject& hit = GameObject::Create("ThornHit", parent);
        AddPicture(hit.transform(), "Burst", Emoji("💢", 0.5f), {0, 0, 0}, kSceneOrder + 9);
        return hit;
    });
}

}  // namespace tt
