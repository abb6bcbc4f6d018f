#include "content/game_scene.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/gold_collector.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tile_board_control.hpp"
#include "common/skins.hpp"
#include "content/ad_card.hpp"
#include "content/economy.hpp"
#include "content/effects.hpp"
#include "content/banner_follower.hpp"
#include "content/booster_bar.hpp"
#include "content/level_top_bar.hpp"
#include "content/lesson_overlay.hpp"
#include "content/notice_popup.hpp"
#include "content/screens/level_screens.hpp"
#include "content/sound_bank.hpp"
#include "content/story_scenes.hpp"
#include "content/hero_outfit.hpp"
#include "content/theme.hpp"
#include "content/tile_art.hpp"
#include "content/ui_building.hpp"
#include "content/ui_root.hpp"
#include "content/screens/map_screens.hpp"
#include "content/screen_fitting.hpp"
#include "content/screens/treasure_reveal_screen.hpp"
#include "flow/game_config.hpp"
#include "flow/game_controller.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_hooks.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/audio/synth.hpp"
#include "platform/event.hpp"
#include "platform/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "services/ad_manager.hpp"
#include "services/analytics_events.hpp"
#include "services/remote_config_controller.hpp"
#include "story/top_panel_avtar_rig_animation.hpp"
#include "platform/animation/skeleton_animation.hpp"

