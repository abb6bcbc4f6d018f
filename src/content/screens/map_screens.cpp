/*
 * Builds the main menu: the scrolling map with its level buttons, the top bar with the counters,
 * the bottom bar with its tab screens and the heap of coins. The builders create the objects and
 * leave pointers to them in components such as StoryMenu, MainMenu and MapBottomController. Their
 * order matters twice over: later children draw over earlier ones, and the bottom bar reads the
 * top panel that the top bar stored in MainMenu. Everything on the map is placed in one content
 * rectangle measured from its bottom middle, with positions from map_layout.
 */
#include "content/screens/map_screens.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/level_loader.hpp"
#include "content/hero_outfit.hpp"
#include "content/screens/map_decorations.hpp"
#include "content/screens/chapter_screen.hpp"
#include "content/screens/hero_screen.hpp"
#include "content/screens/map_clouds.hpp"
#include "content/screens/popup_look.hpp"
#include "content/screens/opening_story_screen.hpp"
#include "content/screens/profile_screen.hpp"
#include "content/screens/story_page_screen.hpp"
#include "content/screens/treasure_reveal_screen.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "progression/lives/live_view.hpp"
#include "progression/map/level_indicator.hpp"
#include "progression/map/level_item.hpp"
#include "progression/menu/main_menu.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "progression/map/map_layout.hpp"
#include "progression/map/story_menu.hpp"
#include "progression/map/whole_pixel_scroll.hpp"
#include "progression/fitting/update_canvas_safe_size.hpp"

namespace tt {
namespace {

using namespace map_layout;

constexpr float kTopBarHeight = 170;
// Wider than any portrait canvas, so the strips reach both edges of a wide window.
constexpr float kStripWidth = 2400;
// Dots between two neighbouring buttons, not counting the buttons themselves.
constexpr int kPathDots = 3;

// The map's pictures, made once and shared by every button.
struct MapArt {
    SpritePtr closed, open, completed, starLit, starDark, lock, dot, glow, balloon;
};

// The set is made on the first call and then handed out by reference, so every level button shows
// the same sprite objects.
const MapArt& Art() {
    static const MapArt art = [] {
        MapArt a;
        const Vec2 face{128, 128};
        a.closed = MakeShapeSprite("LevelClosed", Sprite::Shape::Circle, face, theme::kLevelClosed, theme::kLevelRim, 6);
        a.open = MakeShapeSprite("LevelOpen", Sprite::Shape::Circle, face, theme::kLevelOpen, theme::kLevelRim, 6,
                                 theme::kButtonShade);
        a.completed = MakeShapeSprite("LevelCompleted", Sprite::Shape::Circle, face, theme::kLevelCompleted,
                                      theme::kLevelRim, 6, theme::kButtonSecondShade);
        a.starLit = MakeEmojiSprite("StarLit", "⭐");
        a.starDark = MakeShapeSprite("StarDark", Sprite::Shape::Circle, {48, 48}, theme::kTrack);
        a.lock = MakeEmojiSprite("Lock", "🔒");
        a.dot = MakeShapeSprite("PathDot", Sprite::Shape::Circle, {32, 32}, theme::kMapPath);
        a.glow = MakeShapeSprite("MarkerGlow", Sprite::Shape::Circle, {128, 128}, theme::kMarkerGlow);
        a.balloon = MakeEmojiSprite("Balloon", "🎈");
        return a;
    }();
    return art;
}

// Pictures let presses through unless the caller asks otherwise. The face of a button has to ask,
// or presses would pass it by.
Image& AddImage(RectTransform& rect, const SpritePtr& sprite, bool takesPresses = false) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = takesPresses;
    return image;
}

// Anchors to the parent's bottom middle, so positions from map_layout can be used as they are,
// both in the content and in a zone stretched over it.
RectTransform& AtBottom(const char* name, Transform& parent, Vec2 position, Vec2 size) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0}, position, size);
    return rect;
}

