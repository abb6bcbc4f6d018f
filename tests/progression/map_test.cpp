// The level map in the game scene: the buttons by saved progress, the balloon, the start popups by
// level kind, the coin pile of a first win and a map of 300 levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/stored_keys.hpp"
#include "content/game_scene.hpp"
#include "content/screens/map_screens.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_hooks.hpp"
#include "flow/level_manager.hpp"
#include "flow/map_progress.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/world.hpp"
#include "progression/map/level_indicator.hpp"
#include "progression/map/level_item.hpp"
#include "progression/menu/main_menu.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "progression/map/map_layout.hpp"
#include "progression/shop/rewarded_coins_offer.hpp"
#include "progression/shop/shop_popup.hpp"
#include "progression/map/story_menu.hpp"
#include "services/ad_manager.hpp"
#include "support/active_settings.hpp"
#include "support/fake_video.hpp"

namespace tt {
namespace {

using test::ActiveSettings;

// A cloud on the map that notes when the map's milestones reach it.
class NotedLock : public MapLock {
public:
    // One entry per call, so a test can check both how many times the milestones came and at what
    // moment, in unscaled seconds.
    std::vector<double> shownAt;
    void showMap() override { shownAt.push_back(world().time().unscaledTime); }
    void unlockMap() override {}
};

class LevelMap : public ::testing::Test {
protected:
    // OpenMap replaces the builder kept under the main menu's name with one tied to a level count.
    // That registration is static and outlives the fixture, so the map screens are registered
    // afresh here. Without it a later test would open the map of whatever size was asked for last.
    ~LevelMap() override { RegisterMapScreens(); }

    // Dereferences the instance without a check, so it is good only once the scene below has been
    // built.
    GameData& Data() { return *GameData::Instance(); }
    // Opens the map of `levels` buttons on the progress saved so far.
    StoryMenu& OpenMap(int levels = 40) {
        // The builder runs later, when the menu is pushed, so `levels` is captured by value. A
        // reference would dangle if the menu were built again after OpenMap returned.
        Resources::Register(std::string(GlobalInfo::UIMenuMain),
                            [levels](Transform* parent) -> GameObject& { return BuildMainMenu(parent, levels); });
        EXPECT_TRUE(CanvasManager::Push(GlobalInfo::UIMenuMain));
        // Two frames pass before the map is handed back, so tests read a screen that has already
        // been through its first updates.
        backend.Step();
        backend.Step();
        return *StoryMenu::Instance;
    }
    // Takes a 0-based index, unlike Press. It writes straight into the saved levels, and `at`
    // throws on an index they do not have. The tests call it before OpenMap, so the buttons are
    // built from the progress it leaves.
    void Open(int index, bool completed = false) {
        Data().Data.Levels.at(static_cast<std::size_t>(index)).IsOpen = true;
        Data().Data.Levels.at(static_cast<std::size_t>(index)).IsCompleted = completed;
    }
    // The indicator's target holds a 0-based index; the result is the number on the button, so
    // index 4 gives 5.
    static int Marked(const StoryMenu& map) { return map.Indicator->Target->LevelIndex + 1; }
    // Takes the number on the button, from 1. The click goes directly to the Button component, so
    // scroll position and anything drawn on top play no part; the test of screen shapes checks
    // those with a raycast.
    static void Press(const StoryMenu& map, int number) {
        map.LevelItems.at(static_cast<std::size_t>(number - 1))->GetComponent<Button>()->OnPointerClick();
    }

