/*
 * Adds a statue's laser to a scene: a hidden bolt, a hidden pair of glowing eyes, and an object
 * that times the shots. A looping animator state raises the fire event once per cycle, and
 * GlarePose reads the same state's time to light the eyes around that moment, so glow and shot
 * keep together. The eyes stay dark while the game holds fire.
 */
#include "content/story_laser.hpp"

#include <cmath>
#include <numbers>

#include "content/story_art.hpp"
#include "content/theme.hpp"
#include "platform/animation/animator.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "story/minigames/story_game.hpp"
#include "story/shoot_laser.hpp"

namespace tt::story_laser {
namespace {

using namespace story_art;

constexpr float kEyesLitFor = 0.6f;

// The statue's eyes light up just before each shot, while its game lets it fire.
class GlarePose : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> eyes;
    Ref<StoryGame> game;
    float fireAt = kFireAt;
    float glareSeconds = kGlareSeconds;
    void LateUpdate() override {
        if (!animator || !eyes) return;
        // The remainder is the time within the current cycle, even when StateTime runs on past one
        // loop.
        const float t = std::fmod(animator->StateTime(), glareSeconds);
        const bool live = game && !game->HoldsFire();
        // With fireAt at 4 the eyes light at 3.4 and go out when the bolt's flight is over. The
        // window does not wrap, so it has to fit inside one cycle.
        eyes->SetActive(live && t >= fireAt - kEyesLitFor && t < fireAt + ShootLaser::kFlightSeconds);
    }
};

}  // namespace

void AddStatueLaser(Transform& piece, StoryGame& game, Vec3 eyes, Vec3 heroAt, float fireAt, float glareSeconds) {
    GameObject& laser = GameObject::Create("Laser", &piece);
    laser.transform().SetLocalPosition(eyes);
    const Vec3 aim = heroAt - eyes;
    // The bolt is drawn lying along +x, so it is turned by the angle of the aim; atan2 also
    // handles a hero to the left, giving 180 degrees for an aim of (-1, 0).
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

    GameObject& gun = GameObject::Create("StatueGlare", &piece);
    auto& shot = gun.AddComponent<ShootLaser>();
    shot.laserObject = &laser;
    // Takes its depth from the eyes, so the flight stays in one plane.
    shot.targetPos = &Marker(piece, "LaserTarget", {heroAt.x + 0.15f, heroAt.y + 0.1f, eyes.z});
    shot.game = &game;
    auto& animator = gun.AddComponent<Animator>();
    animator.AddState({"Glare", glareSeconds, true, ""});
    animator.AddEvent("Glare", fireAt, "FireLaser");
    auto& pose = gun.AddComponent<GlarePose>();
    pose.animator = &animator;
    pose.eyes = &eyeGlow;
    pose.game = &game;
    pose.fireAt = fireAt;
    pose.glareSeconds = glareSeconds;
}

}  // namespace tt::story_laser