// A zone: its background strips, then the path and the buttons of its levels. The zone spans the
// whole content, so everything in it is placed in the content's own units; the map shows only the
// zones in view.
RectTransform& BuildZone(RectTransform& content, int zone, int levelCount) {
    const std::string name = "Zone " + std::to_string(zone);
    RectTransform& rect = RectOf(GameObject::Create(name, &content, true));
    rect.StretchToParent();
    // The first zone reaches down over the margin under the map too, the last up over the one above.
    const float bottom = ZoneBottom(zone);
    const float top = zone + 1 == ZoneCount(levelCount) ? ContentHeight(levelCount) : ZoneBottom(zone + 1);
    RectTransform& background = AtBottom("Background", rect, {0, (bottom + top) / 2}, {kStripWidth, top - bottom});
    const float stripHeight = (top - bottom) / kStripsPerZone;
    // The palettes repeat once there are more zones than colour pairs.
    const auto& colours = theme::kMapZones[zone % std::size(theme::kMapZones)];
    for (int i = 0; i < kStripsPerZone; ++i) {
        // Runs from exactly 0 to exactly 1, so the first strip has the zone's lower colour and the
        // last its upper one. There must be at least two strips, or the division is by zero.
        const float t = static_cast<float>(i) / (kStripsPerZone - 1);
        const std::string stripName = "Strip " + std::to_string(i);
        // Each strip is one unit higher than its share, so neighbours overlap a little and no seam
        // shows between them.
        RectTransform& strip = UiElement(stripName.c_str(), background, {0.5f, 0},
                                         {0, (static_cast<float>(i) + 0.5f) * stripHeight}, {kStripWidth, stripHeight + 1});
        // The strips take presses, so a drag anywhere on the map scrolls it.
        AddImage(strip, MakeShapeSprite("MapStrip", Sprite::Shape::Rect, {16, 16}, Lerp(colours[0], colours[1], t)), true);
    }
    return rect;
}

// The dots leading up to the button of level `index` from the one before.
void BuildPathTo(RectTransform& zone, int index) {
    // The first level has no button before it to lead from.
    if (index == 0) return;
    // The previous button may belong to the zone below. The dots still go into this level's zone,
    // which works because all zones share the content's units.
    const Vec2 from = ButtonPosition(index - 1), to = ButtonPosition(index);
    for (int d = 1; d <= kPathDots; ++d) {
        // Dividing by one more than the number of dots keeps them off both ends: three dots fall
        // at 0.25, 0.5 and 0.75 of the way.
        const float t = static_cast<float>(d) / (kPathDots + 1);
        AddImage(AtBottom("Dot", zone, Lerp(from, to, t), {30, 30}), Art().dot);
    }
}

// The index counts from 0, while the object's name and the number on the button count from 1.
LevelItem& BuildLevelButton(RectTransform& zone, int index) {
    const MapArt& art = Art();
    const std::string name = "Level " + std::to_string(index + 1);
    RectTransform& rect = AtBottom(name.c_str(), zone, ButtonPosition(index), {kButtonSide, kButtonSide});
    auto& item = rect.gameObject().AddComponent<LevelItem>();
    rect.gameObject().AddComponent<Button>();
    item.bgClosed = art.closed;
    item.bgOpen = art.open;
    item.bgCompleted = art.completed;
    item.starLit = art.starLit;
    item.starDark = art.starDark;
    // The face is the one picture of the button that takes presses; the lock and the stars over it
    // let them through.
    item.ImgBg = &AddImage(rect, art.open, true);
    item.TextLevel = &AddText(UiElement("TextLevel", rect, {0.5f, 0.5f}, {0, 4}, {kButtonSide, kButtonSide}),
                              std::to_string(index + 1), theme::kHeadingSize, theme::kButtonText, true);
    item.ImgBox = &AddImage(UiElement("Lock", rect, {90, 90}), art.lock);
    for (int s = 0; s < 3; ++s) {
        const std::string starName = "Star " + std::to_string(s + 1);
        const float x = static_cast<float>(s - 1) * 52;
        // The stars stand at -52, 0 and 52, and the middle one hangs 12 lower, so the three follow
        // the round edge of the button.
        const float y = s == 1 ? -92 : -80;
        item.ImgStars.push_back(&AddImage(UiElement(starName.c_str(), rect, {0.5f, 0.5f}, {x, y}, {54, 54}), art.starLit));
    }
    // Called last, once every picture and text the item may need has been set.
    item.SetInfo(index);
    return item;
}