    ActiveSettings settings;
    // The order of these members matters: the backend and the scene are built on the world, so it
    // has to come before them, and being destroyed in reverse order they are gone before it is.
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
};

TEST_F(LevelMap, ButtonsShowTheSavedProgress) {
    Open(0, true);
    Open(1, true);
    Open(2);
    // Stars are saved by level number, from 1, while Open counts from 0: this call belongs to the
    // level opened by Open(0).
    MapProgress::SaveLevelStars(1, 3);
    MapProgress::SaveLevelStars(2, 1);
    StoryMenu& map = OpenMap();
    struct Case {
        int number;
        LevelItem::Look look;
        int stars;
    };
    // Level 4 is the first one left closed and 40 is the last button, so both ends of the closed
    // stretch are covered.
    const Case cases[] = {
        {1, LevelItem::Look::Completed, 3},
        {2, LevelItem::Look::Completed, 1},
        {3, LevelItem::Look::Open, 0},
        {4, LevelItem::Look::Closed, 0},
        {40, LevelItem::Look::Closed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.number));
        const LevelItem& item = *map.LevelItems.at(static_cast<std::size_t>(c.number - 1));
        EXPECT_EQ(item.gameObject().name, "Level " + std::to_string(c.number));
        EXPECT_EQ(item.look(), c.look);
        EXPECT_EQ(item.StarsShown(), c.stars);
        // A closed button swaps its number for the padlock, so this line and the next expect
        // opposite answers for every case.
        EXPECT_EQ(item.TextLevel->gameObject().activeSelf(), c.look != LevelItem::Look::Closed) << "the number";
        EXPECT_EQ(item.ImgBox->gameObject().activeSelf(), c.look == LevelItem::Look::Closed) << "the padlock";
        // The star pictures belong to completed levels. Level 3 is open but not won, so even its
        // first star picture has to be off, which a count of 0 alone would not show.
        EXPECT_EQ(item.ImgStars[0]->gameObject().activeSelf(), c.look == LevelItem::Look::Completed);
    }
}

TEST_F(LevelMap, TheBalloonSitsOnTheLastLevelOfTheLeadingOpenRun) {
    struct Case {
        const char* name;
        std::vector<int> open;
        int marked;
    };
    // The run is counted from level 1 and stops at the first closed one. In the second case
    // indexes 0 to 4 are open, 5 and 6 closed and 7 open again, so the run ends at index 4, which
    // is level 5. With nothing open the balloon still stands on level 1.
    const Case cases[] = {
        {"a new game", {}, 1},
        {"a gap before a later open level", {0, 1, 2, 3, 4, 7}, 5},
        {"every level open", [] { std::vector<int> all; for (int i = 0; i < 40; ++i) all.push_back(i); return all; }(), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved levels live on from case to case, so each case closes them all before opening
        // its own.
        for (auto& level : Data().Data.Levels) level.IsOpen = false;
        for (int i : c.open) Open(i);
        CanvasManager::PopAllLayer(eUILayer::Menu);
        StoryMenu& map = OpenMap();
        EXPECT_EQ(map.GetMaxLevelUnlocked() + 1, c.marked);
        EXPECT_EQ(Marked(map), c.marked);
        // Mid-screen, or as near as the end of the map allows.
        const float lowest = map.Scroll->viewRect()->rect().height - map.Content->sizeDelta.y;
        // The content's y is 0 at the start of the map and falls as the view moves up. The lowest
        // value allowed is the view's height less the content's: a view of 960 on a content of
        // 5000 would stop at -4040. A focus below that is held there, which is what happens near
        // the last level.
        EXPECT_FLOAT_EQ(map.Content->anchoredPosition.y, std::max(lowest, map.FocusTarget(c.marked - 1)));
        EXPECT_LE(map.Content->anchoredPosition.y, 0) << "never past the start of the map";
        // The menu is taken down and a frame passes before the next case rewrites the progress, so
        // that case is judged on a map opened after its own changes.
        CanvasManager::PopSelf(*MainMenu::Instance, true);
        backend.Step();
    }
}

TEST_F(LevelMap, APressedLevelOpensTheStartPopupOfItsKind) {
    // Special levels are listed by number, from 1: the 3 here is the level opened below by index
    // 2.
    scene.gameManager.specialLevelNumbers = {3};
    Open(1);
    Open(2);
    StoryMenu& map = OpenMap();
    struct Case {
        int number;
        std::string_view popup;
    };
    const Case cases[] = {{2, GlobalInfo::UIStartPopup}, {3, GlobalInfo::UIStartPopupForSpecial}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.number));
        Press(map, c.number);
        backend.Step();
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(c.popup));
        EXPECT_EQ(Data().CurLevelIndex(), c.number - 1) << "the chosen level, by its 0-based index";
        // With the first popup left up, the second case would run on top of it, and the closing
        // check that no popup is shown could not hold.
        CanvasManager::PopAllLayer(eUILayer::Popup);
        backend.Step();
    }
    // The loop leaves the index at 2. Setting it to 0 gives the closed level a known value to
    // leave alone: had the press on level 4 been taken, the index would become 3.
    Data().SetCurLevelIndex(0);
    Press(map, 4);
    backend.Step();
    EXPECT_FALSE(CanvasManager::IsPopupShown()) << "a closed level does nothing";
    EXPECT_EQ(Data().CurLevelIndex(), 0);
}

