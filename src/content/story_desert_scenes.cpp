/*
 * Builds two desert scenes out of sprites, emoji and animators, and wires each one to the game
 * component that runs it. In the maze, the animator plays a state named after a path, and a
 * walking component reads that name and slides the hero to the path's end. In the wazir scene, the
 * carpet, its height markers, both wazir figures and both hero figures are handed to the game as
 * references. Two effect builders are registered under resource keys, and the wazir scene loads
 * them by the same keys.
 */
#include "content/story_desert_scenes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/story_art.hpp"
#include "content/story_villain_scenes.hpp"
#include "content/theme.hpp"
#include "platform/animation/animator.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/minigames/beat_the_wazir.hpp"
#include "story/minigames/cross_the_maze.hpp"
#include "story/rabbit_jump_rig.hpp"

namespace tt {
namespace {

using namespace story_art;

constexpr const char* kMagicBurst = "Story/Effects/DesertMagicBurst";

// The sand the desert scenes stand on, over the backdrop's grass.
void AddSand(Transform& piece) {
    // One order below the scene's props and further back in depth, so that the palace and the dune
    // draw over the sand.
    AddPicture(piece, "Sand", Shape("DesertSand", Sprite::Shape::RoundedRect, {6.0f, 0.55f}, theme::kStorySand), {0, kGroundY, 0.35f},
               kSceneOrder - 1);
}

// ---- The maze ------------------------------------------------------------------------------------

// Where the hero stands before each path and at its end: the entrance, then the end of path 1 ... 5.
constexpr std::array<Vec3, 6> kMazeWay = {{{-2.45f, 1.7f, 0}, {-1.0f, 1.7f, 0}, {-1.0f, 3.35f, 0},
                                           {0.95f, 3.35f, 0}, {0.95f, 1.7f, 0}, {2.45f, 1.7f, 0}}};
constexpr float kMazeHeroScale = 0.55f;
constexpr float kPathWalkSeconds = 1.2f;
// Added to both sides of a strip's extent, so each strip reaches half a width past its two points
// and neighbouring strips overlap at the corners.
constexpr float kPathWidth = 0.2f;
constexpr float kWallWidth = 0.16f;

// The maze's sandstone walls, as centre and size: the frame with its entrance and exit, and the
// inner walls that the lit paths wind between.
struct Wall {
    Vec2 at, size;
};
// The walls are pictures only and nothing here stops the hero at them, so they have to be kept
// clear of the straight lines between the kMazeWay points. The left wall, for instance, spans y
// 2.2 to 4.0, which leaves the entrance at y 1.7 open above the bottom wall at 1.3.
constexpr Wall kMazeWalls[] = {
    {{0, 4.0f}, {5.9f, kWallWidth}},           // top
    {{0, 1.3f}, {5.9f, kWallWidth}},           // bottom
    {{-2.9f, 3.1f}, {kWallWidth, 1.8f}},       // left, open at the entrance
    {{2.9f, 3.1f}, {kWallWidth, 1.8f}},        // right, open at the exit
    {{-2.05f, 2.45f}, {1.55f, kWallWidth}},    // over the entrance corridor
    {{-1.75f, 3.45f}, {kWallWidth, 1.1f}},     // a dead end on the left
    {{-0.05f, 2.05f}, {kWallWidth, 1.5f}},     // between the climb and the descent
    {{-0.05f, 2.8f}, {0.9f, kWallWidth}},      // under the top corridor
    {{1.9f, 3.2f}, {kWallWidth, 1.6f}},        // right of the descent
    {{2.05f, 2.45f}, {1.55f, kWallWidth}},     // over the exit corridor
};

// Walks the hero to the end of the path its animator plays, from wherever it stood when the path
// began, and lets it idle there.
class MazeWalk : public Component {
public:
    Ref<Animator> animator;
    Ref<RabbitJumpRig> rig;