// The glow and the balloon are children of the content and not of a zone, so they stay visible
// whichever zones are switched off. The glow is made first and therefore lies under the balloon.
LevelIndicator& BuildIndicator(RectTransform& content) {
    RectTransform& glow = AtBottom("Glow", content, {0, 0}, {250, 250});
    AddImage(glow, Art().glow);
    RectTransform& rect = AtBottom("Indicator", content, {0, 0}, {150, 150});
    AddImage(rect, Art().balloon, true);
    // The hero holds the balloon's string, in his outfit.
    hero_outfit::HeroFigure("Rider", rect, {64, -42}, 84);
    rect.gameObject().AddComponent<Button>();
    auto& indicator = rect.gameObject().AddComponent<LevelIndicator>();
    // The glow is a sibling of the balloon, so it doesn't move along by itself; the indicator
    // needs this pointer to reach it.
    indicator.Effect = &glow;
    return indicator;
}

// Nests the content in a viewport and fills it from the bottom zone up. The lists it hands to
// StoryMenu are in level order, and the covers, the balloon and the decorations follow in drawing
// order.
void BuildMap(GameObject& root, int levelCount) {
    RectTransform& map = RectOf(GameObject::Create("Map", &root.transform(), true));
    map.StretchToParent();
    RectTransform& viewport = RectOf(GameObject::Create("Viewport", &map, true));
    viewport.StretchToParent();
    AddImage(viewport, MakeShapeSprite("MapSky", Sprite::Shape::Rect, {16, 16}, theme::kSkyBottom), true);

    RectTransform& content = RectOf(GameObject::Create("Content", &viewport, true));
    // Anchor and pivot both lie at the bottom middle, so a height of 0 is the map's lower end and
    // a longer level list only makes the content grow upwards.
    content.anchorMin = content.anchorMax = {0.5f, 0};
    content.pivot = {0.5f, 0};
    content.sizeDelta = {1080, ContentHeight(levelCount)};
    content.anchoredPosition = {};

    auto& story = map.gameObject().AddComponent<StoryMenu>();
    for (int zone = 0; zone < ZoneCount(levelCount); ++zone) {
        RectTransform& rect = BuildZone(content, zone, levelCount);
        // The bottom zone goes in first, which is the order BuildMapCovers relies on when it pairs
        // puffs with zones.
        story.Zones.push_back(&rect.gameObject());
        // The last zone may be only partly filled. If a zone held 10 levels, a list of 25 would
        // give the third zone the indexes 20 to 24.
        const int last = std::min(levelCount, (zone + 1) * kLevelsPerZone);
        for (int i = zone * kLevelsPerZone; i < last; ++i) {
            BuildPathTo(rect, i);
            // Zones and levels are both walked upwards, so an item's place in LevelItems equals
            // its level index.
            story.LevelItems.push_back(&BuildLevelButton(rect, i));
        }
    }

    auto& scroll = map.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.horizontal = false;
    story.Scroll = &scroll;
    story.Content = &content;
    // Over the buttons, under the balloon.
    BuildMapCovers(content, levelCount, story.Zones);
    // Set to whole pixels after the scroll has moved (so added after it): all but the balloon,
    // which flies over them.
    auto& pixels = map.gameObject().AddComponent<WholePixelScroll>();
    pixels.Content = &content;
    // Takes in the children the content has at this moment: the zones, clouds and gates.
    for (int i = 0; i < content.childCount(); ++i)
        if (auto* piece = dynamic_cast<RectTransform*>(content.GetChild(i))) pixels.Add(*piece);
    // Has to stay after the loop above; built earlier, the glow and the balloon would be rounded
    // to whole pixels too.
    story.Indicator = &BuildIndicator(content);
    // Parented to the map beside the viewport, so the decorations draw over the whole map and the
    // scroll doesn't carry them with the content.
    AddMapDecorations(map, content);
}

// The top bar on the narrowest canvas (1080 wide): the two counters either side of the middle and
// the settings button in the right-hand corner, clear of the coins.
constexpr float kCounterWidth = 330;
// With half a width of 165, each counter reaches from 40 to 370 on its side of the middle.
constexpr float kCounterX = 205;
constexpr float kSettingSide = 110;
// On a canvas 1080 wide the button's centre lies at 540 - 80 = 460 and its left edge at 405, which
// leaves 35 to the coins' outer edge at 370.
constexpr float kSettingInset = 80;

