// The Profile tab: the special tiles met on the trail, each drawn as the board draws it and kept
// behind a padlock until its lesson, the levels passed, and a carousel of the chapters' treasures.
#include "content/screens/profile_screen.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "board/tile_geometry.hpp"
#include "common/chapters.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/tile_art.hpp"
#include "content/ui_building.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "progression/fitting/update_canvas_safe_size.hpp"
#include "progression/gallery/gredient_effect.hpp"
#include "progression/gallery/tile_info_popup.hpp"
#include "progression/gallery/tile_lock_unlock.hpp"
#include "progression/gallery/tile_picture.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

constexpr float kCardWidth = theme::CardWidth(theme::CardSize::Full);
constexpr float kCardPad = 28;
constexpr float kHeaderHeight = 70;
constexpr float kCardGap = 20;
// The gallery: three tiles a row, each with its name under it.
constexpr int kTilesPerRow = 3;
constexpr float kTilePitch = 300;
constexpr float kTileWidth = 156;
constexpr Vec2 kCellSize{280, 240};
// The met tile's glow reaches this far past the tile; the glow and the name under it fill the cell.
constexpr float kGlow = 12;
constexpr float kNameHeight = 40;
constexpr float kTileHeightShare = TileGeometry::kTileHeight / TileGeometry::kTileWidth;
constexpr float kTileLift = kNameHeight / 2;
static_assert(kTileWidth * kTileHeightShare + 2 * kGlow + kNameHeight <= kCellSize.y, "a tile's glow and name fit its cell");
// Pictures stand a little larger in the information popup.
constexpr float kPopupTileWidth = 230;
constexpr Vec2 kBarSize{kCardWidth - 2 * 60, 44};
// The treasure carousel: one page in view between the two arrows.
constexpr Vec2 kPageSize{620, 270};
// Under a page's picture, its name.
constexpr float kNameRow = 70;
constexpr float kArrowSide = 120;

// The pictures the board dresses its tiles with: the bodies from the tile art, the faces from the
// game manager's lists, as a tile picks its own.
struct Bodies {
    SpritePtr whole, half;
};

const Bodies& TileBodies() {
    static const Bodies bodies = [] {
        Bodies b;
        for (const SpritePtr& picture : tile_art::AllPictures()) {
            if (picture->name == "TileBody") b.whole = picture;
            if (picture->name == "TileBodyHalf") b.half = picture;
        }
        if (!b.whole || !b.half) Log::Error("the tile art has no tile body picture: the gallery's tiles have no body");
        return b;
    }();
    return bodies;
}

TileLook LookOf(const gallery::GalleryTile& tile, const GameManager* manager) {
    if (!manager) return {TileBodies().whole, nullptr, nullptr};
    const GameManager& gm = *manager;
    const SpritePtr firstFace = gm.tileSprites.empty() ? nullptr : gm.tileSprites.front();
    TileLook look{TileBodies().whole, firstFace, nullptr};
    switch (tile.kind) {
        case TileType::normal:
            if (tile.weapon == WeaponType::carrot) look.face = gm.attackTileSprite;
            break;
        case TileType::bubble: look.overlay = gm.bubbleTile; break;
        case TileType::half:
            look.body = TileBodies().half;
            look.face = gm.halfTileSprites.empty() ? nullptr : gm.halfTileSprites.front();
            break;
        case TileType::frozen:
        case TileType::gold: break;
        default: look.face = gm.KindFace(tile.kind); break;
    }
    return look;
}

