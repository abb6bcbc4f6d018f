/*
 * Builds the pictures of the story scenes out of emoji glyphs and plain shapes, and assembles the
 * hero that moves in them. The sprite makers feed AddPicture, which hangs a renderer on a new
 * child object, and the backdrop and the hero are put together from such children. The hero's
 * skeleton view holds just the clip and its time; RabbitPose reads both in each late update and
 * turns them into the offset, scale and tilt of a body child. The root's own position is left
 * alone by the pose.
 */
#include "content/story_art.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/animation/skeleton_animation.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "common/skins.hpp"
#include "content/hero_outfit.hpp"
#include "content/theme.hpp"
#include "story/rabbit_jump_rig.hpp"

namespace tt::story_art {
namespace {

// Divided by the wanted world size to get pixels per unit: a 0.4 unit carrot gets 128 / 0.4 = 320.
constexpr float kEmojiPixels = 128;
constexpr float kPi = std::numbers::pi_v<float>;

// Clip lengths of the hero, in seconds.
constexpr std::pair<const char*, float> kClips[] = {
    {RabbitJumpRig::kIdle, 1.2f},          {RabbitJumpRig::kJump, 0.8f},
    {RabbitJumpRig::kJumpX2, 1.0f},        {RabbitJumpRig::kJumpX3, 1.5f},
    {RabbitJumpRig::kSitting, 1.0f},       {RabbitJumpRig::kSittingLength, 1.0f},
    {RabbitJumpRig::kStunned, 1.2f},       {RabbitJumpRig::kWalking, 0.8f},
    {RabbitJumpRig::kJumpSamePlace, 0.6f}, {RabbitJumpRig::kWaitingWithCarrot, 1.2f},
    {RabbitJumpRig::kWaitingWithClock, 1.2f},
};

// Poses the hero's body from the clip its skeleton view plays, after the view has advanced.
class RabbitPose : public Component {
public:
    Ref<SkeletonAnimation> skeleton;
    // Required, like the skeleton: without either one no pose is applied. The stars and the held
    // item are optional.
    Ref<Transform> body;
    Ref<GameObject> stars;
    Ref<SpriteRenderer> held;
    SpritePtr carrot, clock;

    void Awake() override { skeleton = GetComponent<SkeletonAnimation>(); }