// A counter on the top bar: its icon, its number and the plus button, all of which add more.
Text& BuildCounter(const char* name, RectTransform& bar, float x, bool coins, Button** plus) {
    RectTransform& pill = UiElement(name, bar, {0.5f, 0.5f}, {x, 0}, {kCounterWidth, 100});
    AddImage(pill, MakeShapeSprite("CounterPill", Sprite::Shape::RoundedRect, {kCounterWidth / 2, 50}, theme::kCard,
                                   theme::kOutline, 2, Color::Clear(), theme::kBarRadius), true);
    pill.gameObject().AddComponent<Button>();
    // 165 - 40 = 125, so the plus button, 80 wide, ends flush with the pill. It starts at 85, just
    // clear of the number's box, which ends at 80.
    const float ends = kCounterWidth / 2 - 40;
    if (coins)
        screens::AddCoin("Icon", pill, {-ends, 0}, 84);
    else
        screens::AddIcon("Icon", pill, {0.5f, 0.5f}, {-ends, 0}, 84, "❤️");
    Text& count = AddText(UiElement("Count", pill, {0.5f, 0.5f}, {0, 2}, {160, 90}), "", theme::kBodySize, theme::kInk, true);
    RectTransform& add = UiElement("Add", pill, {0.5f, 0.5f}, {ends, 0}, {80, 80});
    AddImage(add, MakeShapeSprite("PlusFace", Sprite::Shape::Circle, {64, 64}, theme::kButtonSecond, theme::kLevelRim, 3,
                                  theme::kButtonSecondShade), true);
    AddText(UiElement("Plus", add, {0.5f, 0.5f}, {0, 3}, {80, 80}), "+", theme::kHeadingSize, theme::kButtonText, true);
    *plus = &add.gameObject().AddComponent<Button>();
    // The caller gets two results: the number's text as the return value and the plus button
    // through `plus`, which is written without a null check.
    return count;
}

// "-1 ❤️" under the lives counter, for a life a level kept.
void BuildSubLife(RectTransform& bar, MainMenu& menu) {
    // The notice is 96 high, so its top edge lies at -150 + 48 = -102, right under the time line,
    // which ends at -78 - 22 = -100.
    RectTransform& notice = UiElement("SubLife", bar, {0.5f, 0.5f}, {-kCounterX, -150}, {220, 96});
    AddImage(notice, MakeShapeSprite("SubLifePill", Sprite::Shape::RoundedRect, {110, 48}, theme::kCard, theme::kHeart, 3,
                                     Color::Clear(), theme::kBarRadius));
    AddText(UiElement("Minus", notice, {0.5f, 0.5f}, {-40, 2}, {110, 90}), "-1", theme::kHeadingSize, theme::kHeart, true);
    screens::AddIcon("Heart", notice, {0.5f, 0.5f}, {55, 0}, 70, "❤️");
    auto& animator = notice.gameObject().AddComponent<Animator>();
    // The length comes from MainMenu's own constant, so the animation and the menu's timing can't
    // drift apart.
    animator.AddState({"Show", MainMenu::kSubLifeSeconds, false, ""});
    menu._subLife = &notice.gameObject();
}

void BuildTopBar(Transform& safe, MainMenu& menu) {
    RectTransform& bar = RectOf(GameObject::Create("TopBar", &safe, true));
    // Anchored to both upper corners, so a width of 0 in sizeDelta means the parent's full width.
    // With the pivot on the top edge, the height extends downwards.
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, kTopBarHeight};
    bar.anchoredPosition = {};
    AddImage(bar, MakeShapeSprite("MenuBar", Sprite::Shape::Rect, {16, 16}, theme::kCard), true);
    Button* addLive = nullptr;
    Button* addCoin = nullptr;
    // The names "Lives" and "Coins" are looked up again below with Find, and the results are used
    // without a check, so they must be changed in both places.
    menu._txtLive = &BuildCounter("Lives", bar, -kCounterX, false, &addLive);
    // Under the lives: the time to the next life while they are short, "Full" once all are there.
    RectTransform& lives = RectOf(bar.Find("Lives")->gameObject());
    // The component sits on the lives pill itself, and its text hangs below the pill as a child.
    auto& timeToLife = lives.gameObject().AddComponent<LiveView>();
    timeToLife._txtTime = &AddText(UiElement("Time", lives, {0.5f, 0.5f}, {0, -78}, {kCounterWidth, 44}), "",
                                   theme::TextSize(theme::TextRole::Note), theme::kInk, true);
    menu._txtCoin = &BuildCounter("Coins", bar, kCounterX, true, &addCoin);
    RectTransform& setting = UiElement("Setting", bar, {1, 0.5f}, {-kSettingInset, 0}, {kSettingSide, kSettingSide});
    AddImage(setting, MakeShapeSprite("SettingFace", Sprite::Shape::Circle, {64, 64}, theme::kButtonSecond, theme::kLevelRim, 3,
                                      theme::kButtonSecondShade), true);
    screens::AddIcon("Gear", setting, {0.5f, 0.5f}, {0, 3}, 76, "⚙️").raycastTarget = false;
    menu.ButtonSetting = &setting.gameObject().AddComponent<Button>();
    menu._buttonAddLive = addLive;
    menu._buttonAddCoin = addCoin;
    Transform* coinBar = bar.Find("Coins");
    menu.rectCoinBar = dynamic_cast<RectTransform*>(coinBar);
    // The pills themselves do what their plus buttons do.
    Ref<MainMenu> self(&menu);
    // The listener holds a Ref and tests it first, so a press does nothing once the menu is gone.
    bar.Find("Lives")->gameObject().GetComponent<Button>()->onClick.AddListener([self] { if (self) self->ButtonAddLiveClick(); });
    coinBar->gameObject().GetComponent<Button>()->onClick.AddListener([self] { if (self) self->ButtonAddCoinClick(); });
    // BuildBottomBar copies this pointer, so it has to be set before that call.
    menu._topPanel = &bar.gameObject();
    BuildSubLife(bar, menu);
}