TEST_F(LevelMap, TheBalloonFliesToANewlyOpenedLevelWhenTheMapComesBack) {
    StoryMenu& map = OpenMap();
    ASSERT_EQ(Marked(map), 1);
    // The level is unlocked while the map is switched off, so the balloon cannot follow at once
    // and has to notice the change when the map is switched on again.
    map.gameObject().SetActive(false);
    // The argument is a 0-based index, so this opens level 2, the button at LevelItems[1].
    Data().UnlockLevel(1);
    map.gameObject().SetActive(true);
    // A tenth of a second catches the balloon in flight; the further second is enough for it to
    // land.
    backend.StepSeconds(0.1);
    EXPECT_TRUE(map.Indicator->IsMoving);
    backend.StepSeconds(1);
    EXPECT_FALSE(map.Indicator->IsMoving);
    EXPECT_EQ(Marked(map), 2);
    EXPECT_EQ(map.LevelItems[1]->look(), LevelItem::Look::Open);
    const auto& balloon = static_cast<const RectTransform&>(map.Indicator->transform());
    // Compared for exact equality: the flight has to end on the very place PlaceOver gives, with
    // no remainder from the last frame's step.
    EXPECT_EQ(balloon.anchoredPosition, LevelIndicator::PlaceOver(*map.LevelItems[1]));
}

TEST_F(LevelMap, AFirstWinIsPaidAsAPileOfCoinsAndTheMilestonesFollow) {
    StoryMenu& map = OpenMap();
    (void)map;
    NotedLock& lock = world.CreateObject("Cloud").AddComponent<NotedLock>();
    // The level manager is handed the cloud by its game object, in place of the scene's own list,
    // so the milestones reach the noting lock.
    scene.levelManager.mapLockObjects = {&lock.gameObject()};
    // The stored value is what one picture of the pile is worth, so 10 pictures bring 20 coins in
    // all.
    PlayerPrefs::SetInt(stored_keys::kRewardCoinsGiven, 2);
    const int before = Data().Coin();
    // This flag is what makes the return to the map pay. The test sets it once, so the second
    // return further down also shows that the first one used it up.
    scene.levelManager.creditCoin = true;
    // Read before the status changes, on the same unscaled clock the lock notes, so the difference
    // below is the whole wait from the return to the milestones.
    const double start = world.time().unscaledTime;
    scene.levelManager.SetGameStatus(GameState::Map);
    // Chosen to fall while the pictures are still landing: some coins are in, but not all 20.
    backend.StepSeconds(1.3);
    const int partway = Data().Coin() - before;
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 20) << "one picture's share at a time";
    // Coins arrive in whole shares of 2, so three landed pictures would make 6 and an odd amount
    // can never show.
    EXPECT_EQ(partway % 2, 0);
    backend.StepSeconds(2);
    EXPECT_EQ(Data().Coin(), before + 20) << "10 pictures of 2 coins";
    // Stops the test when the list is empty, because the next line reads its first entry.
    ASSERT_EQ(lock.shownAt.size(), 1u);
    EXPECT_NEAR(lock.shownAt[0] - start, 0.2 + MainMenu::kMapShowDelay, 0.05);

    // Back on the map after a win of a level won before: no pile, no milestones.
    scene.levelManager.SetGameStatus(GameState::Map);
    backend.StepSeconds(3);
    EXPECT_EQ(Data().Coin(), before + 20);
    EXPECT_EQ(lock.shownAt.size(), 1u);
}