Image& Shape(const char* name, Transform& parent, Vec2 size, Color fill, Color outline = Color::Clear(),
             Color shade = Color::Clear(), float radius = theme::kCardRadius) {
    RectTransform& rect = UiElement(name, parent, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite(name, Sprite::Shape::RoundedRect, size * 0.25f, fill, outline, outline.a > 0 ? 2 : 0,
                                   shade, radius);
    image.raycastTarget = false;
    return image;
}

// A tile's images under `parent`, `width` wide, its body first and the pictures on it after.
TilePicture& AddTilePicture(Transform& parent, float width) {
    RectTransform& rect = UiElement("Tile", parent, {width, width});
    auto& picture = rect.gameObject().AddComponent<TilePicture>();
    picture.body = &rect.gameObject().AddComponent<Image>();
    picture.body->raycastTarget = false;
    for (Ref<Image>* layer : {&picture.face, &picture.overlay}) {
        RectTransform& part = UiElement(layer == &picture.face ? "Face" : "Overlay", rect, {width, width});
        *layer = &part.gameObject().AddComponent<Image>();
        (*layer)->raycastTarget = false;
    }
    return picture;
}

// A card of the tab, `height` tall: its heading at the top left and the count at the top right.
RectTransform& AddSection(const char* name, Transform& parent, float height, const char* heading, Ref<Text>& count) {
    RectTransform& card = RectOf(Shape(name, parent, {kCardWidth, height}, theme::kCard, theme::kOutline, theme::kCardShade)
                                     .gameObject());
    const float y = height / 2 - kCardPad - kHeaderHeight / 2;
    const float lineWidth = kCardWidth / 2 - kCardPad;
    RectTransform& title = RectOf(Label("Heading", card, heading, TextRole::Body, {lineWidth, kHeaderHeight}, theme::kInk,
                                        true, Text::Alignment::Left)
                                      .gameObject());
    title.anchoredPosition = {-lineWidth / 2, y};
    count = &Label("Count", card, "", TextRole::Heading, {lineWidth, kHeaderHeight}, theme::kRibbon, true,
                   Text::Alignment::Right);
    RectOf(count->gameObject()).anchoredPosition = {lineWidth / 2, y};
    return card;
}

// The nine tiles, three a row, each a button with its padlock.
RectTransform& BuildGallery(Transform& parent, TileLockUnlock& gallery, const GameManager* gm) {
    const int rows = (gallery::kTileCount + kTilesPerRow - 1) / kTilesPerRow;
    const float gridHeight = static_cast<float>(rows) * kCellSize.y;
    const float height = 2 * kCardPad + kHeaderHeight + gridHeight;
    RectTransform& card = AddSection("Gallery", parent, height, "Tiles met", gallery.tileUnlockCount);
    const float gridTop = height / 2 - kCardPad - kHeaderHeight;
    const Gradient glow{{{0, theme::kFill}, {1, theme::kChosen}}};
    for (int tileNo = 0; tileNo < gallery::kTileCount; ++tileNo) {
        const gallery::GalleryTile& tile = gallery::kTiles[static_cast<std::size_t>(tileNo)];
        const std::string name(tile.title.substr(0, tile.title.find(' ')));
        const int column = tileNo % kTilesPerRow, row = tileNo / kTilesPerRow;
        RectTransform& cell = UiElement(name.c_str(), card, {0.5f, 0.5f},
                                        {(static_cast<float>(column) - 1) * kTilePitch,
                                         gridTop - (static_cast<float>(row) + 0.5f) * kCellSize.y},
                                        kCellSize);
        // The cell takes the press: a clear face over its whole room.
        cell.gameObject().AddComponent<Image>().color = Color::Clear();
        TileLockUnlock::GalleryTileView& view = gallery.tiles[static_cast<std::size_t>(tileNo)];
        view.button = &cell.gameObject().AddComponent<Button>();

        const Vec2 glowSize{kTileWidth + 2 * kGlow, kTileWidth * kTileHeightShare + 2 * kGlow};
        Image& background = Shape("UnlockBG", cell, glowSize, Color::White());
        RectOf(background.gameObject()).anchoredPosition = {0, kTileLift};
        background.gameObject().AddComponent<GredientEffect>().myGre = glow;
        view.TileUnLockBG = &background.gameObject();

        TilePicture& picture = AddTilePicture(cell, kTileWidth);
        view.TileSprite = LookOf(tile, gm);
        picture.Show(view.TileSprite);
        RectOf(picture.gameObject()).anchoredPosition = {0, kTileLift};

        RectTransform& lock = RectOf(GameObject::Create("Lock", &cell, true));
        lock.StretchToParent();
        Image& veil = Shape("Veil", lock, RectOf(picture.gameObject()).sizeDelta, theme::kDim);
        RectOf(veil.gameObject()).anchoredPosition = {0, kTileLift};
        AddIcon("Padlock", lock, {0.5f, 0.5f}, {kTileWidth / 2 - 14, kTileLift - kTileWidth * kTileHeightShare / 2 + 40}, 76,
                "🔒")
            .raycastTarget = false;
        view.TileLock = &lock.gameObject();

        RectTransform& label = RectOf(Label("Name", cell, std::string(tile.title), TextRole::Caption,
                                            {kCellSize.x, kNameHeight}, theme::kInk, true)
                                          .gameObject());
        label.anchoredPosition = {0, -kCellSize.y / 2 + kNameHeight / 2};
    }
    return card;
}

RectTransform& BuildProgress(Transform& parent, TileLockUnlock& gallery) {
    const float height = 2 * kCardPad + kHeaderHeight + 20 + kBarSize.y;
    RectTransform& card = AddSection("Progress", parent, height, "Levels passed", gallery.progressText);
    const Vec2 barAt{0, -height / 2 + kCardPad + kBarSize.y / 2};
    RectOf(Shape("Track", card, kBarSize, theme::kTrack, Color::Clear(), Color::Clear(), theme::kBarRadius).gameObject())
        .anchoredPosition = barAt;
    Image& fill = Shape("Fill", card, kBarSize, theme::kFill, Color::Clear(), Color::Clear(), theme::kBarRadius);
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    RectOf(fill.gameObject()).anchoredPosition = barAt;
    gallery.progressBar = &fill;
    return card;
}

// One treasure's page: its house and, under it, its name; over the house the entry, whose first
// child covers it until the treasure is found.
GameObject& BuildTreasurePage(RectTransform& content, int index, const chapters::Chapter& chapter, int revealLevel,
                              const char* entryName) {
    RectTransform& page = RectOf(Shape(entryName, content, kPageSize, theme::kInset, Color::Clear(), Color::Clear())
                                     .gameObject());
    page.anchorMin = page.anchorMax = page.pivot = {0, 0.5f};
    page.anchoredPosition = {static_cast<float>(index) * kPageSize.x, 0};
    const Vec2 pictureSize{kPageSize.x, kPageSize.y - kNameRow};
    const float pictureY = kNameRow / 2;
    AddIcon("House", page, {0.5f, 0.5f}, {0, pictureY}, pictureSize.y - 20, chapter.icon).raycastTarget = false;
    RectOf(Label("Name", page, chapter.title, TextRole::Body, {kPageSize.x, kNameRow}, theme::kInk, true).gameObject())
        .anchoredPosition = {0, -kPageSize.y / 2 + kNameRow / 2};
    RectTransform& entry = UiElement("Entry", page, {0.5f, 0.5f}, {0, pictureY}, pictureSize);
    RectTransform& cover = RectOf(Shape("Locked", entry, pictureSize, theme::kLockedVeil, Color::Clear(), Color::Clear())
                                      .gameObject());
    AddIcon("Padlock", cover, {0.5f, 0.5f}, {0, 30}, 100, "🔒").raycastTarget = false;
    RectOf(Label("Reach", cover, "Reach level " + std::to_string(revealLevel), TextRole::Line, {kPageSize.x, 60},
                 theme::kButtonText, true)
               .gameObject())
        .anchoredPosition = {0, -pictureSize.y / 2 + 40};
    return entry.gameObject();
}

RectTransform& BuildTreasures(Transform& parent, TileLockUnlock& gallery) {
    const float height = 2 * kCardPad + kHeaderHeight + 10 + kPageSize.y;
    RectTransform& card = AddSection("Treasures", parent, height, "Treasures", gallery.tresureUnlockCount);
    const float y = -height / 2 + kCardPad + kPageSize.y / 2;
    RectTransform& viewport = UiElement("Carousel", card, {0.5f, 0.5f}, {0, y}, kPageSize);
    // The viewport shows one page; the arrows move the pages, a drag does not.
    auto& clip = viewport.gameObject().AddComponent<ScrollRect>();
    clip.horizontal = clip.vertical = false;
    RectTransform& content = UiElement("Content", viewport, {0, 0.5f}, {0, 0}, {kPageSize.x * TileLockUnlock::kTresureCount, kPageSize.y});
    content.pivot = {0, 0.5f};
    clip.content = &content;
    clip.viewport = &viewport;
    gallery.tresure_content = &content;
    gallery.tresurePageWidth = kPageSize.x;
    // The treasure of a chapter is found when the next chapter is reached.
    gallery.tresure_templeOfToza = &BuildTreasurePage(content, 0, chapters::kChapters[1], chapters::kChapters[2].firstLevel,
                                                      "templeOfToza");
    gallery.tresure_arabianAdventure = &BuildTreasurePage(content, 1, chapters::kChapters[2],
                                                          chapters::kChapters[3].firstLevel, "arabianAdventure");
    const float arrowX = kPageSize.x / 2 + (kCardWidth / 2 - kPageSize.x / 2) / 2;
    gallery.leftButton = &AddAction("Left", card, {-arrowX, y}, "<", true, {kArrowSide, kArrowSide});
    gallery.rightButton = &AddAction("Right", card, {arrowX, y}, ">", true, {kArrowSide, kArrowSide});
    return card;
}

// Keeps the tab's room between the top of the safe area and the reach of the bottom bar, wherever
// the banner has moved the bar, and shrinks the cards in it when the room is shorter than they are.
class RoomAboveBar : public Component {
public:
    Ref<RectTransform> bar;
    // How far above the bar's bottom edge its highlight reaches.
    float reach = 0;
    Ref<RectTransform> cards;
    float cardsHeight = 1;

    void LateUpdate() override {
        auto* room = dynamic_cast<RectTransform*>(&transform());
        auto* area = room ? dynamic_cast<RectTransform*>(room->parent()) : nullptr;
        if (!area || !bar) return;
        const Rect inside = area->rect();
        const float barBottom = area->InverseTransformPoint(bar->GetWorldCorners()[0]).y;
        const float bottom = std::clamp(barBottom + reach - inside.yMin(), 0.0f, inside.height);
        room->sizeDelta = {0, -bottom};
        room->anchoredPosition = {0, bottom / 2};
        if (cards) cards->SetLocalScale(Vec3::One() * std::min(1.0f, (inside.height - bottom) / cardsHeight));
    }
};

GameObject& BuildTileInfoPopup(Transform* parent) {
    Dialog d("TileInfoPopup", parent, theme::CardSize::Medium, "Tile");
    auto& popup = d.root.AddComponent<TileInfoPopup>();
    popup.UILayer = eUILayer::Popup;
    // Its own drawing group, over the map's bars.
    auto& canvas = d.root.AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "UI";
    canvas.sortingOrder = 5;
    popup.title = d.title;
    popup.ButtonClose = &d.CloseButton();
    TilePicture& picture = AddTilePicture(d.card, kPopupTileWidth);
    picture.Show(TileLook{TileBodies().whole, nullptr, nullptr});
    d.Add(RectOf(picture.gameObject()));
    popup.tile_img = &picture;
    popup.tileInfo = &d.Line("Info", "", TextRole::Line, theme::kInk, false, 2);
    popup.unlockText = &d.Line("Locked", "", TextRole::Body, theme::kWarning, true);
    return d.End();
}

}  // namespace