void BuildCoinPile(GameObject& root, MainMenu& menu) {
    RectTransform& pile = RectOf(GameObject::Create("CoinPile", &root.transform(), true));
    pile.StretchToParent();
    for (int k = 0; k < MainMenu::kCoinPilePictures; ++k) {
        // A loose heap around the middle of the screen, each coin a little turned.
        const float angle = static_cast<float>(k) * 2.4f;
        // The angle grows by 2.4 radians a coin, close to the golden angle of about 137.5 degrees,
        // so the coins spread around without lining up in spokes. The first lies at (60, -200),
        // the second, at radius 74, near (-55, -150).
        const float radius = 60 + 14 * static_cast<float>(k);
        Image& coin = screens::AddCoin(("Coin " + std::to_string(k + 1)).c_str(), pile,
                                       {radius * std::cos(angle), -200 + radius * std::sin(angle)}, 90);
        coin.raycastTarget = false;
        // Gives a turn between -45 and 44 degrees that looks random but is the same on every
        // build: -45, -8, 29 and -24 for the first four coins.
        coin.transform().SetLocalEulerAngles({0, 0, static_cast<float>((k * 37) % 90 - 45)});
    }
    menu.pileOfCoinParent = &pile.gameObject();
}

constexpr float kBottomBarHeight = 200;
// The chosen tab's highlight rises 40 above the bar.
constexpr float kBottomBarReach = kBottomBarHeight + 40;
// Five tabs of 216 fill the narrowest canvas exactly, 5 * 216 = 1080.
constexpr float kTabWidth = 216;

struct Tab {
    const char* name;
    const char* icon;
    const char* title;
};
// A row's place in this table is its tab index, so the order has to agree with the tab constants
// of MapBottomController.
constexpr Tab kTabs[MapBottomController::kTabCount] = {
    {"Shop", "🛒", "Shop"},
    {"Chapters", "📖", "Chapters"},
    {"Map", "🗺️", "Map"},
    {"Hero", "🐰", "Hero"},
    {"Profile", "🏅", "Profile"},
};

