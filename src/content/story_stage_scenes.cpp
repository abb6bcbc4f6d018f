/*
 * Assembles the scene pieces of four carrot games: a cage, a row of traps, a statue and a house.
 * Each builder creates a root object under the given parent, adds backdrop, hero and game
 * component, then fills that component's public references with pictures, markers and effect
 * templates. Lists such as the cage stages are indexed by the game, so the order of filling them
 * matters. Two small components do the moving parts here: in LateUpdate they read an Animator's
 * time or state name and turn it into glowing eyes or a walking hero. Positions are local to the
 * piece.
 */
#include "content/story_stage_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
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
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "story/character_animation_from_script.hpp"
#include "story/minigames/break_the_cage.hpp"
#include "story/minigames/destroy_bear_traps.hpp"
#include "story/minigames/destroy_the_statue_face.hpp"
#include "story/minigames/steal_the_map.hpp"
#include "story/shoot_laser.hpp"

namespace tt {
namespace {

using namespace story_art;

// Friends of the six heroes, one per skin, as the cage holds them.
constexpr const char* kCagedFriends[] = {"🐰", "🐿", "🐼", "🐱", "🦔", "🐶"};
// Shared by the cage pictures, the carrot's end marker and the freed friend's offset, so the three
// move together when this changes.
constexpr Vec3 kCageAt{1.5f, 2.25f, 0};

// ---- The statue's laser ------------------------------------------------------------------------

constexpr float kGlareSeconds = 5;
// Within each 5 second round the shot leaves at 4 s and the eyes glow from 3.4 s until the laser's
// flight is over. Keep this plus the flight time below kGlareSeconds, or the round wraps and cuts
// the glow short.
constexpr float kFireAt = 4;
constexpr float kEyesLitFor = 0.6f;

// The statue's eyes light up just before each shot.
class GlarePose : public Component {
public:
    Ref<Animator> animator;
    // A sibling of the object that carries this component, so hiding the eyes leaves the
    // component's own object active.
    Ref<GameObject> eyes;
    void LateUpdate() override {
        if (!animator || !eyes) return;
        // Folds the running time into one round: 13.5 s becomes 3.5 s, which is past 3.4, so the
        // eyes are lit.
        const float t = std::fmod(animator->StateTime(), kGlareSeconds);
        eyes->SetActive(t >= kFireAt - kEyesLitFor && t < kFireAt + ShootLaser::kFlightSeconds);
    }
};

// Builds the beam, the pair of eyes and an invisible gun that ties them to the game. Both points
// are in the piece's local units. The gun comes last because its components need references to the
// other two.
void AddStatueLaser(Transform& piece, StoryGame& game, Vec3 eyes, Vec3 heroAt) {
    GameObject& laser = GameObject::Create("Laser", &piece);
    laser.transform().SetLocalPosition(eyes);
    const Vec3 aim = heroAt - eyes;
    // The beam pictures are long in x, so turning their parent by the aim's angle lays them along
    // the line of fire. An aim of (-3, -3) gives -135 degrees; depth plays no part.
    laser.transform().SetLocalEulerAngles({0, 0, std::atan2(aim.y, aim.x) * 180 / std::numbers::pi_v<float>});
    AddPicture(laser.transform(), "Glow", Shape("LaserGlow", Sprite::Shape::RoundedRect, {0.6f, 0.12f}, theme::kStoryLaser, Color::Clear(), 0.5f),
               {0, 0, 0}, kSceneOrder + 7);
    AddPicture(laser.transform(), "Core", Shape("LaserCore", Sprite::Shape::RoundedRect, {0.42f, 0.04f}, theme::kStoryLaserCore, Color::Clear(), 0.5f),
               {0, 0, -0.01f}, kSceneOrder + 8);
    laser.SetActive(false);

    GameObject& eyeGlow = GameObject::Create("Eyes", &piece);
    eyeGlow.transform().SetLocalPosition(eyes);
    // Both eyes hang under one parent centred between them, so a single SetActive switches the
    // pair.
    for (float dx : {-0.14f, 0.14f})
        AddPicture(eyeGlow.transform(), "Eye", Shape("LaserEye", Sprite::Shape::Circle, {0.1f, 0.1f}, theme::kStoryLaser), {dx, 0, -0.02f},
                   kSceneOrder + 7);
    eyeGlow.SetActive(false);

    GameObject& gun = GameObject::Create("StatueGlare", &piece);
    auto& shot = gun.AddComponent<ShootLaser>();
    shot.laserObject = &laser;
    // Takes its depth from the eyes, so the start and the end of the flight lie at the same z.
    shot.targetPos = &Marker(piece, "LaserTarget", {heroAt.x + 0.15f, heroAt.y + 0.1f, eyes.z});
    shot.game = &game;
    auto& animator = gun.AddComponent<Animator>();
    animator.AddState({"Glare", kGlareSeconds, true, ""});
    // The event is found by its name, so renaming the handler means changing this string too.
    // GlarePose reads the same animator, which keeps glow and shot in step.
    animator.AddEvent("Glare", kFireAt, "FireLaser");
    auto& pose = gun.AddComponent<GlarePose>();
    pose.animator = &animator;
    pose.eyes = &eyeGlow;
}

}  // namespace

// Makes every cage stage up front as an object of its own, all at the same spot, instead of
// redrawing one cage. The index in cageObject is the stage number.
GameObject& BuildBreakTheCage(Transform* parent) {
    GameObject& piece = GameObject::Create("BreakTheCage", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    auto& game = piece.AddComponent<BreakTheCage>();
    game.hero = &hero;
    game.carrotAim.trailTemplate = Resources::Load(story_paths::kCarrotTrail);
    game.carrotAim.impactTemplate = Resources::Load(story_paths::kCarrotImpact);
    // Stage k has 5 - k bars left and the friend inside; stage 5 is the open floor.
    const SpritePtr bar = Shape("CageBar", Sprite::Shape::RoundedRect, {0.08f, 1.0f}, theme::kStoryStone, theme::kInk, 0.5f);
    const SpritePtr roof = Shape("CageRoof", Sprite::Shape::RoundedRect, {1.2f, 0.12f}, theme::kStoryStone, theme::kInk);
    for (int stage = 0; stage <= BreakTheCage::kLastStage; ++stage) {
        // The stage's own renderer starts without a picture; bars and roof are its children, and
        // the friend's pictures go into cageSkin further down.
        SpriteRenderer& cage = AddPicture(t, "Cage" + std::to_string(stage), nullptr, kCageAt, kSceneOrder + 1);
        const int bars = BreakTheCage::kLastStage - stage;
        for (int i = 0; i < bars; ++i) {
            // Bars are placed from the left, so they disappear from the right: stage 0 fills x
            // from -0.5 to 0.5, while stage 2 keeps three bars, from -0.5 to 0.
            SpriteRenderer& b = AddPicture(cage.transform(), "Bar", bar, {-0.5f + 0.25f * static_cast<float>(i), 0, -0.05f},
                                           kSceneOrder + 2);
            // The last bars lean as the cage gives way: stage 3 has two, at -24 and -12 degrees,
            // and stage 4 has one at -24.
            if (stage >= 3) b.transform().SetLocalEulerAngles({0, 0, 12.0f * static_cast<float>(i - 2)});
        }
        if (stage < 4) AddPicture(cage.transform(), "Roof", roof, {0, 0.55f, -0.05f}, kSceneOrder + 2);
        game.cageObject.emplace_back(cage.gameObject());
    }
    // The outer index is the skin and the inner one the stage. The inner list needs an entry for
    // the open last stage as well, even though the picture stays the same throughout.
    for (const char* friendGlyph : kCagedFriends) {
        CageSkins skin;
        for (int stage = 0; stage <= BreakTheCage::kLastStage; ++stage) skin.cageskin.push_back(Emoji(friendGlyph, 0.7f));
        game.cageSkin.push_back(skin);
    }
    // Has to follow the loop that fills cageObject. Stage 0 can stand for all stages because they
    // share one position.
    game.carrotAim.moveTo = &game.cageObject[0]->transform();
    game.carrotAim.endPoint = &Marker(t, "TargetPosition", {kCageAt.x, kCageAt.y, -0.2f});
    // A second rig beside the cage, hidden from the start and handed to the game as
    // characterReference.
    RabbitJumpRig& freed = BuildHero(t, {kCageAt.x + 0.9f, kCageAt.y - 0.1f, -0.05f});
    freed.gameObject().SetActive(false);
    game.characterReference = &freed.gameObject();
    return piece;
}

namespace {

// ---- Bear traps --------------------------------------------------------------------------------

constexpr float kTrapX[] = {-1.2f, -0.2f, 0.8f, 1.8f};
// One stand more than there are traps, indexed by the step number. Stands 1 to 3 lie midway
// between two traps, for example -0.7 between -1.2 and -0.2; the last is past the final trap, near
// the house.
constexpr float kStandX[] = {-2.4f, -0.7f, 0.3f, 1.3f, 2.4f};

// The hero's walk from trap to trap: the animator's state says where he stands; he walks there.
class TrapWalk : public Component {
public:
    Ref<Animator> animator;
    Ref<RabbitJumpRig> rig;
    void LateUpdate() override {
        if (!animator) return;
        const std::string& state = animator->CurrentStateName();
        // Takes the step from the fifth character, so "Step3" gives 3. A name of another length
        // counts as 0, which means a two-digit step would send him back to the start; the clamp
        // keeps the index inside kStandX.
        const int at = state.size() == 5 ? state[4] - '0' : 0;
        const float goal = kStandX[std::clamp(at, 0, 4)];
        Vec3 p = transform().localPosition();
        const float step = 1.2f * Time::DeltaTime();
        // He walks 1.2 units a second, so the 1.7 units from stand 0 to stand 1 take about 1.4 s.
        // Once less than a step remains he is put exactly on the goal, which prevents overshooting
        // and trembling around it.
        const bool walking = std::fabs(goal - p.x) > step;
        p.x = walking ? p.x + (goal > p.x ? step : -step) : goal;
        transform().SetLocalPosition(p);
        // The rig is told when walking starts or stops, not on every frame.
        if (rig && walking != m_walking) {
            if (walking)
                rig->Walking();
            else
                rig->Idle_Loop();
        }
        m_walking = walking;
    }

private:
    bool m_walking = false;
};

}  // namespace

GameObject& BuildDestroyBearTraps(Transform* parent) {
    GameObject& piece = GameObject::Create("DestroyBearTraps", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyForest);
    auto& game = piece.AddComponent<DestroyBearTraps>();
    // Both lists are filled in the same pass, so an index means the same trap in each, counted
    // from the left.
    for (float x : kTrapX) {
        game.trapsObject.emplace_back(AddPicture(t, "Trap", Emoji("🪤", 0.5f), {x, 1.75f, 0}, kSceneOrder + 1).gameObject());
        game.trapPositions.emplace_back(Marker(t, "TrapPosition", {x, 1.8f, -0.2f}));
    }
    // He begins on stand 0, the goal of Step0, so no walk starts before the first trap is sprung.
    RabbitJumpRig& hero = BuildHero(t, {kStandX[0], 2.1f, -0.05f});
    game.hero = &hero;
    auto& animator = hero.gameObject().AddComponent<Animator>();
    // Each trap sprung lets him on to the next stand; the carrots before a trap springs only
    // repeat where he is.
    for (int k = 0; k <= DestroyBearTraps::kTraps; ++k) animator.AddState({"Step" + std::to_string(k), 1, false, ""});
    // Trigger "Step2" leads from Step1 to Step2 or re-enters Step2, but does nothing in Step0, so
    // no stand can be skipped. Step0 has no predecessor and gets the self transition alone. All
    // states exist before transitions name them.
    for (int k = 0; k <= DestroyBearTraps::kTraps; ++k) {
        const std::string state = "Step" + std::to_string(k);
        animator.AddTransition(state, state, AnimatorCondition::Trigger(state));
        if (k > 0) animator.AddTransition("Step" + std::to_string(k - 1), state, AnimatorCondition::Trigger(state));
    }
    auto& walk = hero.gameObject().AddComponent<TrapWalk>();
    walk.animator = &animator;
    walk.rig = &hero;
    game.characterReference = &hero.gameObject();
    AddPicture(t, "Home", Emoji("🏡", 0.8f), {2.6f, 2.35f, 0.1f}, kSceneOrder);
    return piece;
}

namespace {

// ---- The statue face ---------------------------------------------------------------------------

}  // namespace

GameObject& BuildDestroyTheStatueFace(Transform* parent) {
    GameObject& piece = GameObject::Create("DestroyTheStatueFace", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    auto& game = piece.AddComponent<DestroyTheStatueFace>();
    game.hero = &hero;
    // Ordered from the whole face to rubble. Unlike the cage, a single renderer shows these,
    // starting with the first, so the list must be filled before the statue is made.
    game.statueObject = {Emoji("🗿", 1.4f), Emoji("🗿", 1.15f), Emoji("🗿", 0.85f), Emoji("🪨", 0.8f)};
    SpriteRenderer& statue = AddPicture(t, "Statue", game.statueObject[0], {1.6f, 2.5f, 0}, kSceneOrder + 1);
    game.statue = &statue;
    game.carrotAim.moveTo = &statue.transform();
    game.carrotAim.endPoint = &Marker(t, "StatuePosition", {1.6f, 2.6f, -0.2f});
    // The statue's eyes shoot at the hero until its face is down.
    AddStatueLaser(t, game, {1.6f, 2.75f, -0.15f}, kHeroAt);
    game.carrotAim.trailTemplate = Resources::Load(story_paths::kCarrotTrail);
    game.carrotAim.impactTemplate = Resources::Load(story_paths::kCarrotImpact);
    return piece;
}

namespace {

// ---- The tiger's house and the map -------------------------------------------------------------

// The outfits in the order the game keeps its pictures of the hero picking the map up.
constexpr const char* kPickOutfits[] = {"Zavodid Izevir", "Arab", "Chinese", "Egyptian", "Hipster", "Indiana"};

}  // namespace

GameObject& BuildStealTheMap(Transform* parent) {
    GameObject& piece = GameObject::Create("StealTheMap", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    RabbitJumpRig& hero = BuildHero(t, kHeroAt);
    auto& game = piece.AddComponent<StealTheMap>();
    game.hero = &hero;
    game.skeletalHero = &hero.gameObject();
    game.heroRestPosition = kHeroAt;
    const Vec3 houseAt{1.5f, 2.4f, 0};
    const std::vector<SpritePtr> stages = {Emoji("🏠", 1.3f), Emoji("🏚", 1.3f), Emoji("🏚", 1.0f), Emoji("🪵", 0.9f),
                                           Emoji("🪵", 0.7f)};
    // The position in stages becomes the index in treeObject, and all the houses stand on the same
    // point, so the aim below can use the first one's transform.
    for (std::size_t i = 0; i < stages.size(); ++i)
        game.treeObject.emplace_back(AddPicture(t, "House" + std::to_string(i), stages[i], houseAt, kSceneOrder + 1).gameObject());
    AddPicture(t, "Tiger", Emoji("🐯", 0.7f), {2.6f, 3.6f, 0.1f}, kSceneOrder);
    game.carrotAim.moveTo = &game.treeObject[0]->transform();
    game.carrotAim.endPoint = &Marker(t, "TargetPosition", {houseAt.x, houseAt.y, -0.2f});
    // The hero picking the map up, one picture-animated hero per skin.
    const std::vector<SpritePtr> pick = {Emoji("🐰", 0.9f), Emoji("🐰", 0.8f), Emoji("🐰", 0.95f), Emoji("🐰", 1.05f),
                                         Emoji("🐰", 0.9f)};
    // Each outfit gets its own hero at the same place, and bunnys keeps the order of kPickOutfits,
    // so reordering that list changes which outfit an index means.
    for (const char* outfit : kPickOutfits) {
        SpriteRenderer& bunny = AddPicture(t, "bunny", pick[0], {houseAt.x - 0.8f, 2.1f, -0.05f}, kSceneOrder + 3);
        hero_outfit::DressWorld(bunny.transform(), 0.9f, kSceneOrder + 3, outfit);
        // As a child of the hero the map moves and hides with him, and it is drawn one order above
        // his own picture.
        AddPicture(bunny.transform(), "Map", Emoji("🗺", 0.5f), {0.35f, -0.1f, -0.01f}, kSceneOrder + 4);
        bunny.gameObject().AddComponent<CharacterAnimationFromScript>().animatedSprites = pick;
        game.bunnys.emplace_back(bunny.gameObject());
    }
    return piece;
}


}  // namespace tt