TEST_F(LevelMap, BackOnTheMapALifeTheLevelKeptIsNoticedByTheLivesCounter) {
    struct Case {
        const char* name;
        bool spent;        // the level's start spent a life on this map
        // Set while the menu is off the stack, so the counter first meets this value when the map
        // comes back.
        int livesOnReturn;
        bool noticed;
    };
    // What counts is the number on return against the number before the level. 5 spent to 4 and
    // still 4 is a loss to show. 5 spent to 4 and back to 5 is not, and neither is a 5 that never
    // moved.
    const Case cases[] = {
        {"lost: the life stays spent", true, 4, true},
        {"won: the life came back", true, 5, false},
        {"started without spending (the story page, the command line)", false, 5, false},
    };
    OpenMap();
    // This reference is used through every pop and push below, so the test relies on the same menu
    // object coming back each time.
    MainMenu& menu = *MainMenu::Instance;
    ASSERT_TRUE(menu._subLife);
    EXPECT_FALSE(menu._subLife->activeSelf()) << "hidden until a life is lost";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 5 lives, with a frame for the shown map to take that in before the
        // life is spent.
        Data().SetLife(5);
        backend.Step();
        // The life goes while the map is still up, before the pop, as it does when a level is
        // started from the map.
        if (c.spent) Data().SetLife(4);
        CanvasManager::Pop(GlobalInfo::UIMenuMain);
        backend.Step();
        Data().SetLife(c.livesOnReturn);
        ASSERT_TRUE(CanvasManager::Push(GlobalInfo::UIMenuMain));
        backend.Step();
        EXPECT_EQ(menu._subLife->activeSelf(), c.noticed);
        // The two waits straddle the end of the animation: the first stops 0.1 seconds short of
        // its length and the second runs 0.1 seconds past it, with one extra frame from the step
        // above.
        backend.StepSeconds(MainMenu::kSubLifeSeconds - 0.1);
        EXPECT_EQ(menu._subLife->activeSelf(), c.noticed) << "up for its animation's length";
        backend.StepSeconds(0.2);
        EXPECT_FALSE(menu._subLife->activeSelf());
    }
}

TEST_F(LevelMap, TheMapShopsVideoPaysThroughThePileOverTheMap) {
    OpenMap();
    // Six coins a picture here, so the same 10 pictures bring 60; a different worth from the first
    // win's test shows that the amount follows the stored value.
    PlayerPrefs::SetInt(stored_keys::kRewardCoinsGiven, 6);
    // Stands in for a real video provider, so the reward can come within the frame stepped after
    // the click.
    world.CreateObject("Ads").AddComponent<test::FakeVideo>();
    NotedLock& lock = world.CreateObject("Cloud").AddComponent<NotedLock>();
    scene.levelManager.mapLockObjects = {&lock.gameObject()};
    MapBottomController::Instance->allButtons[MapBottomController::kShopTab]->ButtonClick();
    backend.Step();
    // The lookup gives back the shown popup or null, and the cast also turns null if another kind
    // of popup answers to the name; the assertion covers both before `shop` is used.
    auto* shop = dynamic_cast<ShopPopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup));
    ASSERT_TRUE(shop);
    const int before = Data().Coin();
    shop->freeCoins->button->OnPointerClick();
    backend.Step();
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup)) << "the shop gives way to the pile";
    EXPECT_TRUE(MainMenu::Instance->_topPanel->activeSelf()) << "the coin bar the pile flies into";
    EXPECT_EQ(Data().Coin(), before) << "paid as the coins land";
    // The same two waits as for a first win: part of the pile after 1.3 seconds, all of it 2
    // seconds later.
    backend.StepSeconds(1.3);
    EXPECT_GT(Data().Coin(), before);
    EXPECT_LT(Data().Coin(), before + 60);
    backend.StepSeconds(2);
    EXPECT_EQ(Data().Coin(), before + 60) << "the amount the offer showed: 10 pictures of 6 coins";
    EXPECT_EQ(lock.shownAt.size(), 1u) << "the map's milestones follow the pile";
}