void BuildBottomBar(GameObject& root, Transform& safe, MainMenu& menu, int levelCount) {
    RectTransform& bar = RectOf(GameObject::Create("BottomBar", &safe, true));
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {0, kBottomBarHeight};
    AddImage(bar, MakeShapeSprite("BottomBarFace", Sprite::Shape::Rect, {16, 16}, theme::kCard), true);
    auto& controller = bar.gameObject().AddComponent<MapBottomController>();
    for (int i = 0; i < MapBottomController::kTabCount; ++i) {
        const Tab& tab = kTabs[i];
        // The - 2 centres a row of five: the tabs stand at -432, -216, 0, 216 and 432. Another
        // number of tabs needs another offset.
        const float x = (static_cast<float>(i) - 2) * kTabWidth;
        // The controller gets the same positions as the tabs themselves, since the highlight is a
        // separate object that has to line up with them.
        controller.anchorPositions[static_cast<std::size_t>(i)] = x;
        controller.buttonTitles[static_cast<std::size_t>(i)] = tab.title;
        RectTransform& rect = UiElement(tab.name, bar, {0.5f, 0.5f}, {x, 0}, {kTabWidth, kBottomBarHeight});
        // The picture is invisible but takes presses, which makes the whole area of the tab answer
        // and not just its icon.
        AddImage(rect, MakeShapeSprite("TabFace", Sprite::Shape::Rect, {16, 16}, Color::Clear()), true);
        rect.gameObject().AddComponent<Button>();
        Image& icon = screens::AddIcon("Icon", rect, {0.5f, 0.5f}, {0, 0}, 100, tab.icon);
        icon.raycastTarget = false;
        // The tab's own sprite is shared with the controller, as the highlight below starts
        // without a picture.
        controller.buttonIcons[static_cast<std::size_t>(i)] = icon.sprite;
        auto& identifier = rect.gameObject().AddComponent<BottomButtonIdentifier>();
        identifier.thisIndex = i;
        controller.allButtons.push_back(&identifier);
        // Only the chapter, character and profile tabs are given a screen here. The screens hang
        // on the root and not on the bar, so they don't draw as part of it.
        if (i == MapBottomController::kChapterTab)
            controller.tabScreens[static_cast<std::size_t>(i)] = &BuildChapterScreen(root, levelCount);
        if (i == MapBottomController::kCharacterTab) controller.tabScreens[static_cast<std::size_t>(i)] = &BuildHeroScreen(root);
        if (i == MapBottomController::kProfileTab)
            controller.tabScreens[static_cast<std::size_t>(i)] = &BuildProfileScreen(root, bar, kBottomBarReach);
    }
    // The chosen tab, raised above the bar with its title.
    RectTransform& highlight = UiElement("Selected", bar, {0.5f, 0.5f}, {0, 20}, {kTabWidth + 24, kBottomBarHeight + 40});
    // Its height is 240 around a centre 20 up, so it spans -100 to 140 while the bar ends at 100;
    // this is the extra 40 in kBottomBarReach. It draws over the tabs but takes no presses, so the
    // tab under it still gets them.
    AddImage(highlight, MakeShapeSprite("TabSelected", Sprite::Shape::RoundedRect, {120, 120}, theme::kButton, theme::kLevelRim,
                                        4, theme::kButtonShade, theme::kCardRadius));
    controller.selectedPopupImage = &AddImage(UiElement("Icon", highlight, {0.5f, 0.5f}, {0, 30}, {110, 110}), nullptr);
    controller.selectedPopupName = &AddText(UiElement("Title", highlight, {0.5f, 0.5f}, {0, -70}, {230, 60}), "",
                                            theme::TextSize(theme::TextRole::Line), theme::kButtonText, true);
    controller.purpleButton = &highlight;
    // Null if BuildTopBar has not run yet.
    controller.topPanel = menu._topPanel;
}

}  // namespace

// Puts the map at the back, then the tab screens, the bars and the coins in front. The bars are
// built inside a separate rectangle, which is moved forward after the tab screens have been added
// to the root.
GameObject& BuildMainMenu(Transform* parent, int levelCount) {
    GameObject& root = screens::BeginRoot("MainMenu", parent, false);
    auto& menu = root.AddComponent<MainMenu>();
    menu.UILayer = eUILayer::Menu;
    // An empty level list counts as one level, so the map still has a zone and a button. The
    // bottom bar below has to get the same adjusted number.
    BuildMap(root, std::max(1, levelCount));
    // The map and the tab screens reach under the screen's cut-outs; the bars stay clear of them.
    RectTransform& safe = RectOf(GameObject::Create("Safe", &root.transform(), true));
    safe.StretchToParent();
    safe.gameObject().AddComponent<UpdateCanvasSafeSize>();
    BuildTopBar(safe, menu);
    BuildBottomBar(root, safe, menu, std::max(1, levelCount));
    // Over the tab screens.
    safe.SetAsLastSibling();
    // Built after the bars were moved to the front, so the coins draw over them as well.
    BuildCoinPile(root, menu);
    return screens::End(root);
}

void RegisterMapScreens() {
    // The level count is read when the builder runs and not at registration, so the level list
    // needs to be available only by the time the menu is built.
    Resources::Register(std::string(GlobalInfo::UIMenuMain), [](Transform* parent) -> GameObject& {
        return BuildMainMenu(parent, static_cast<int>(LevelHolderAsset().holder.totalLevelObject.size()));
    });
    RegisterStoryPageScreen();
    RegisterOpeningStoryScreen();
    RegisterTreasureReveal();
    RegisterNewSkinPopup();
    RegisterTileInfoPopup();
}

}  // namespace tt
