/*
 * Puts the story levels' shared content in place: effect and weapon prefabs, the level lists held
 * by the game manager, and the top panel used in special levels. BuildStoryContent is the way in;
 * it registers the effects, copies the story table row by row into the manager's parallel lists,
 * and builds the panel last. The panel, its intro card and the hero's health bar all start
 * inactive, so nothing of them shows until they are activated.
 */
#include "content/story_scenes.hpp"

#include <string>
#include <vector>

#include "content/hero_outfit.hpp"
#include "content/level_top_bar.hpp"
#include "content/story_art.hpp"
#include "content/story_desert_scenes.hpp"
#include "content/story_games.hpp"
#include "content/story_weapons.hpp"
#include "content/story_villain_scenes.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "story/health_bar.hpp"
#include "story/special_level_info.hpp"
#include "story/weapon_carrot.hpp"

namespace tt {
namespace {

using story_art::AddPicture;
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
        // Both loads run when a carrot is built and not when its path is registered, so they name
        // paths and do not depend on the order of the registrations here.
        weapon.particleTrail = Resources::Load(story_paths::kCarrotTrail);
        weapon.explosionEffect = Resources::Load(story_paths::kCarrotImpact);
        return carrot;
    });
}

// ---- The special top panel ---------------------------------------------------------------------

constexpr float kPanelHeight = 150;

HealthBarCut& BuildHeroBar(RectTransform& content) {
    RectTransform& holder = UiElement("HeroHealth", content, {1, 0.5f}, {-250, 0}, {420, 64});
    RectTransform& track = UiElement("Track", holder, {0.5f, 0.5f}, {30, 0}, {340, 44});
    auto& trackImage = track.gameObject().AddComponent<Image>();
    trackImage.color = theme::kTrack;
    // Cut and Fill have the same size and place, with Fill made later so that it lies on top. The
    // white cut shows only where the fill is shorter, which is how lost health becomes visible.
    auto& cut = UiElement("Cut", track, {0.5f, 0.5f}, {0, 0}, {340, 44}).gameObject().AddComponent<Image>();
    cut.color = Color::White();
    cut.fillMethod = Image::FillMethod::Horizontal;
    auto& fill = UiElement("Fill", track, {0.5f, 0.5f}, {0, 0}, {340, 44}).gameObject().AddComponent<Image>();
    fill.fillMethod = Image::FillMethod::Horizontal;
    auto& icon = UiElement("Icon", holder, {0, 0.5f}, {20, 0}, {64, 64}).gameObject().AddComponent<Image>();
    icon.sprite = MakeEmojiSprite("HeroIcon", "🐰");
    // None of these pictures takes touches, so the bar does not block what lies under it.
    for (Image* image : {&trackImage, &cut, &fill, &icon}) image->raycastTarget = false;
    // The size matches the icon's 64 units; change both together. The intro card does the same
    // with 140.
    hero_outfit::DressUi(RectOf(icon.gameObject()), 64, "").FollowSelection();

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
    // The two flips cancel out: -1 times -1 gives 1 for what hangs under Upright. Anything added
    // directly to Inner would stand on its head.
    inner.SetLocalScale({1, -1, 1});
    RectTransform& upright = UiElement("Upright", inner, {0.5f, 0.5f}, {0, 0}, {920, 620});
    upright.SetLocalScale({1, -1, 1});
    auto& face = upright.gameObject().AddComponent<Image>();
    // The shape is 460 by 310, half of the card's 920 by 620, so it is enlarged evenly in both
    // directions.
    face.sprite = MakeShapeSprite("IntroCard", Sprite::Shape::RoundedRect, {460, 310}, theme::kCard, theme::kOutline, 3,
                                  theme::kCardShade, theme::kCardRadius);
    auto& heroImage = UiElement("Hero", upright, {0.5f, 1}, {0, -90}, {140, 140}).gameObject().AddComponent<Image>();
    heroImage.sprite = MakeEmojiSprite("IntroHero", "🐰");
    heroImage.raycastTarget = false;
    hero_outfit::DressUi(RectOf(heroImage.gameObject()), 140, "").FollowSelection();
    Text& text = AddText(UiElement("Description", upright, {0.5f, 0.5f}, {0, 10}, {820, 260}), "", theme::kBodySize,
                         theme::kInk, false);
    auto& info = card.gameObject().AddComponent<SpecialLevelInfo>();
    info.description_text = &text;
    Button& skip = AddButton(UiElement("Skip", upright, {0.5f, 0}, {0, 110}, theme::kButtonSize), "Skip");
    // The handler keeps a Ref and tests it, so a press after the card is gone does nothing.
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
    // With the anchors at both top corners, a width of 0 means the canvas's full width; the height
    // is the fixed 150.
    panel.sizeDelta = {0, kPanelHeight};
    RectTransform& content = RectOf(GameObject::Create("Content", &panel, true));
    content.StretchToParent();
    // Called before anything else is put into the content, because the card has to be child 0.
    BuildIntroCard(content);
    RectTransform& bar = RectOf(GameObject::Create("Bar", &content, true));
    bar.StretchToParent();
    // On a stretched rect this is an inset: 18 units at the left and right, 14 at the top and
    // bottom, which leaves a bar 122 high in the 150 panel.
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

}  // namespace

// Meant to run once per manager: the lists are only appended to, so a second call would enter the
// levels twice.
void BuildStoryContent(GameManager& gm, Transform& canvas) {
    RegisterEffects();
    story_weapons::Register(gm);
    RegisterVillainEffects();
    RegisterDesertEffects();
    gm.weapon_carrot = story_paths::kWeaponCarrot;
    gm.enemy_object = kEnemyObject;
    for (const StoryGameRow& game : StoryGames()) {
        Resources::Register(ScenePath(game), game.buildScene);
        // Each row adds exactly one entry to each of these six lists, so one index means the same
        // level in all of them. A row that skipped a list would shift the later levels against
        // each other.
        gm.specialLevelNumbers.push_back(game.level);
        gm.specialLevelObjectives.emplace_back(game.objective);
        gm.specialLevelIntroduction.emplace_back(game.introduction);
        gm.specialLevelUsingTile.push_back(game.usingTile);
        gm.beforeImg.push_back(Emoji(game.before, 1));
        gm.afterImg.push_back(Emoji(game.after, 1));
    }
    gm.topPanelForSpecialLevel = &BuildSpecialTopPanel(canvas);
}

}  // namespace tt