GameObject& BuildProfileScreen(GameObject& root, RectTransform& bottomBar, float barReach) {
    GameObject& screen = GameObject::Create("ProfileScreen", &root.transform(), true);
    RectOf(screen).StretchToParent();
    auto& backdrop = screen.AddComponent<Image>();
    backdrop.sprite = MakeShapeSprite("ProfileBackdrop", Sprite::Shape::Rect, {16, 16}, theme::kSkyBottom);
    RectTransform& safe = RectOf(GameObject::Create("Safe", &screen.transform(), true));
    safe.StretchToParent();
    safe.gameObject().AddComponent<UpdateCanvasSafeSize>();
    // The room above the bottom bar, the cards in its middle.
    RectTransform& room = RectOf(GameObject::Create("Room", &safe, true));
    room.StretchToParent();
    RectTransform& column = UiElement("Cards", room, {kCardWidth, 0});

    auto& gallery = screen.AddComponent<TileLockUnlock>();
    const GameManager* gm = GameManager::instance.Get();
    if (!gm) Log::Error("the Profile tab is built before the game manager: its tiles have no pictures");
    StackColumn cards(kCardGap);
    cards.Add(BuildGallery(column, gallery, gm));
    cards.Add(BuildProgress(column, gallery));
    cards.Add(BuildTreasures(column, gallery));
    column.sizeDelta.y = cards.Height();
    cards.Place(cards.Height() / 2);
    auto& fit = room.gameObject().AddComponent<RoomAboveBar>();
    fit.bar = &bottomBar;
    fit.reach = barReach;
    fit.cards = &column;
    // A margin above and below.
    fit.cardsHeight = cards.Height() + 2 * kCardGap;
    screen.SetActive(false);
    return screen;
}

void RegisterTileInfoPopup() { Resources::Register(std::string(GlobalInfo::UITileInfoPopup), BuildTileInfoPopup); }

}  // namespace tt