TEST_F(LevelMap, ThreeHundredLevelsAreLaidOutUpTheMap) {
    StoryMenu& map = OpenMap(300);
    ASSERT_EQ(map.LevelItems.size(), 300u);
    // Starts under zero so that the first button may stand at height 0 and still pass the strict
    // comparison.
    float below = -1;
    for (int i = 0; i < 300; ++i) {
        const auto& rect = static_cast<const RectTransform&>(map.LevelItems[static_cast<std::size_t>(i)]->transform());
        EXPECT_EQ(rect.gameObject().name, "Level " + std::to_string(i + 1));
        EXPECT_GT(rect.anchoredPosition.y, below) << "level " << i + 1 << " stands above the one before";
        below = rect.anchoredPosition.y;
    }
    // After the loop `below` holds the height of button 300, the highest of them.
    EXPECT_LT(below, map.Content->sizeDelta.y) << "the last level is on the map";
    EXPECT_EQ(map.Content->sizeDelta.y, map_layout::ContentHeight(300));
    EXPECT_EQ(map_layout::ZoneCount(300), 15);
    // Zones are numbered from 0, so the last of the 15 is Zone 14; finding a strip inside it shows
    // that the background was built right to the end.
    EXPECT_TRUE(map.Content->Find("Zone 14/Background/Strip 8"));

    // Only the zones in view are on.
    EXPECT_TRUE(map.Zones.front()->activeSelf());
    EXPECT_FALSE(map.Zones.back()->activeSelf());

    // Beyond the last button is the last button; the scroll keeps the end of the map filled.
    map.FocusMaxLevel(400, false);
    // 400 is past the 300 buttons, so the focus falls back to index 299 and has to match that
    // button's own target.
    EXPECT_FLOAT_EQ(map.Content->anchoredPosition.y, map.FocusTarget(299));
    backend.Step();
    EXPECT_GE(map.Scroll->verticalNormalizedPosition(), 0.99f);
    EXPECT_FALSE(map.Zones.front()->activeSelf());
    EXPECT_TRUE(map.Zones.back()->activeSelf());
}