    // Compares the animator's state name with the last one seen. A new name starts a walk; after
    // that the position is worked out afresh each frame from the start point and the state's
    // progress, so frame rate errors do not add up.
    void LateUpdate() override {
        if (!animator) return;
        const std::string& state = animator->CurrentStateName();
        if (state != m_state) {
            m_state = state;
            // Taken from the current place rather than from kMazeWay, so the hero does not jump if
            // a path begins before the last one has ended.
            m_from = transform().localPosition();
            m_arrived = false;
            if (rig && PathOf(state) > 0) rig->Walking();
        }
        const int path = PathOf(state);
        // A state that is no path leaves the hero where it is. The arrival flag keeps the idle
        // loop from being restarted on every later frame.
        if (path <= 0 || m_arrived) return;
        // Capped at 1 so that a late frame cannot carry the hero past the end.
        const float n = std::min(1.0f, animator->NormalizedTime());
        // Point 0 is the entrance, so a path's number is also the index of its end point.
        const Vec3 to = kMazeWay[static_cast<std::size_t>(path)];
        // Halfway along path 1, x is -2.45 + 1.45 * 0.5 = -1.725 while y stays at 1.7.
        transform().SetLocalPosition(m_from + (to - m_from) * n);
        if (n >= 1) {
            m_arrived = true;
            if (rig) rig->Idle_Loop();
        }
    }

private:
    // Gives the path number in a state name, or 0 when the name lacks the prefix, has no number
    // after it, or has one outside 1 to 5. The range check is what makes the number fit to index
    // kMazeWay.
    static int PathOf(const std::string& state) {
        const std::string prefix = CrossTheMaze::kPathTrigger;
        if (state.rfind(prefix, 0) != 0) return 0;
        const int path = std::atoi(state.c_str() + prefix.size());
        return path > 0 && path < static_cast<int>(kMazeWay.size()) ? path : 0;
    }
    // Empty at first, so the animator's first named state counts as a change and records the start
    // position.
    std::string m_state;
    Vec3 m_from{};
    bool m_arrived = true;
};

// Path `n` (1-based) as a lit strip from the hero's place before it to its end, with a spark at the end.
GameObject& AddMazePath(Transform& piece, int n) {
    const Vec3 from = kMazeWay[static_cast<std::size_t>(n - 1)];
    const Vec3 to = kMazeWay[static_cast<std::size_t>(n)];
    const Vec3 mid = (from + to) * 0.5f;
    // Each path runs along one axis, so the other extent is just the strip's width: path 1 is 1.65
    // by 0.2 and path 2 is 0.2 by 1.85.
    const Vec2 size{std::fabs(to.x - from.x) + kPathWidth, std::fabs(to.y - from.y) + kPathWidth};
    GameObject& path = GameObject::Create("Path" + std::to_string(n), &piece);
    // Depth between the floor at 0.3 and the walls at 0.1.
    path.transform().SetLocalPosition({mid.x, mid.y, 0.2f});
    AddPicture(path.transform(), "Glow",
               Shape("MazePathGlow", Sprite::Shape::RoundedRect, {size.x + 0.14f, size.y + 0.14f}, theme::kStoryMagicGlow, Color::Clear(), 0.5f),
               {0, 0, 0.01f}, kSceneOrder);
    AddPicture(path.transform(), "Light", Shape("MazePath", Sprite::Shape::RoundedRect, size, theme::kStoryMagicPath, Color::Clear(), 0.5f),
               {0, 0, 0}, kSceneOrder + 1);
    // Placed relative to the strip's middle: for path 1 that is 0.725 to the right, lifted by 0.1.
    SpriteRenderer& spark = AddPicture(path.transform(), "Spark", Emoji("✨", 0.35f), {to.x - mid.x, to.y - mid.y + 0.1f, -0.05f}, kSceneOrder + 3);
    DOScale(spark.transform(), 1.25f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    path.SetActive(false);
    return path;
}

}  // namespace

GameObject& BuildCrossTheMaze(Transform* parent) {
    GameObject& piece = GameObject::Create("CrossTheMaze", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    AddPicture(t, "Floor", Shape("MazeFloor", Sprite::Shape::RoundedRect, {5.9f, 2.85f}, theme::kStorySand, theme::kStoryMazeWallEdge, 0.06f),
               {0, 2.65f, 0.3f}, kSceneOrder - 1);
    for (const Wall& wall : kMazeWalls)
        AddPicture(t, "Wall", Shape("MazeWall", Sprite::Shape::RoundedRect, wall.size, theme::kStoryMazeWall, theme::kStoryMazeWallEdge, 0.4f),
                   {wall.at.x, wall.at.y, 0.1f}, kSceneOrder + 2);
    // Where the maze leads: the oasis past the exit.
    AddPicture(t, "Oasis", Emoji("🌴", 0.7f), {2.55f, 2.05f, 0.05f}, kSceneOrder + 3);
    AddPicture(t, "Pool", Emoji("💧", 0.3f), {2.25f, 1.55f, 0.05f}, kSceneOrder + 3);

    auto& game = piece.AddComponent<CrossTheMaze>();
    // Added in path order, so effects[0] is path 1. Each strip starts inactive.
    for (int n = 1; n < static_cast<int>(kMazeWay.size()); ++n) game.effects.emplace_back(AddMazePath(t, n));

    RabbitJumpRig& hero = BuildHero(t, kMazeWay[0]);
    hero.transform().SetLocalScale({kMazeHeroScale, kMazeHeroScale, kMazeHeroScale});
    game.hero = &hero;
    auto& walk = hero.gameObject().AddComponent<Animator>();
    walk.AddState({"Wait", 1, true, ""});
    // State and trigger share one name, which MazeWalk later parses back into the path number. The
    // transitions start from any state, so a path can follow the waiting state or the end of
    // another path.
    for (std::size_t n = 1; n < kMazeWay.size(); ++n) {
        const std::string path = CrossTheMaze::kPathTrigger + std::to_string(n);
        walk.AddState({path, kPathWalkSeconds, false, ""});
        walk.AddAnyStateTransition(path, AnimatorCondition::Trigger(path));
    }
    auto& pose = hero.gameObject().AddComponent<MazeWalk>();
    pose.animator = &walk;
    pose.rig = &hero;
    game.characterReference = &walk;
    return piece;
}

namespace {

// ---- The wazir -----------------------------------------------------------------------------------

constexpr const char* kHeroThrow = "Story/Effects/HeroThrow";
// The carpet's three heights, from the sand up.
constexpr std::array<Vec3, 3> kCarpetLevels = {{{-1.7f, 1.7f, 0}, {-1.7f, 2.25f, 0}, {-1.7f, 2.8f, 0}}};
// Level with the carpet's middle height. The standing wazir, the fallen one and the throw target
// are all placed from this point.
constexpr Vec3 kWazirAt{1.75f, 2.25f, 0};

// The carpet floats: it bobs gently wherever it stands.
class CarpetBob : public Component {
public:
    Ref<Transform> cloth;
    void LateUpdate() override {
        m_time += Time::DeltaTime();
        // Swings 0.05 up and down about every 2.1 seconds. Only the cloth's local position is
        // written, which leaves the carpet's own position free for the lift.
        if (cloth) cloth->SetLocalPosition({0, 0.05f * std::sin(m_time * 3), 0});
    }

private:
    float m_time = 0;
};

// Returns the outer object, which carries the riders and is what the game receives as its carpet;
// the rug, trim and tassels hang on the inner cloth that bobs.
Transform& BuildCarpet(Transform& piece) {
    GameObject& carpet = GameObject::Create("carpet", &piece);
    carpet.transform().SetLocalPosition(kCarpetLevels[0]);
    GameObject& cloth = GameObject::Create("Cloth", &carpet.transform());
    AddPicture(cloth.transform(), "Rug", Shape("Carpet", Sprite::Shape::RoundedRect, {1.4f, 0.22f}, theme::kStoryCarpet, theme::kStoryCarpetTrim, 0.4f),
               {0, 0, 0}, kSceneOrder + 3);
    AddPicture(cloth.transform(), "Trim", Shape("CarpetTrim", Sprite::Shape::RoundedRect, {1.1f, 0.05f}, theme::kStoryCarpetTrim), {0, 0, -0.01f},
               kSceneOrder + 4);
    for (float x : {-0.72f, 0.72f})
        AddPicture(cloth.transform(), "Tassel", Shape("CarpetTassel", Sprite::Shape::Circle, {0.1f, 0.1f}, theme::kStoryCarpetTrim), {x, -0.05f, -0.01f},
                   kSceneOrder + 4);
    carpet.AddComponent<CarpetBob>().cloth = &cloth.transform();
    return carpet.transform();
}

}  // namespace

GameObject& BuildBeatTheWazir(Transform* parent) {
    GameObject& piece = GameObject::Create("BeatTheWazir", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    AddSand(t);
    AddPicture(t, "Palace", Emoji("🕌", 1.1f), {2.35f, 3.45f, 0.3f}, kSceneOrder);
    AddPicture(t, "Dune", Emoji("🏜", 0.8f), {-2.45f, 3.5f, 0.3f}, kSceneOrder);

    auto& game = piece.AddComponent<BeatTheWazir>();
    for (std::size_t i = 0; i < kCarpetLevels.size(); ++i)
        game.carpetNextLevels.emplace_back(Marker(t, ("CarpetLevel" + std::to_string(i)).c_str(), kCarpetLevels[i]));
    Transform& carpet = BuildCarpet(t);
    game.carpet = &carpet;

    SpriteRenderer& wazir = AddPicture(t, "wazir", Emoji("🧙", 1.1f), kWazirAt, kSceneOrder + 2);
    game.wazir = &wazir.gameObject();
    // A second, toppled figure with its stars, kept inactive beside the standing one. Only the
    // picture inside is turned, so the stars stay upright.
    GameObject& stunned = GameObject::Create("wazirStunned", &t);
    stunned.transform().SetLocalPosition({kWazirAt.x + 0.1f, kWazirAt.y - 0.3f, 0});
    SpriteRenderer& fallen = AddPicture(stunned.transform(), "Fallen", Emoji("🧙", 1.1f), {0, 0, 0}, kSceneOrder + 2);
    fallen.transform().SetLocalEulerAngles({0, 0, -80});
    AddPicture(stunned.transform(), "Stars", Emoji("💫", 0.5f), {-0.1f, 0.55f, -0.05f}, kSceneOrder + 3);
    stunned.SetActive(false);
    game.wazirStunned = &stunned;

    // The hero rides the carpet and throws carrots at the wazir, in the chosen skin.
    SpriteRenderer& bunny = AddThrowingHero(carpet, game, {0, 0.42f, -0.02f}, Marker(t, "ThrowTarget", kWazirAt), {"bunny", kHeroThrow, "🥕"});
    game.bunny = &bunny.gameObject();
    // A separate hero figure on the same carpet, inactive at the start, so that the throwing one
    // is the only one seen at first.
    RabbitJumpRig& cheering = BuildHero(carpet, {0, 0.5f, -0.03f});
    cheering.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    cheering.gameObject().SetActive(false);
    game.rabitAnimation = &cheering.gameObject();
    game.hero = &cheering;

    // Both keys get their builders in RegisterDesertEffects.
    game.particleTrail = Resources::Load(story_paths::kMagicTrail);
    game.particleObjects = Resources::Load(kMagicBurst);
    game.parentObject = &t;
    return piece;
}

// Ties each key to a function that builds a new object under the given parent on every call. Their
// sorting orders lie well above those of the scenery, so the effects draw in front of it.
void RegisterDesertEffects() {
    Resources::Register(story_paths::kMagicTrail, [](Transform* parent) -> GameObject& {
        GameObject& trail = GameObject::Create("MagicTrail", parent);
        AddPicture(trail.transform(), "Glow", Shape("MagicGlow", Sprite::Shape::Circle, {0.3f, 0.3f}, theme::kStoryMagicPath), {0, 0, 0},
                   kSceneOrder + 8);
        AddPicture(trail.transform(), "Sparkle", Emoji("✨", 0.3f), {0, 0, -0.01f}, kSceneOrder + 9);
        return trail;
    });
    Resources::Register(kMagicBurst, [](Transform* parent) -> GameObject& {
        GameObject& burst = GameObject::Create("MagicBurst", parent);
        AddPicture(burst.transform(), "Star", Emoji("🌟", 0.6f), {0, 0, -0.1f}, kSceneOrder + 9);
        return burst;
    });
}

}  // namespace tt
