#include "content/story_win_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/story_art.hpp"
#include "content/theme.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "story/minigames/tiger_health.hpp"
#include "story/minigames/bunny_finds_map.hpp"
#include "story/minigames/bunny_plane_crash.hpp"
#include "story/minigames/destroy_wall_with_carrot.hpp"

namespace tt {
namespace {

using namespace story_art;

constexpr float kPi = std::numbers::pi_v<float>;
// Past the right edge of the scene.
constexpr float kOffstageX = 3.3f;

// The tiger's hearts over his head, one a carrot. When the last one goes he is beaten: the
// `beaten` sign shows and, if he can run, he runs off to the right.
class TigerHearts : public Component {
public:
    static constexpr float kRunSpeed = 1.5f;

    Ref<TigerHealth> health;
    std::vector<Ref<GameObject>> hearts;
    Ref<GameObject> beaten;
    Ref<SpriteRenderer> runner;

    void LateUpdate() override {
        if (!health) return;
        for (std::size_t i = 0; i < hearts.size(); ++i)
            if (hearts[i]) hearts[i]->SetActive(static_cast<float>(i) + 0.5f < health->health);
        const bool down = health->health < 1;
        if (beaten) beaten->SetActive(down);
        if (!down || !runner) return;
        runner->flipX = true;
        Transform& t = runner->transform();
        Vec3 p = t.localPosition();
        p.x += kRunSpeed * Time::DeltaTime();
        p.y = m_groundY + 0.08f * std::fabs(std::sin(6 * kPi * p.x));
        t.SetLocalPosition(p);
        if (p.x > kOffstageX) runner->gameObject().SetActive(false);
    }
    void Start() override {
        if (runner) m_groundY = runner->transform().localPosition().y;
    }

private:
    float m_groundY = 0;
};

// A row of hearts centred over `at`, one per point of the tiger's health.
void AddHearts(Transform& parent, TigerHearts& hearts, int count, Vec3 at, float size) {
    const float step = size * 0.95f;
    const float left = at.x - step * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i)
        hearts.hearts.emplace_back(
            AddPicture(parent, "Heart", Emoji("❤", size), {left + step * static_cast<float>(i), at.y, at.z}, kSceneOrder + 6)
                .gameObject());
}

TigerHealth& AddTigerHealth(GameObject& piece, Transform& tiger, int health) {
    auto& game = piece.AddComponent<TigerHealth>();
    game.health = static_cast<float>(health);
    game.healthDeduct = 1;
    game.referenceObj = &tiger;
    game.tiger = &tiger.gameObject();
    return game;
}

// ---- The wall ----------------------------------------------------------------------------------

constexpr int kBrickColumns = 2, kBrickRows = 3;
// Two carrot matches bring the wall down, a third chases the tiger off.
constexpr int kWallTigerHealth = 3;

}  // namespace