// Every level won in turn, as the win state records it, opens the next one up to the last; the
// last button, with the map scrolled to its top end, is the one a finger there presses, below the
// top bar and a cut-out, at every screen shape.
TEST_F(LevelMap, TheLastLevelOpensAndCanBePressedAtEveryScreenShape) {
    // Winning level `number` opens index `number`, which is the next level, and completes index
    // `number - 1`. The last round opens index 299 and completes 298, so level 300 ends up open
    // but not won.
    for (int number = 1; number <= 299; ++number) {
        Data().UnlockLevel(number);
        Data().SetComplete(number - 1);
    }
    StoryMenu& map = OpenMap(300);
    LevelItem& last = *map.LevelItems.back();
    EXPECT_EQ(last.look(), LevelItem::Look::Open);
    EXPECT_EQ(Marked(map), 300) << "the balloon waits on the last level";

    struct Shape {
        int width, height;
        Rect safe;
    };
    // Two shapes have a safe area smaller than the screen. 1080x2400 loses 90 pixels at one end
    // and 60 at the other (2400 - 90 - 2250), and 1920x1080 loses 80 on each side (1920 - 80 -
    // 1760).
    const Shape shapes[] = {
        {540, 960, {0, 0, 540, 960}},     {540, 1400, {0, 0, 540, 1400}}, {1080, 2400, {0, 90, 1080, 2250}},
        {720, 960, {0, 0, 720, 960}},     {400, 1200, {0, 0, 400, 1200}}, {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {80, 0, 1760, 1080}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        Screen::SetSize(shape.width, shape.height);
        Screen::SetSafeArea(shape.safe);
        // The new size needs its frames before the scroll is set, because a normalized position is
        // a share of the content's height beyond the view, and both may change with the shape.
        backend.Step(2);
        map.Scroll->SetVerticalNormalizedPosition(1);
        backend.Step();
        UiSystem& ui = world.GetSystem<UiSystem>();
        const Graphic* face = last.ImgBg.Get();
        // If the button were not among the drawn items, the loop would check nothing and pass;
        // this flag turns that into a failure.
        bool seen = false;
        for (const UiSystem::Item& item : ui.Collect()) {
            if (item.graphic != face) continue;
            seen = true;
            Vec2 centre{};
            // A quarter of each of the four corners adds up to the middle: (0,0), (100,0),
            // (100,60) and (0,60) give (50,30).
            for (const Vec2& corner : item.corners) centre = centre + corner * 0.25f;
            const UiSystem::Hit hit = ui.Raycast(centre);
            // The raycast returns what a finger would meet at that point, so a bar or a picture
            // lying over the button shows up as another selectable, or none.
            EXPECT_EQ(hit.selectable, last.GetComponent<Button>())
                << "covered by " << (hit.graphic ? hit.graphic->gameObject().name : std::string("nothing"));
        }
        EXPECT_TRUE(seen) << "the last button is on screen";
    }
    // The screen size is static state shared with the tests that follow, so the usual 540x960 is
    // put back.
    Screen::SetSize(540, 960);
    Screen::SetSafeArea({0, 0, 540, 960});
}

// What a drawn rectangle on the map is: a decoration, a part of a level button or of a chapter's
// gate (named by it), or none of these ("").
std::string MapPart(const Transform& drawn) {
    // Decorations are told by their direct parent alone, and before the climb.
    if (drawn.parent() && drawn.parent()->gameObject().name == "Decorations") return "decoration";
    // The climb starts at the drawn object itself and ends at the nearest button or gate, so a
    // star inside "Level 7" comes back as "Level 7".
    for (const Transform* at = &drawn; at; at = at->parent()) {
        const std::string& name = at->gameObject().name;
        // A button is known by its component, a gate by its name; `rfind` with position 0 matches
        // at the start of the name and nowhere else.
        if (at->gameObject().GetComponent<LevelItem>() || name.rfind("Gate ", 0) == 0) return name;
    }
    return "";
}

// The clouds, birds and leaves drifting over the map never lie over a level button, its stars or
// a chapter's gate, at any scroll position, scrolled either way, at every screen shape.
TEST_F(LevelMap, DecorationsNeverCoverAButtonOrAGate) {
    StoryMenu& map = OpenMap(300);
    struct Shape {
        int width, height;
    };
    const Shape shapes[] = {{540, 960}, {1080, 2340}, {400, 1200}, {720, 960}, {1280, 720}};
    constexpr int kStops = 40;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        Screen::SetSize(shape.width, shape.height);
        Screen::SetSafeArea({0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)});
        backend.Step(2);
        // Totals over all stops of one shape. Without them the test would pass on a map that drew
        // no decorations, or no buttons, since there would be no pair to compare.
        int decorationsSeen = 0, roadPartsSeen = 0;
        for (int stop = 0; stop <= 2 * kStops; ++stop) {
            // Stops 0 to 40 climb the map and 41 to 80 come back down: stop 55 gives 80 - 55 = 25,
            // a scroll of 0.625. Both directions are walked because what is drawn at a place may
            // depend on where the scroll came from.
            const int up = stop <= kStops ? stop : 2 * kStops - stop;
            map.Scroll->SetVerticalNormalizedPosition(static_cast<float>(up) / kStops);
            backend.Step();
            struct Box {
                std::string part;
                Vec2 low, high;
            };
            std::vector<Box> decorations, road;
            for (const UiSystem::Item& item : world.GetSystem<UiSystem>().Collect()) {
                if (!item.visible) continue;
                const std::string part = MapPart(item.graphic->transform());
                if (part.empty()) continue;
                // Low and high both begin at the first corner and widen over the rest, so the box
                // bounds the item along the axes even when it is turned.
                Box box{part, item.corners[0], item.corners[0]};
                for (const Vec2& corner : item.corners) {
                    box.low = {std::min(box.low.x, corner.x), std::min(box.low.y, corner.y)};
                    box.high = {std::max(box.high.x, corner.x), std::max(box.high.y, corner.y)};
                }
                (part == "decoration" ? decorations : road).push_back(box);
            }
            decorationsSeen += static_cast<int>(decorations.size());
            roadPartsSeen += static_cast<int>(road.size());
            // Two boxes overlap when their spans cross on both axes. The comparisons are strict,
            // so boxes that merely touch pass: spans of 0 to 10 and 10 to 20 do not cross.
            for (const Box& d : decorations)
                for (const Box& r : road)
                    EXPECT_FALSE(d.low.x < r.high.x && r.low.x < d.high.x && d.low.y < r.high.y && r.low.y < d.high.y)
                        << "a decoration lies over " << r.part << " at scroll " << up << "/" << kStops;
        }
        EXPECT_GT(decorationsSeen, 0);
        EXPECT_GT(roadPartsSeen, 0);
    }
    Screen::SetSize(540, 960);
    Screen::SetSafeArea({0, 0, 540, 960});
}

