#include "content/story_scenes.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/level_top_bar.hpp"
#include "content/story_art.hpp"
#include "content/story_weapons.hpp"
#include "content/story_stage_scenes.hpp"
#include "content/story_villain_scenes.hpp"
#include "content/story_win_scenes.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "story/character_animation_from_script.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/beat_the_thieves.hpp"
#include "story/minigames/destroy_catapult.hpp"
#include "story/animation_from_sprites.hpp"
#include "story/special_level_info.hpp"
#include "story/weapon_carrot.hpp"

namespace tt {
namespace {

using story_art::AddBackdrop;
using story_art::AddPicture;
using story_art::kHeroAt;
using story_art::Marker;
using story_art::Emoji;
using story_art::kSceneOrder;
using story_art::Shape;

void RegisterEffects() {
    Resources::Register(story_paths::kCarrotTrail, [](Transform* parent) -> GameObject& {
        GameObject& trail = GameObject::Create("CarrotTrail", parent);
        AddPicture(trail.transform(), "Glow", Shape("CarrotGlow", Sprite::Shape::Circle, {0.28f, 0.28f}, theme::kCarrotGlow),
                   {0, 0, 0}, kSceneOrder + 8);
        AddPicture(trail.transform(), "Sparkle", Emoji("✨", 0.3f), {0, 0, -0.01f}, kSceneOrder + 9);
        return trail;
    });
    Resources::Register(story_paths::kCarrotImpact, [](Transform* parent) -> GameObject& {
        GameObject& impact = GameObject::Create("CarrotImpact", parent);
        AddPicture(impact.transform(), "Burst", Emoji("💥", 0.7f), {0, 0, 0}, kSceneOrder + 9);
        return impact;
    });
    Resources::Register(story_paths::kWeaponCarrot, [](Transform* parent) -> GameObject& {
        GameObject& carrot = GameObject::Create("WeaponCarrot", parent);
        auto& renderer = carrot.AddComponent<SpriteRenderer>();
        renderer.sprite = Emoji("🥕", 0.9f);
        renderer.sortingOrder = kSceneOrder + 10;
        // A thrown carrot tumbles.
        DORotate(carrot.transform(), {0, 0, 360}, 0.5f, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear);
        auto& weapon = carrot.AddComponent<WeaponCarrot>();
        weapon.particleTrail = Resources::Load(story_paths::kCarrotTrail);
        weapon.explosionEffect = Resources::Load(story_paths::kCarrotImpact);
        return carrot;
    });
}

// ---- The catapult ------------------------------------------------------------------------------

constexpr Vec3 kCatapultAt{1.9f, 2.2f, 0};
constexpr float kThrowSeconds = 3.2f;
constexpr float kFireAt = 1.0f;

// Swings the arm with the catapult's throw: wound back, a fast fling at the throw, back again.
class CatapultArmPose : public Component {
public:
    Ref<Animator> animator;
    Ref<Transform> arm;
    void LateUpdate() override {
        if (!animator || !arm || !animator->enabled()) return;
        const float t = animator->StateTime() - std::floor(animator->StateTime() / kThrowSeconds) * kThrowSeconds;
        float angle = -25;
        if (t < kFireAt)
            angle = -25 - 15 * t / kFireAt;
        else if (t < kFireAt + 0.15f)
            angle = -40 + 110 * (t - kFireAt) / 0.15f;
        else
            angle = 70 - 95 * std::min(1.0f, (t - kFireAt - 0.15f) / 1.2f);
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
    const float armLength = stage == 2 ? 0.6f : 1.0f;
    AddPicture(arm.transform(), "Beam", Shape("Beam", Sprite::Shape::RoundedRect, {armLength, 0.1f}, wood, dark),
               {-armLength / 2, 0, 0}, kSceneOrder + 1);
    if (stage == 0)
        AddPicture(arm.transform(), "Bucket", Shape("Bucket", Sprite::Shape::Circle, {0.26f, 0.26f}, dark), {-armLength, 0.05f, 0},
                   kSceneOrder + 1);

    auto& animator = root.AddComponent<Animator>();
    animator.AddState({"Throw", kThrowSeconds, true, ""});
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
    for (int stage = 0; stage <= DestroyCatapult::kStagesToWin; ++stage) {
        GameObject& object = BuildCatapultStage(t, stage, game.fireballObj, shield.transform());
        object.SetActive(stage == 0);
        game.catapultObjects.emplace_back(object);
    }
    game.carrotAim.moveTo = &game.catapultObjects[0]->transform();
    game.carrotAim.endPoint = &Marker(t, "TargetPosition", {kCatapultAt.x, kCatapultAt.y + 0.1f, -0.2f});
    return piece;
}

// ---- The thieves -------------------------------------------------------------------------------

constexpr Vec3 kThiefSpots[] = {{-0.3f, 2.05f, 0}, {0.8f, 2.6f, 0.05f}, {1.8f, 2.05f, 0}};
constexpr Vec3 kBossAt{2.6f, 3.4f, 0.1f};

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
    story_weapons::AddTigerTemper(boss, game);
    story_weapons::AddRockFall(t, game, hero);
    return piece;
}

// ---- The special top panel ---------------------------------------------------------------------

constexpr float kPanelHeight = 150;

HealthBarCut& BuildHeroBar(RectTransform& content) {
    RectTransform& holder = UiElement("HeroHealth", content, {1, 0.5f}, {-250, 0}, {420, 64});
    RectTransform& track = UiElement("Track", holder, {0.5f, 0.5f}, {30, 0}, {340, 44});
    auto& trackImage = track.gameObject().AddComponent<Image>();
    trackImage.color = theme::kTrack;
    auto& cut = UiElement("Cut", track, {0.5f, 0.5f}, {0, 0}, {340, 44}).gameObject().AddComponent<Image>();
    cut.color = Color::White();
    cut.fillMethod = Image::FillMethod::Horizontal;
    auto& fill = UiElement("Fill", track, {0.5f, 0.5f}, {0, 0}, {340, 44}).gameObject().AddComponent<Image>();
    fill.fillMethod = Image::FillMethod::Horizontal;
    auto& icon = UiElement("Icon", holder, {0, 0.5f}, {20, 0}, {64, 64}).gameObject().AddComponent<Image>();
    icon.sprite = MakeEmojiSprite("HeroIcon", "🐰");
    for (Image* image : {&trackImage, &cut, &fill, &icon}) image->raycastTarget = false;

    auto& bar = holder.gameObject().AddComponent<HealthBarCut>();
    bar.barImage = &fill;
    bar.damagedBarImage = &cut;
    bar.green = theme::kHealthGreen;
    bar.yellow = theme::kHealthYellow;
    bar.red = theme::kHealthRed;
    story_weapons::AddBarChips(bar, track);
    holder.gameObject().SetActive(false);
    return bar;
}

// The intro card at content / child 0; its own first child is the content that shrinks away and
// rests flipped (1, -1, 1), so what it holds is flipped once more to stand upright.
void BuildIntroCard(RectTransform& content) {
    RectTransform& card = UiElement("IntroCard", content, {0.5f, 0}, {0, -560}, {920, 620});
    RectTransform& inner = UiElement("Inner", card, {0.5f, 0.5f}, {0, 0}, {920, 620});
    inner.SetLocalScale({1, -1, 1});
    RectTransform& upright = UiElement("Upright", inner, {0.5f, 0.5f}, {0, 0}, {920, 620});
    upright.SetLocalScale({1, -1, 1});
    auto& face = upright.gameObject().AddComponent<Image>();
    face.sprite = MakeShapeSprite("IntroCard", Sprite::Shape::RoundedRect, {460, 310}, theme::kCard, theme::kOutline, 3,
                                  theme::kCardShade, theme::kCardRadius);
    auto& heroImage = UiElement("Hero", upright, {0.5f, 1}, {0, -90}, {140, 140}).gameObject().AddComponent<Image>();
    heroImage.sprite = MakeEmojiSprite("IntroHero", "🐰");
    heroImage.raycastTarget = false;
    Text& text = AddText(UiElement("Description", upright, {0.5f, 0.5f}, {0, 10}, {820, 260}), "", theme::kBodySize,
                         theme::kInk, false);
    auto& info = card.gameObject().AddComponent<SpecialLevelInfo>();
    info.description_text = &text;
    Button& skip = AddButton(UiElement("Skip", upright, {0.5f, 0}, {0, 110}, theme::kButtonSize), "Skip");
    Ref<SpecialLevelInfo> infoRef(info);
    skip.onClick.AddListener([infoRef] {
        if (infoRef) infoRef->SkipIntro();
    });
    card.gameObject().SetActive(false);
}

GameObject& BuildSpecialTopPanel(Transform& canvas) {
    GameObject& panelObject = GameObject::Create("TopPanelForSpecialLevel", &canvas, true);
    RectTransform& panel = RectOf(panelObject);
    panel.anchorMin = {0, 1};
    panel.anchorMax = {1, 1};
    panel.pivot = {0.5f, 1};
    panel.sizeDelta = {0, kPanelHeight};
    RectTransform& content = RectOf(GameObject::Create("Content", &panel, true));
    content.StretchToParent();
    BuildIntroCard(content);
    RectTransform& bar = RectOf(GameObject::Create("Bar", &content, true));
    bar.StretchToParent();
    bar.sizeDelta = {-36, -28};
    auto& barImage = bar.gameObject().AddComponent<Image>();
    barImage.sprite = MakeShapeSprite("StoryTopBar", Sprite::Shape::RoundedRect, {256, 32}, theme::kBar, theme::kOutline, 1,
                                      Color::Clear(), 0.5f);
    barImage.raycastTarget = false;
    AddText(UiElement("StoryTitle", content, {0, 0.5f}, {250, 0}, {300, 100}), "Story", theme::kHeadingSize, theme::kInk, true);
    AddPauseButton(content, {0, 0.5f}, {86, 0});
    BuildHeroBar(content);
    panelObject.SetActive(false);
    return panelObject;
}

// The story levels shipped, with what their start popup shows.
struct StoryLevel {
    int number;
    const char* objective;
    const char* introduction;
};
constexpr StoryLevel kStoryLevels[] = {
    {3, "Break the catapult", "The tiger has built a catapult! Match carrots to fire them at it before its fireballs wear you down."},
    {41, "Beat the thieves", "The tiger's foxes stole the carrots. Match carrots to knock them out one by one - mind the tomatoes!"},
    {42, "Free your friend", "Your friend is locked in the tiger's cage! Match carrots to crack the bars."},
    {43, "Clear the path", "Bear traps lie on the way home. Match carrots to spring them, one at a time."},
    {44, "Crumble the statue", "The tiger carved his face in stone to scare the meadow. Match carrots to bring it down."},
    {45, "Steal the map", "The treasure map is in the tiger's house. Match carrots to knock the house down and grab it."},
    {46, "Save the crystal", "The tiger's cactus is after the meadow's crystal. Match carrots to wither it before it breaks the crystal."},
    {47, "Catch the tiger's plane", "The tiger is flying off with the carrots! Match carrots to bring his plane down before he gets away."},
    {48, "Save the monkey", "Snakes keep you from the little monkey in the tree. Match carrots to drive them off - enemy tiles call more!"},
    {49, "Break through the wall", "The tiger hides behind a brick wall. Match carrots to knock it down brick by brick, then chase him off!"},
    {50, "Find the map", "The tiger sits on the lost treasure map. Match carrots to chase him away so you can pick it up."},
    {51, "Shake off the tiger", "The tiger's plane is on your tail! Match carrots to bring him down, then crash-land yours in the meadow."},
};

}  // namespace

void BuildStoryContent(GameManager& gm, Transform& canvas) {
    RegisterEffects();
    story_weapons::Register(gm);
    Resources::Register(story_paths::kDestroyCatapult, BuildDestroyCatapult);
    Resources::Register(story_paths::kBeatTheThieves, BuildBeatTheThieves);
    RegisterStageScenes();
    RegisterVillainScenes();
    RegisterWinScenes();
    gm.weapon_carrot = story_paths::kWeaponCarrot;
    gm.enemy_object = kEnemyObject;
    for (const StoryLevel& level : kStoryLevels) {
        gm.specialLevelNumbers.push_back(level.number);
        gm.specialLevelObjectives.emplace_back(level.objective);
        gm.specialLevelIntroduction.emplace_back(level.introduction);
        gm.specialLevelUsingTile.push_back(TileType::normal);
        gm.beforeImg.push_back(Emoji("🐯", 1));
        gm.afterImg.push_back(Emoji("🐰", 1));
    }
    gm.topPanelForSpecialLevel = &BuildSpecialTopPanel(canvas);
}

}  // namespace tt