GameObject& BuildDestroyWallwithCarrot(Transform* parent) {
    GameObject& piece = GameObject::Create("DestroyWallwithCarrot", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    BuildHero(t, kHeroAt);
    auto& wall = piece.AddComponent<DestroyWallwithCarrot>();
    const SpritePtr brick = Shape("Brick", Sprite::Shape::RoundedRect, {0.5f, 0.3f}, theme::kStoryBrick, theme::kStoryMortar, 0.15f);
    for (int row = 0; row < kBrickRows; ++row)
        for (int column = 0; column < kBrickColumns; ++column) {
            // Every other row is laid half a brick over, as a mason would.
            const float x = 0.35f + 0.52f * static_cast<float>(column) + (row % 2 == 1 ? 0.1f : 0);
            const float y = 1.9f + 0.32f * static_cast<float>(row);
            wall.wall.emplace_back(AddPicture(t, "Brick", brick, {x, y, 0}, kSceneOrder + 2).gameObject());
        }

    SpriteRenderer& tiger = AddPicture(t, "Tiger", Emoji("🐅", 0.9f), {2.0f, 1.95f, 0.1f}, kSceneOrder + 1);
    TigerHealth& health = AddTigerHealth(piece, tiger.transform(), kWallTigerHealth);
    wall.behindTheWall = &health;
    auto& hearts = piece.AddComponent<TigerHearts>();
    hearts.health = &health;
    hearts.runner = &tiger;
    AddHearts(t, hearts, kWallTigerHealth, {2.0f, 2.6f, -0.1f}, 0.22f);
    return piece;
}

namespace {

// ---- The map -----------------------------------------------------------------------------------

constexpr int kMapTigerHealth = 9;

// The hero of the map scene, a picture: he hops while he walks and, once his picture is the happy
// one, bounces with sparkles about him.
class BunnyHop : public Component {
public:
    Ref<SpriteRenderer> renderer;
    SpritePtr happy;
    Ref<GameObject> sparkles;

    void Start() override { m_last = transform().localPosition(); }
    void LateUpdate() override {
        const float dt = Time::DeltaTime();
        const Vec3 p = transform().localPosition();
        const bool walking = Distance(p, m_last) > 1e-4f;
        m_last = p;
        m_clock += dt;
        const bool cheering = renderer && happy && renderer->sprite == happy;
        if (sparkles) sparkles->SetActive(cheering);
        float tilt = 0;
        Vec3 scale = Vec3::One();
        if (walking) {
            tilt = 10 * std::sin(4 * kPi * m_clock);
            scale.y = 1 + 0.1f * std::fabs(std::sin(4 * kPi * m_clock));
        } else if (cheering) {
            const float s = 1 + 0.15f * std::fabs(std::sin(3 * kPi * m_clock));
            scale = {s, s, 1};
        }
        transform().SetLocalEulerAngles({0, 0, tilt});
        transform().SetLocalScale(scale);
    }

private:
    Vec3 m_last{};
    float m_clock = 0;
};

}  // namespace

GameObject& BuildBunnyFindsMap(Transform* parent) {
    GameObject& piece = GameObject::Create("BunnyFindsMap", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    auto& game = piece.AddComponent<BunnyFindsMap>();
    // The walk's end, (0.3, -1) from the path's origin, is just short of the map.
    Transform& path = Marker(t, "Path", {-0.1f, 3.1f, 0});
    SpriteRenderer& bunny = AddPicture(path, "bunny", Emoji("🐇", 0.8f), {kHeroAt.x + 0.1f, kHeroAt.y - 3.1f, -0.05f}, kSceneOrder + 3);
    bunny.flipX = true;
    game.bunny = &bunny;
    game.happyBunny = Emoji("🐰", 0.8f);
    auto& hop = bunny.gameObject().AddComponent<BunnyHop>();
    hop.renderer = &bunny;
    hop.happy = game.happyBunny;
    hop.sparkles = &AddPicture(bunny.transform(), "Sparkles", Emoji("✨", 0.5f), {0.35f, 0.3f, -0.01f}, kSceneOrder + 4).gameObject();
    hop.sparkles->SetActive(false);
    game.map = &AddPicture(t, "Map", Emoji("🗺", 0.45f), {0.55f, 1.8f, -0.02f}, kSceneOrder + 2).gameObject();

    SpriteRenderer& tiger = AddPicture(t, "Tiger", Emoji("🐅", 0.9f), {1.6f, 1.95f, 0.1f}, kSceneOrder + 1);
    TigerHealth& health = AddTigerHealth(piece, tiger.transform(), kMapTigerHealth);
    auto& hearts = piece.AddComponent<TigerHearts>();
    hearts.health = &health;
    hearts.runner = &tiger;
    AddHearts(t, hearts, kMapTigerHealth, {1.6f, 2.65f, -0.1f}, 0.17f);
    AddPicture(t, "Palm", Emoji("🌴", 1.0f), {2.6f, 2.2f, 0.2f}, kSceneOrder);
    return piece;
}

namespace {

// ---- The planes --------------------------------------------------------------------------------

constexpr int kPlaneTigerHealth = 9;
// The planes fly in a sky of their own, at 0.4 of the scene's size: the win's moves (climb to y 3,
// land at y -1.5) then stay in the strip below the top bar and end on the ground.
constexpr Vec3 kSkyAt{-0.3f, 2.2f, 0};
constexpr float kSkyScale = 0.4f;

// A plane in the sky: its body bobs while it flies and tilts with its climb or dive, smoke trails
// a dive, and one that comes down to `groundY` has crashed: nose in the grass, in a puff of dust.
class PlaneFlight : public Component {
public:
    Ref<Transform> body;
    Ref<GameObject> smoke;
    Ref<GameObject> crash;
    float groundY = -1e9f;
    // 1: the nose points right; -1: left.
    float facing = 1;

    void Start() override { m_lastY = transform().localPosition().y; }
    void LateUpdate() override {
        const float dt = Time::DeltaTime();
        if (dt <= 0) return;
        const float y = transform().localPosition().y;
        const float climb = (y - m_lastY) / dt;
        m_lastY = y;
        m_clock += dt;
        const bool down = y <= groundY;
        if (crash) crash->SetActive(down);
        if (smoke) smoke->SetActive(!down && climb < -0.5f);
        if (!body) return;
        if (down) {
            body->SetLocalPosition({0, 0, 0});
            body->SetLocalEulerAngles({0, 0, -18 * facing});
            return;
        }
        body->SetLocalPosition({0, 0.15f * std::sin(2 * kPi * m_clock / 1.5f), 0});
        body->SetLocalEulerAngles({0, 0, facing * std::clamp(climb * 6, -25.0f, 20.0f)});
    }

private:
    float m_lastY = 0;
    float m_clock = 0;
};

// A plane under `sky`: a holder the win moves, the bobbing body with its pilot, smoke and dust.
PlaneFlight& BuildPlane(Transform& sky, const char* name, const char* glyph, const char* pilot, Vec3 at, float facing) {
    GameObject& holder = GameObject::Create(name, &sky);
    holder.transform().SetLocalPosition(at);
    GameObject& body = GameObject::Create("Body", &holder.transform());
    SpriteRenderer& plane = AddPicture(body.transform(), "Plane", Emoji(glyph, 2.0f), {0, 0, 0}, kSceneOrder + 2);
    plane.flipX = facing < 0;
    AddPicture(body.transform(), "Pilot", Emoji(pilot, 0.9f), {0, 0.5f, -0.01f}, kSceneOrder + 3);
    auto& flight = holder.AddComponent<PlaneFlight>();
    flight.body = &body.transform();
    flight.facing = facing;
    flight.smoke = &AddPicture(holder.transform(), "Smoke", Emoji("💨", 1.0f), {-1.1f * facing, 0.3f, 0.01f}, kSceneOrder + 1).gameObject();
    flight.crash = &AddPicture(holder.transform(), "Crash", Emoji("💥", 1.3f), {0.9f * facing, -0.3f, -0.02f}, kSceneOrder + 4).gameObject();
    flight.smoke->SetActive(false);
    flight.crash->SetActive(false);
    return flight;
}

}  // namespace

GameObject& BuildBunnyPlaneCrash(Transform* parent) {
    GameObject& piece = GameObject::Create("BunnyPlaneCrash", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    for (int i = 0; i < 3; ++i)
        AddPicture(t, "Cloud", Emoji("☁", 0.6f), {-2.2f + 2.0f * static_cast<float>(i), 3.4f + 0.5f * static_cast<float>(i % 2), 0.3f},
                   kSceneOrder - 1);
    Transform& sky = Marker(t, "Sky", kSkyAt);
    sky.SetLocalScale({kSkyScale, kSkyScale, 1});
    auto& game = piece.AddComponent<BunnyPlaneCrash>();
    PlaneFlight& hero = BuildPlane(sky, "plane", "🛩", "🐰", {-3.4f, 0.8f, 0}, 1);
    hero.groundY = -1.4f;
    game.plane = &hero.transform();
    PlaneFlight& tiger = BuildPlane(sky, "tiger", "✈", "🐯", {4.4f, 3.4f, 0.05f}, -1);
    game.tiger = &tiger.transform();

    TigerHealth& health = AddTigerHealth(piece, tiger.transform(), kPlaneTigerHealth);
    auto& hearts = piece.AddComponent<TigerHearts>();
    hearts.health = &health;
    // Beaten, his plane burns.
    hearts.beaten = &AddPicture(tiger.transform(), "Fire", Emoji("🔥", 0.9f), {0.2f, 0.1f, -0.03f}, kSceneOrder + 5).gameObject();
    hearts.beaten->SetActive(false);
    AddHearts(tiger.transform(), hearts, kPlaneTigerHealth, {0, -1.1f, -0.1f}, 0.4f);
    return piece;
}


}  // namespace tt