TEST_F(LevelMap, TheBottomBarSwitchesTabsAndTheTopBarShowsOnTheMapOnly) {
    OpenMap();
    MapBottomController& bar = *MapBottomController::Instance;
    GameObject& topBar = *MainMenu::Instance->_topPanel;
    ASSERT_EQ(bar.currentSelectedIndex, MapBottomController::kMapTab) << "the bar opens on the map";
    struct Case {
        const char* title;
        int tab;
        const char* screen;
    };
    // The map comes last so that the bar is back on its own tab before the coins' plus is tried;
    // it has no screen of its own here, hence the null.
    const Case cases[] = {
        {"Chapters", MapBottomController::kChapterTab, "ChaptersScreen"},
        {"Hero", MapBottomController::kCharacterTab, "HeroScreen"},
        {"Profile", MapBottomController::kProfileTab, "ProfileScreen"},
        {"Map", MapBottomController::kMapTab, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        bar.allButtons[static_cast<std::size_t>(c.tab)]->ButtonClick();
        backend.Step();
        EXPECT_EQ(bar.currentSelectedIndex, c.tab);
        EXPECT_EQ(topBar.activeSelf(), c.tab == MapBottomController::kMapTab);
        for (const char* screen : {"ChaptersScreen", "HeroScreen", "ProfileScreen"}) {
            Transform* found = MainMenu::Instance->transform().Find(screen);
            ASSERT_TRUE(found) << screen;
            // The null check comes first because a std::string cannot be made from a null pointer;
            // for the map tab all three screens are expected off.
            EXPECT_EQ(found->gameObject().activeSelf(), c.screen && std::string(c.screen) == screen) << screen;
        }
        EXPECT_EQ(bar.selectedPopupName->text, c.title) << "on the highlight";
    }

    // The coins' plus opens the shop tab: the shop over the map, and the map again once it closes.
    MainMenu::Instance->ButtonAddCoinClick();
    backend.Step();
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup));
    EXPECT_EQ(bar.currentSelectedIndex, MapBottomController::kShopTab);
    EXPECT_FALSE(topBar.activeSelf());
    // Nobody presses a tab here: closing the popup has to bring the bar back to the map by itself.
    CanvasManager::Pop(GlobalInfo::UIShopPopup);
    backend.Step();
    EXPECT_EQ(bar.currentSelectedIndex, MapBottomController::kMapTab);
    EXPECT_TRUE(topBar.activeSelf());

    // A banner lifts the bar over it.
    const auto& rect = static_cast<const RectTransform&>(bar.transform());
    // The event is raised by hand, so no advert is needed, and raising it again with false has to
    // bring the bar back down to 0.
    AdManager::OnBannerPresenceChanged.Invoke(true);
    EXPECT_EQ(rect.anchoredPosition.y, AdManager::kBannerBarShift);
    AdManager::OnBannerPresenceChanged.Invoke(false);
    EXPECT_EQ(rect.anchoredPosition.y, 0);
}

TEST(MapLayout, AButtonStandsOnTheStripOfItsHeight) {
    struct Case {
        float y, extendBottom;
        int strip;
    };
    // A height below zero still gives the first strip, and a larger bottom extension, 400 in place
    // of 100, leaves height 5000 on strip 8.
    const Case cases[] = {{0, 100, 0}, {5000, 100, 8}, {1300, 100, 2}, {-400, 100, 0}, {5000, 400, 8}};
    for (const Case& c : cases) EXPECT_EQ(map_layout::StripOfButton(c.y, c.extendBottom), c.strip) << c.y;
    EXPECT_EQ(map_layout::FocusOffset(200, 1600), 0) << "the first levels scroll no further than the start";
    // The offset puts the button at half the view's height: 1600 / 2 - 5000 = -4200. For height
    // 200 the same sum is +600, past the start of the map, so the line above expects 0.
    EXPECT_EQ(map_layout::FocusOffset(5000, 1600), -4200);
}

}  // namespace
}  // namespace tt
