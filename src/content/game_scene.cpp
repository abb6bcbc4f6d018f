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
#include "content/effects.hpp"
#include "content/sound_bank.hpp"
#include "content/tile_art.hpp"
#include "content/ui_building.hpp"
#include "content/ui_root.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/audio/synth.hpp"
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
#include "platform/ui/ui_event.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

using namespace game_scene;

constexpr Color kSkyTop = Color::Rgb(178, 228, 206);
constexpr Color kSkyBottom = Color::Rgb(82, 160, 148);
// The background settles on this tint once the board has arrived.
constexpr Color kSkySettled = Color::Rgb(236, 246, 240);
constexpr Color kWood = Color::Rgb(176, 116, 64);
constexpr Color kWoodShade = Color::Rgb(120, 76, 40);
constexpr Color kWoodOutline = Color::Rgb(98, 60, 30);
constexpr Color kSlot = Color::Rgb(132, 84, 44);
constexpr Color kInk = Color::Rgb(66, 46, 30);
constexpr Color kBar = Color::Rgb(255, 248, 232, 235);
constexpr Color kBarOutline = Color::Rgb(160, 118, 74);
constexpr Color kCoin = Color::Rgb(255, 204, 64);
constexpr Color kCoinRim = Color::Rgb(184, 118, 18);
constexpr Color kDim = Color::Rgb(20, 30, 28, 150);
constexpr Color kCard = Color::Rgb(255, 248, 232);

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

    void OnEnable() override {
        Ref<OnEveryLevel> self(this);
        m_listener = LevelManager::OnEnterGame.AddListener([self] {
            if (self) self->LevelEntered();
        });
    }
    void OnDisable() override { LevelManager::OnEnterGame.RemoveListener(m_listener); }

private:
    UiEvent<>::ListenerId m_listener = 0;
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

// A result card over the dimmed board. It is a Menu-layer screen, so it closes any popup, and the
// dimmed backdrop takes the presses that would otherwise reach the board.
class PlainResultPopup : public BaseUIMenu {
public:
    bool won = false;
    Ref<Text> line;

    void Init(const InitParams& initParams) override {
        (void)initParams;
        if (line) line->text = won ? LevelCaption() + " cleared" : "The tray is full";
        PlayStandardEntrance();
    }
};

void RegisterResultPopup(std::string_view path, std::string_view title, bool won) {
    const std::string name(path.substr(path.find_last_of('/') + 1));
    const std::string heading(title);
    Resources::Register(std::string(path), [name, heading, won](Transform* parent) -> GameObject& {
        GameObject& root = GameObject::Create(name, parent, true);
        RectOf(root).StretchToParent();
        auto& dim = root.AddComponent<Image>();
        dim.color = kDim;
        auto& popup = root.AddComponent<PlainResultPopup>();
        popup.UILayer = eUILayer::Menu;
        popup.won = won;

        RectTransform& panel = UiElement("Panel", root.transform(), {0.5f, 0.55f}, {0, 0}, {860, 440});
        auto& card = panel.gameObject().AddComponent<Image>();
        card.sprite = MakeShapeSprite("ResultCard", Sprite::Shape::RoundedRect, {215, 110}, kCard, kBarOutline, 2,
                                      Color::Rgb(232, 210, 170), 0.16f);
        AddText(UiElement("Title", panel, {0.5f, 0.5f}, {0, 70}, {800, 130}), heading, 92, kInk, true);
        popup.line = &AddText(UiElement("Line", panel, {0.5f, 0.5f}, {0, -70}, {800, 80}), "", 48, kInk, false);
        return root;
    });
}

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
    GameObject& bg = world.CreateObject("BG");
    bg.transform().SetPosition({0, kCameraY, kBackgroundZ});
    auto& renderer = bg.AddComponent<SpriteRenderer>();
    renderer.sprite = VerticalGradient("GameSky", kSkyTop, kSkyBottom, kBackgroundSize);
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
    wood.sprite = MakeShapeSprite("TrayWood", Sprite::Shape::RoundedRect, {980, 178}, kWood, kWoodOutline, 4,
                                  kWoodShade, 0.3f);
    wood.sortingOrder = -10;
    // Slot marks a little smaller than a tray tile (1.29 x 1.45), so a tile hides its mark.
    SpritePtr slot = MakeShapeSprite("TraySlot", Sprite::Shape::RoundedRect, {122, 138}, kSlot, Color::Clear(), 0,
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

struct TopBar {
    GameObject& panel;
    Text& coins;
};

TopBar BuildTopBar(World& world) {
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
    barImage.sprite = MakeShapeSprite("TopBar", Sprite::Shape::RoundedRect, {256, 32}, kBar, kBarOutline, 1,
                                      Color::Clear(), 0.5f);
    barImage.raycastTarget = false;

    auto& level = content.gameObject().AddComponent<LevelLabel>();
    level.label = &AddText(UiElement("LevelText", content, {0.5f, 0.5f}, {0, 0}, {500, 100}), LevelCaption(), 62,
                           kInk, true);

    RectTransform& icon = UiElement("CoinIcon", content, {1, 0.5f}, {-200, 0}, {76, 76});
    auto& coinImage = icon.gameObject().AddComponent<Image>();
    coinImage.sprite = MakeShapeSprite("CoinIcon", Sprite::Shape::Circle, {64, 64}, kCoin, kCoinRim, 5);
    coinImage.raycastTarget = false;
    Text& coins =
        AddText(UiElement("CoinText", content, {1, 0.5f}, {-95, 0}, {120, 90}), "0", 56, kInk, true,
                Text::Alignment::Left);
    return {panelObject, coins};
}

}  // namespace

void RegisterPlainResultPopups() {
    RegisterResultPopup(LevelManager::kUIWinPopup, kWinTitle, true);
    RegisterResultPopup(LevelManager::kUIOutOfSpacePopup, kOutOfSpaceTitle, false);
}

GameScene BuildGameScene(World& world) {
    RegisterEffects();
    RegisterUIRoot();
    RegisterPlainResultPopups();

    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, kCameraY, kCameraZ});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = kSkyBottom;

    BuildSoundController(world);

    GameObject& managerObject = world.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<GameManager>();
    tile_art::FillTilePictures(gm);
    gm.BG = &BuildBackground(world);
    gm.afterBgColor = kSkySettled;

    GameObject& levelBoard = world.CreateObject("LevelBoard");
    levelBoard.transform().SetPosition({0, kLevelBoardY, 0});
    levelBoard.AddComponent<TileDresser>();
    gm.levelBoard = &levelBoard.transform();

    gm.bottomTileHolder = &BuildTray(world);

    // Local positions under the coin holder are world positions: a gold tile flies to its first
    // child's world position as a local target.
    GameObject& coins = world.CreateObject("GoldTileHolder");
    GameObject& target = world.CreateObject("CoinTarget", &coins.transform());
    target.transform().SetPosition(kCoinTarget);
    gm.goldTileHolder = &coins;

    world.CreateObject("AllTileController").AddComponent<AllTileController>();
    auto& levelManager = world.CreateObject("LevelManager").AddComponent<LevelManager>();

    TopBar top = BuildTopBar(world);
    gm.topPanelForNormalLevel = &top.panel;
    auto& collector = coins.AddComponent<GoldCollector>();
    collector.goldCountText = &top.coins;

    // Made after the top bar, so its screens draw over it.
    CanvasManager::instance();

    return {camera, gm, levelManager};
}

}  // namespace tt