namespace tt {
namespace {

using namespace game_scene;

// Far behind everything; the sky is drawn 12 x 20 units so it still fills the view at scale 1.1.
constexpr float kBackgroundZ = 20;
constexpr Vec2 kBackgroundSize{12, 20};
constexpr float kTrayArtZ = 1;
constexpr float kCameraZ = -10;
// Where gold tiles fly: the coin icon of the top bar, in world units.
constexpr Vec3 kCoinTarget{3.2f, 8.9f, -1};

// The top bar, in canvas units (1080 wide).
constexpr float kTopBarHeight = 150;

std::string LevelCaption() {
    const auto* lm = LevelManager::Instance.Get();
    return "Level " + std::to_string(lm ? lm->levelNum + 1 : 1);
}

// Calls LevelEntered every time a level has been loaded, while this object is active.
class OnEveryLevel : public Component {
public:
    virtual void LevelEntered() = 0;
    void Awake() override {
        Listen(LevelManager::OnEnterGame, [this] { LevelEntered(); });
    }
};

// Gives a new level's tiles their bodies, before their first frame is drawn.
class TileDresser : public OnEveryLevel {
public:
    void LevelEntered() override { tile_art::DressTiles(transform()); }
};

class LevelLabel : public OnEveryLevel {
public:
    Ref<Text> label;
    void LevelEntered() override {
        if (label) label->text = LevelCaption();
    }
};

// The wooden tray stays under the tray holder, which the level start slides in; it cannot be the
// holder's child, as the holder's children are the tray's tiles in slot order.
class TrayArt : public Component {
public:
    Ref<Transform> holder;
    void LateUpdate() override {
        if (!holder) return;
        const Vec3 p = holder->position();
        transform().SetPosition({p.x, p.y, p.z + kTrayArtZ});
    }
};

SpritePtr VerticalGradient(const char* name, Color top, Color bottom, Vec2 worldSize) {
    constexpr float kPixelsPerUnit = 4;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->art = Sprite::Art::Pixels;
    sprite->pixelsPerUnit = kPixelsPerUnit;
    const int w = static_cast<int>(worldSize.x * kPixelsPerUnit), h = static_cast<int>(worldSize.y * kPixelsPerUnit);
    sprite->size = {static_cast<float>(w), static_cast<float>(h)};
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    for (int y = 0; y < h; ++y) {
        const Color c = Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(h - 1));
        const std::uint32_t pixel = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
        for (int x = 0; x < w; ++x) sprite->pixels.push_back(pixel);
    }
    return sprite;
}

SpriteRenderer& BuildBackground(World& world) {
    // The frame grows the sky when the view is wider or taller than 9:16; the sky's own scale is
    // the level start's zoom.
    GameObject& frame = world.CreateObject("BGFrame");
    frame.transform().SetPosition({0, kCameraY, kBackgroundZ});
    frame.AddComponent<CoverCameraView>().size = kBackgroundSize;
    GameObject& bg = world.CreateObject("BG", &frame.transform());
    auto& renderer = bg.AddComponent<SpriteRenderer>();
    renderer.sprite = VerticalGradient("GameSky", theme::kSkyTop, theme::kSkyBottom, kBackgroundSize);
    renderer.sortingOrder = -100;
    return renderer;
}

GameObject& BuildTray(World& world) {
    GameObject& holder = world.CreateObject("BottomTileHolder");
    holder.transform().SetPosition({0, LevelManager::kTrayY, 0});
    holder.AddComponent<MatchObject>();

    GameObject& art = world.CreateObject("TrayArt");
    art.transform().SetPosition(holder.transform().position() + Vec3{0, 0, kTrayArtZ});
    art.AddComponent<TrayArt>().holder = &holder.transform();
    auto& wood = art.AddComponent<SpriteRenderer>();
    wood.sprite = MakeShapeSprite("TrayWood", Sprite::Shape::RoundedRect, {980, 178}, theme::kWood, theme::kWoodOutline, 4,
                                  theme::kWoodShade, 0.3f);
    wood.sortingOrder = -10;
    // Slot marks a little smaller than a tray tile (1.29 x 1.45), so a tile hides its mark.
    SpritePtr slot = MakeShapeSprite("TraySlot", Sprite::Shape::RoundedRect, {122, 138}, theme::kSlot, Color::Clear(), 0,
                                     Color::Clear(), 0.2f);
    for (int i = 0; i < 7; ++i) {
        GameObject& mark = world.CreateObject("Slot " + std::to_string(i + 1), &art.transform());
        const Vec3 at = Tile::TraySlot(i);
        mark.transform().SetLocalPosition({at.x, at.y + 0.06f, -0.1f});
        auto& renderer = mark.AddComponent<SpriteRenderer>();
        renderer.sprite = slot;
        renderer.sortingOrder = -10;
    }
    return holder;
}

// The hero's face shows the avatar's mood: the clip its skeleton view plays.
class AvatarFace : public Component {
public:
    void Awake() override {
        auto& skeleton = gameObject().AddComponent<SkeletonAnimation>();
        for (const char* clip : {kIdle, kFrightened, kSmile}) skeleton.AddClip(clip, 1.5f);
        gameObject().AddComponent<TopPanelAvtarRigAnimation>();
        m_skeleton = &skeleton;
        m_image = GetComponent<Image>();
    }
    void LateUpdate() override {
        if (!m_skeleton || !m_image) return;
        const std::string& clip = m_skeleton->CurrentClipName();
        const char* glyph = clip == kFrightened ? "🙀" : clip == kSmile ? "😸" : "🐰";
        if (m_glyph != glyph) {
            m_glyph = glyph;
            m_image->sprite = MakeEmojiSprite(std::string("Avatar ") + glyph, glyph);
        }
        // A gentle bob while idle.
        const float t = m_skeleton->ClipTime();
        transform().SetLocalScale(Vec3::One() * (1 + 0.04f * std::sin(t * 4.2f)));
    }

private:
    static constexpr const char* kIdle = "1_Idle_continuous_animation";
    static constexpr const char* kFrightened = "2_frightened_nervous2";
    static constexpr const char* kSmile = "3_Big_smile_with_thumbs_up";
    Ref<SkeletonAnimation> m_skeleton;
    Ref<Image> m_image;
    std::string m_glyph;
};

GameObject& BuildTopBar(World& world, GameManager& gm) {
    GameObject& canvasObject = world.CreateObject("Canvas", nullptr, true);
    canvasObject.AddComponent<Canvas>();

    GameObject& panelObject = GameObject::Create("TopPanelForNormalLevel", &canvasObject.transform(), true);
    RectTransform& panel = RectOf(panelObject);
    panel.anchorMin = {0, 1};
    panel.anchorMax = {1, 1};
    panel.pivot = {0.5f, 1};
    panel.sizeDelta = {0, kTopBarHeight};

    RectTransform& content = RectOf(GameObject::Create("Content", &panel, true));
    content.StretchToParent();
    RectTransform& bar = RectOf(GameObject::Create("Bar", &content, true));
    bar.StretchToParent();
    bar.sizeDelta = {-36, -28};
    auto& barImage = bar.gameObject().AddComponent<Image>();
    barImage.sprite = MakeShapeSprite("TopBar", Sprite::Shape::RoundedRect, {256, 32}, theme::kBar, theme::kOutline, 1,
                                      Color::Clear(), 0.5f);
    barImage.raycastTarget = false;
    KeepPillShape(barImage, theme::kBar, theme::kOutline);

    // The hero at the bar's left end, at content / child 1 / child 0 where the level reaches it.
    RectTransform& holder = UiElement("AvatarHolder", content, {0, 0.5f}, {110, 0}, {120, 120});
    RectTransform& avatar = UiElement("Avatar", holder, {0.5f, 0.5f}, {0, 0}, {120, 120});
    avatar.gameObject().AddComponent<Image>().raycastTarget = false;
    avatar.gameObject().AddComponent<AvatarFace>();
    hero_outfit::DressUi(avatar, 120, skins::kStartingSkin.id).FollowSelection();
    gm.avatar = avatar.gameObject().GetComponent<LevelAvatar>();

    auto& level = content.gameObject().AddComponent<LevelLabel>();
    // Between the hero and the player's coins.
    level.label = &AddText(UiElement("LevelText", content, {0, 0.5f}, {380, 0}, {360, 100}), LevelCaption(), 62,
                           theme::kInk, true);
    return panelObject;
}

}  // namespace