    // Works the whole pose out anew from the clip name and its normalized time, starting at
    // neutral values, so nothing of the last clip lingers after a switch.
    void LateUpdate() override {
        if (!skeleton || !body) return;
        const std::string& clip = skeleton->CurrentClipName();
        const float n = skeleton->NormalizedTime();
        Vec3 at{0, 0, 0};
        Vec3 scale = Vec3::One();
        float tilt = 0;
        bool stunned = false;
        SpritePtr holding;
        if (clip == RabbitJumpRig::kJump) {
            at.y = 0.7f * std::sin(kPi * n);
        } else if (clip == RabbitJumpRig::kJumpX2) {
            // The absolute value folds the wave into two hops, with peaks at n = 0.25 and 0.75 and
            // a landing at 0.5.
            at.y = 0.5f * std::fabs(std::sin(2 * kPi * n));
        } else if (clip == RabbitJumpRig::kJumpX3) {
            at.y = 0.55f * std::fabs(std::sin(3 * kPi * n));
            // One full turn over the three hops; it ends at 360 degrees, which looks the same as
            // 0.
            tilt = 360 * n;
        } else if (clip == RabbitJumpRig::kJumpSamePlace) {
            at.y = 0.3f * std::sin(kPi * n);
        } else if (clip == RabbitJumpRig::kStunned) {
            tilt = 18 * std::sin(6 * kPi * n);
            stunned = true;
        } else if (clip == RabbitJumpRig::kWalking) {
            // One sway to each side per clip, with four small bobs for the steps.
            at.x = 0.2f * std::sin(2 * kPi * n);
            at.y = 0.06f * std::fabs(std::sin(4 * kPi * n));
        } else if (clip == RabbitJumpRig::kSitting) {
            scale = {1.1f, 0.8f, 1};
            at.y = -0.08f;
        } else if (clip == RabbitJumpRig::kWaitingWithCarrot || clip == RabbitJumpRig::kWaitingWithClock) {
            at.y = 0.03f * std::sin(2 * kPi * n);
            holding = clip == RabbitJumpRig::kWaitingWithCarrot ? carrot : clock;
        } else {
            // Covers idle, kSittingLength and any unknown clip. Width gives what height takes: at
            // n = 0.25 the scale is 0.96 by 1.04.
            const float breath = 0.04f * std::sin(2 * kPi * n);
            scale = {1 - breath, 1 + breath, 1};
        }
        body->SetLocalPosition(at);
        body->SetLocalScale(scale);
        body->SetLocalEulerAngles({0, 0, tilt});
        if (stars) {
            stars->SetActive(stunned);
            // Two whole turns per clip, so the spin meets its own start when the clip loops.
            stars->transform().SetLocalEulerAngles({0, 0, -720 * n});
        }
        if (held) {
            held->sprite = holding;
            // A null sprite hides the item, so clips that hold nothing need no case of their own.
            held->gameObject().SetActive(holding != nullptr);
        }
    }
};

}  // namespace

SpritePtr Emoji(const std::string& glyph, float worldSize) {
    auto sprite = std::const_pointer_cast<Sprite>(MakeEmojiSprite("Story " + glyph, glyph));
    sprite->pixelsPerUnit = kEmojiPixels / worldSize;
    return sprite;
}

SpritePtr Standing(const SpritePtr& sprite) {
    // Works on a copy, so the pivot of the sprite passed in stays as it was. The argument must not
    // be null.
    auto standing = std::make_shared<Sprite>(*sprite);
    standing->pivot = {0.5f, 0};
    return standing;
}

SpritePtr Shape(const std::string& name, Sprite::Shape shape, Vec2 worldSize, Color fill, Color outline,
                float cornerRadius) {
    constexpr float kPixelsPerUnit = 100;
    // A fully transparent outline also gets zero width; any visible one is 3 wide.
    return MakeShapeSprite(name, shape, {worldSize.x * kPixelsPerUnit, worldSize.y * kPixelsPerUnit}, fill, outline,
                           outline.a > 0 ? 3.0f : 0.0f, Color::Clear(), cornerRadius);
}

SpriteRenderer& AddPicture(Transform& parent, const std::string& name, const SpritePtr& sprite, Vec3 at, int order) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

void AddBackdrop(Transform& piece, Color sky) {
    constexpr Vec2 kSceneSize{6.1f, 3.4f};
    constexpr float kSceneY = 2.85f;
    AddPicture(piece, "Backdrop", Shape("StoryBackdrop", Sprite::Shape::RoundedRect, kSceneSize, sky, theme::kOutline, 0.08f),
               {0, kSceneY, 0.5f}, kSceneOrder - 2);
    // Narrower than the sky by 0.1, which leaves 0.05 of it showing at either side, and one order
    // higher, so it draws over the sky.
    AddPicture(piece, "Ground", Shape("StoryGround", Sprite::Shape::RoundedRect, {kSceneSize.x - 0.1f, 0.55f}, theme::kStoryGround),
               {0, kGroundY, 0.4f}, kSceneOrder - 1);
}

Transform& Marker(Transform& parent, const char* name, Vec3 at) {
    GameObject& marker = GameObject::Create(name, &parent);
    marker.transform().SetLocalPosition(at);
    return marker.transform();
}

RabbitJumpRig& BuildHero(Transform& parent, Vec3 at) {
    GameObject& root = GameObject::Create("bunny", &parent);
    root.transform().SetLocalPosition(at);
    auto& skeleton = root.AddComponent<SkeletonAnimation>();
    for (const auto& [clip, seconds] : kClips) skeleton.AddClip(clip, seconds);
    for (const skins::Skin& skin : skins::kSkins) skeleton.AddSkin(skin.id);
    skeleton.AddEvent(RabbitJumpRig::kJumpX3, 0.2f, "playWinSound");

    // A separate child, so the pose can rewrite its local transform each frame without undoing
    // where the root was placed.
    GameObject& body = GameObject::Create("Body", &root.transform());
    constexpr float kFaceSize = 0.9f;
    SpriteRenderer& face = AddPicture(body.transform(), "Face", Emoji("🐰", kFaceSize), {0, 0, 0}, kSceneOrder + 2);
    // The outfit over the face; the rig's skin, set from the player's choice, picks it.
    hero_outfit::DressWorld(face.transform(), kFaceSize, kSceneOrder + 3, skeleton.Skin()).FollowSkin(skeleton);
    SpriteRenderer& held = AddPicture(body.transform(), "Held", Emoji("🥕", 0.4f), {-0.35f, -0.1f, 0}, kSceneOrder + 3);
    // Hung on the root and not on the body, so the stars spin by themselves while the stunned body
    // rocks beneath them.
    SpriteRenderer& stars = AddPicture(root.transform(), "Stars", Emoji("💫", 0.45f), {0, 0.55f, 0}, kSceneOrder + 4);
    stars.gameObject().SetActive(false);

    auto& pose = root.AddComponent<RabbitPose>();
    pose.body = &body.transform();
    pose.stars = &stars.gameObject();
    pose.held = &held;
    pose.carrot = Emoji("🥕", 0.4f);
    pose.clock = Emoji("⏰", 0.4f);

    auto& rig = root.AddComponent<RabbitJumpRig>();
    rig.isIdleAnimationStart = true;
    return rig;
}

}  // namespace tt::story_art