BoardScene BuildBoardScene(World& world) {
    GameObject& managerObject = world.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<GameManager>();
    tile_art::FillTilePictures(gm);

    GameObject& levelBoard = world.CreateObject("LevelBoard");
    levelBoard.transform().SetPosition({0, kLevelBoardY, 0});
    gm.levelBoard = &levelBoard.transform();

    gm.bottomTileHolder = &BuildTray(world);

    // Local positions under the coin holder are world positions: a gold tile flies to its first
    // child's world position as a local target.
    GameObject& coins = world.CreateObject("GoldTileHolder");
    GameObject& target = world.CreateObject("CoinTarget", &coins.transform());
    target.transform().SetPosition(kCoinTarget);
    gm.goldTileHolder = &coins;

    GameObject& boardController = world.CreateObject("AllTileController");
    auto& controller = boardController.AddComponent<AllTileController>();
    boardController.AddComponent<TileBoardControl>();
    auto& levelManager = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    return {gm, levelBoard.transform(), *gm.bottomTileHolder->GetComponent<MatchObject>(), target.transform(),
            controller, levelManager};
}

GameScene BuildGameScene(World& world, std::shared_ptr<IAnalytics> analytics, const GameServices& services) {
    RegisterEffects();
    RegisterUIRoot();
    RegisterLevelScreens();
    RegisterNoticePopup();
    RegisterLessonOverlay();
    RegisterMapScreens();

    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, kCameraY, kCameraZ});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = theme::kSkyBottom;
    // The board and the tray rise with the booster bar while an advert banner is shown.
    cameraObject.AddComponent<BannerFollower>();

    // The record first: every screen after it reads it when made.
    world.CreateObject("GameData").AddComponent<GameData>();
    BuildSoundController(world);
    // The remote values before the ads, the ads before analytics.
    world.CreateObject("RemoteConfigController").AddComponent<RemoteConfigController>().SetService(services.remoteConfig);
    auto& ads = world.CreateObject("AdManager").AddComponent<AdManager>();
    ads.Configure(services.ads, services.ads.HasAdUnits() ? MakeLocalAdProvider(ads, services.ads.local) : nullptr);
    auto& events = world.CreateObject("AnalyticsEvents").AddComponent<AnalyticsEvents>();
    events.SetService(std::move(analytics));

    GameObject& controllers = world.CreateObject("GameController");
    controllers.AddComponent<GameController>();
    controllers.AddComponent<GameReferences>();
    controllers.AddComponent<GameConfig>();

    BoardScene board = BuildBoardScene(world);
    GameManager& gm = board.gameManager;
    gm.BG = &BuildBackground(world);
    gm.afterBgColor = theme::kSkySettled;
    for (const auto& sky : theme::kChapterSkies)
        gm.chapterBG_before.push_back(VerticalGradient("ChapterSky", sky[0], sky[1], kBackgroundSize));
    gm.BG->sprite = gm.chapterBG_before.front();
    board.levelBoard.gameObject().AddComponent<TileDresser>();
    board.levelBoard.gameObject().AddComponent<BoardFitsTheRoom>();
    LevelManager& levelManager = board.levelManager;
    levelManager.TreasureReaveal = std::string(kTreasureRevealPath);
    GameObject& coins = *gm.goldTileHolder;
    // It marks the top bar's coin, which the banner does not move.
    board.coinTarget.gameObject().AddComponent<BannerFollower>();

    GameObject& top = BuildTopBar(world, gm);
    gm.topPanelForNormalLevel = &top;
    BuildStoryContent(gm, *top.transform().parent());
    auto& collector = coins.AddComponent<GoldCollector>();
    collector.goldCountText = &AddLevelTopBarControls(top);
    BuildBoosterBar(world, gm);
    BuildScreenHelpers(world);
    BuildEconomy(world);

    // Made after the top bar, so its screens draw over it.
    CanvasManager::instance();
    // Every canvas is made: fit them all to the device's shape.
    FitCanvasesToDevice(world, camera);

    return {camera, gm, levelManager};
}

}  // namespace tt
