/*
 * Pushes and pops small test screens through CanvasManager's static calls and checks which are
 * open on each layer, what the popup dimmer shows, how Escape is handled and when a closed screen
 * comes back. The fixture registers a builder for each test path; a push runs the builder or
 * reuses a cached screen, and the TestScreen on it records what reaches it. Tests then compare
 * those records with the manager's own lists. Fades, springs and key repeat need simulated time,
 * which the tests supply with m_world.Frames and m_world.Seconds. The builders sit in the
 * Resources registry outside the world, so the fixture removes them itself.
 */
#include "flow/ui/canvas_manager.hpp"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ui_root.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

constexpr const char* kMap = "Test/MapScreen";
constexpr const char* kStory = "Test/StoryScreen";
constexpr const char* kPopupA = "Test/PopupA";
constexpr const char* kPopupB = "Test/PopupB";
constexpr const char* kEntrancePopup = "Test/EntrancePopup";
constexpr const char* kNotAScreen = "Test/NotAScreen";

// A screen that records what the manager does to it.
class TestScreen : public BaseUIMenu {
public:
    // With false the back key is still counted but the screen stays open, as the map does and as
    // the held-key test needs.
    bool closeOnBack = true;
    bool playEntrance = false;
    int inits = 0;
    int safeChoices = 0;
    int mark = 0;
    InitParams lastParams;
    // The dimmer's state name right after this screen's own pop. When one call closes several
    // popups, it shows which went first.
    std::string dimmerAfterPop;

    // Runs on each push, also when the instance comes from the cache, so inits counts pushes and
    // not instances. The parameters are replaced, not added to.
    void Init(const InitParams& initParams) override {
        ++inits;
        lastParams = initParams;
        if (playEntrance) PlayStandardEntrance();
    }
    // The base Pop has to come first: the dimmer is read only once the manager has taken this
    // screen off its list.
    void Pop() override {
        BaseUIMenu::Pop();
        dimmerAfterPop = CanvasManager::PopupAnimator()->CurrentStateName();
    }
    void HandleSafeChoice() override {
        ++safeChoices;
        if (closeOnBack) Pop();
    }
};

// The builder runs later, at each load, so it captures its settings by value; path stays a bare
// pointer, which is fine for the string literals used here. The flags are set before the object is
// returned, so they are in place when the manager calls Init.
void RegisterScreen(const char* path, eUILayer layer, bool closeOnBack = true, bool playEntrance = false) {
    Resources::Register(path, [=](Transform* parent) -> GameObject& {
        GameObject& object = GameObject::Create(path, parent, true);
        auto& screen = object.AddComponent<TestScreen>();
        screen.UILayer = layer;
        screen.closeOnBack = closeOnBack;
        screen.playEntrance = playEntrance;
        // The first child, which the entrance test fetches with GetChild(0) to measure the spring.
        GameObject::Create("Panel", &object.transform(), true);
        return object;
    });
}

class CanvasManagerTest : public ::testing::Test {
protected:
    CanvasManagerTest() {
        // The manager is created on first use and then builds its UI root, so this registration
        // must precede any CanvasManager call.
        RegisterUIRoot();
        RegisterScreen(kMap, eUILayer::Menu, false);
        RegisterScreen(kStory, eUILayer::Menu);
        RegisterScreen(kPopupA, eUILayer::Popup);
        RegisterScreen(kPopupB, eUILayer::Popup);
        RegisterScreen(kEntrancePopup, eUILayer::Popup, true, true);
        // Loads without trouble but carries no BaseUIMenu, which gives the push its second way to
        // fail.
        Resources::Register(kNotAScreen, [](Transform* parent) -> GameObject& {
            return GameObject::Create("Plain", parent, true);
        });
    }
    ~CanvasManagerTest() override {
        for (const char* path : {kMap, kStory, kPopupA, kPopupB, kEntrancePopup, kNotAScreen}) Resources::Unregister(path);
    }

    // Null both when the push failed and when the screen is of another class, so tests assert the
    // pointer before using it.
    static TestScreen* Push(const char* path, const InitParams& params = {}) {
        return dynamic_cast<TestScreen*>(CanvasManager::Push(path, params));
    }
    static std::vector<BaseUIMenu*> Open(eUILayer layer) { return CanvasManager::OpenedMenus(layer); }
    static std::string Dimmer() { return CanvasManager::PopupAnimator()->CurrentStateName(); }
    // The layer's enum value doubles as the child index under the UI root; Popup, for example, is
    // child 2. Reordering either side breaks this lookup.
    static Transform& Container(eUILayer layer) {
        return *CanvasManager::UIRectTrans()->GetChild(static_cast<int>(layer));
    }

    // The key keeps this state until the next call, so a single call with true holds it down over
    // as many frames as the test runs.
    void SetEscape(bool down) { m_world.GetSystem<Input>().PushKey(KeyCode::Escape, down); }
    // A press of Escape of one frame, then released until the key may act again.
    void TapEscape() {
        SetEscape(true);
        m_world.Frames(1);
        SetEscape(false);
        m_world.Seconds(CanvasManager::kBackKeyRepeat);
    }

    test::TestWorld m_world;
};

TEST_F(CanvasManagerTest, TheManagerBuildsTheUIRootWithALayerContainerEach) {
    // Must be asked before instance(), because that call creates the manager.
    EXPECT_FALSE(CanvasManager::IsInstanceValid());
    CanvasManager& manager = CanvasManager::instance();
    EXPECT_TRUE(CanvasManager::IsInstanceValid());
    EXPECT_EQ(manager.gameObject().name, "[@CanvasManager]");
    EXPECT_EQ(&CanvasManager::I(), &manager);
    ASSERT_NE(CanvasManager::UICanvas(), nullptr);
    RectTransform* root = CanvasManager::UIRectTrans();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject().name, "UI");
    EXPECT_EQ(root->parent(), &manager.transform());
    EXPECT_EQ(root->anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(root->anchorMax, (Vec2{1, 1}));
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(root->GetChild(2)->gameObject().name, "Popup");
    EXPECT_EQ(Dimmer(), "Hide");
    const Image* dimmer = root->GetChild(2)->gameObject().GetComponent<Image>();
    ASSERT_TRUE(dimmer && dimmer->sprite);
    EXPECT_EQ(dimmer->sprite->pixels, (std::vector<std::uint32_t>{0x000000FF})) << "filled with BgPopupColor";
}

TEST_F(CanvasManagerTest, PushingAMenuScreenClosesEveryPopupFirst) {
    TestScreen* map = Push(kMap);
    TestScreen* a = Push(kPopupA);
    TestScreen* b = Push(kPopupB);
    ASSERT_TRUE(map && a && b);
    EXPECT_EQ(Dimmer(), "Show");
    EXPECT_TRUE(CanvasManager::IsPopupShown());

    // One push pops both popups from the top down: B leaves while A is still open and records
    // Show, then A leaves the layer empty and records Hide.
    TestScreen* story = Push(kStory);
    ASSERT_TRUE(story);
    EXPECT_TRUE(Open(eUILayer::Popup).empty());
    EXPECT_FALSE(CanvasManager::IsPopupShown());
    EXPECT_EQ(Open(eUILayer::Menu), (std::vector<BaseUIMenu*>{map, story}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(b->dimmerAfterPop, "Show") << "the top popup closes first, with the other still open";
    EXPECT_EQ(a->dimmerAfterPop, "Hide");
    EXPECT_EQ(Dimmer(), "Hide");
    EXPECT_EQ(Push(kPopupA), a) << "a popup closed this way waits in the cache";
}

TEST_F(CanvasManagerTest, PopupsStackAndTheBackKeyActsOnTheTopOne) {
    TestScreen* map = Push(kMap);
    TestScreen* a = Push(kPopupA);
    TestScreen* b = Push(kPopupB);
    ASSERT_TRUE(map && a && b);
    EXPECT_EQ(Open(eUILayer::Popup), (std::vector<BaseUIMenu*>{a, b}));
    // GetCurrentMenu starts at the given layer and goes down, so an empty AlwaysOnTop yields popup
    // B, while starting at Menu skips the popups. GetCurrentMenuByLayer looks at one layer alone.
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::AlwaysOnTop), b);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), map);
    EXPECT_EQ(CanvasManager::GetCurrentMenuByLayer(eUILayer::Background), nullptr);
    EXPECT_EQ(b->transform().GetSiblingIndex(), Container(eUILayer::Popup).childCount() - 1);

    // The dimmer's state name changes with the push, but its colour fades, so the alpha needs some
    // time before it can be checked.
    m_world.Seconds(0.3);
    const Image& dimmer = *Container(eUILayer::Popup).gameObject().GetComponent<Image>();
    EXPECT_GT(dimmer.color.a, 0.5f);
    EXPECT_TRUE(dimmer.raycastTarget) << "the shown dimmer keeps presses off the map";

    TapEscape();
    EXPECT_EQ(b->safeChoices, 1);
    EXPECT_EQ(a->safeChoices, 0);
    EXPECT_EQ(Open(eUILayer::Popup), (std::vector<BaseUIMenu*>{a}));
    EXPECT_EQ(Dimmer(), "Show");

    TapEscape();
    EXPECT_EQ(a->safeChoices, 1);
    EXPECT_EQ(Dimmer(), "Hide");

    TapEscape();
    EXPECT_EQ(map->safeChoices, 1);
    EXPECT_EQ(Open(eUILayer::Menu), (std::vector<BaseUIMenu*>{map})) << "the map ignores the back key";

    m_world.Seconds(0.3);
    EXPECT_LT(dimmer.color.a, 0.01f);
    EXPECT_FALSE(dimmer.raycastTarget);
}

TEST_F(CanvasManagerTest, AClosedScreenIsReusedAndInitRunsAgain) {
    TestScreen* a = Push(kPopupA, {std::any(42)});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->UIIdentifier, kPopupA);
    EXPECT_EQ(a->transform().parent(), &Container(eUILayer::Popup));
    ASSERT_EQ(a->lastParams.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(a->lastParams[0]), 42);
    // Init leaves mark alone, so finding 7 after the next push proves it is the same object.
    // MenuActiveTime, in contrast, must be reset by the manager.
    a->mark = 7;
    a->MenuActiveTime = 3;

    EXPECT_TRUE(CanvasManager::Pop(kPopupA));
    EXPECT_FALSE(CanvasManager::Pop(kPopupA)) << "nothing of that path is open any more";
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(CanvasManager::GetMenu(kPopupA, false), a) << "the closed one is in the cache";

    TestScreen* again = Push(kPopupA);
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->mark, 7);
    EXPECT_EQ(a->inits, 2);
    EXPECT_TRUE(a->lastParams.empty());
    EXPECT_EQ(a->MenuActiveTime, 0);
    EXPECT_TRUE(a->gameObject().activeSelf());

    // The first instance is open and the cache holds no other, so this push has to build a new
    // one.
    TestScreen* second = Push(kPopupA);
    EXPECT_NE(second, a) << "an open screen is never handed out twice";
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(kPopupA), a);

    // Destroyed for good: the next push loads a fresh instance.
    EXPECT_TRUE(CanvasManager::PopSelf(*second, true));
    // Asked before the frame below runs, while second can still be referred to.
    EXPECT_FALSE(CanvasManager::PopSelf(*second, false)) << "not open, while its layer still has a";
    m_world.Frames(1);
    EXPECT_TRUE(CanvasManager::PopSelf(*a, false));
    // The same call on a screen that is not open gives false when its layer holds other screens
    // and true when the layer is empty.
    EXPECT_TRUE(CanvasManager::PopSelf(*a, false)) << "an empty layer reports nothing to do";
    EXPECT_EQ(Push(kPopupA), a) << "only the instance kept in the cache comes back";
    TestScreen* fresh = Push(kPopupA);
    EXPECT_TRUE(fresh && fresh != a && fresh->inits == 1);
}

TEST_F(CanvasManagerTest, TwoQuickPressesOfEscapeCloseOnlyTheTopPopup) {
    TestScreen* a = Push(kPopupA);
    TestScreen* b = Push(kPopupB);
    ASSERT_TRUE(a && b);
    // TapEscape would not do here, since it waits out the repeat time. Each round is one frame
    // down and one frame up, so the second press falls within the repeat time of the first and is
    // ignored.
    for (int press = 0; press < 2; ++press) {
        SetEscape(true);
        m_world.Frames(1);
        SetEscape(false);
        m_world.Frames(1);
    }
    EXPECT_EQ(b->safeChoices, 1);
    EXPECT_EQ(a->safeChoices, 0);
    EXPECT_EQ(Open(eUILayer::Popup), (std::vector<BaseUIMenu*>{a}));
}

TEST_F(CanvasManagerTest, EscapeHeldForHalfASecondActsThreeOrFourTimes) {
    Push(kMap);
    TestScreen* popup = Push(kPopupA);
    ASSERT_TRUE(popup);
    // Keeps the popup open, so every repeat lands on the same counter.
    popup->closeOnBack = false;
    SetEscape(true);
    m_world.Seconds(0.5);
    SetEscape(false);
    // The upper bound below also covers this half second: a released key must add nothing.
    m_world.Seconds(0.5);
    EXPECT_GE(popup->safeChoices, 3);
    EXPECT_LE(popup->safeChoices, 4);

    // Unfocused, the key does nothing.
    const int before = popup->safeChoices;
    CanvasManager::instance().OnApplicationFocus(false);
    TapEscape();
    EXPECT_EQ(popup->safeChoices, before);
    CanvasManager::instance().OnApplicationFocus(true);
    TapEscape();
    // Exactly one more: the tap made without focus was dropped, not saved up for later.
    EXPECT_EQ(popup->safeChoices, before + 1);
}

TEST_F(CanvasManagerTest, PopAllLayerOfMenusClosesTheMapScreen) {
    TestScreen* map = Push(kMap);
    TestScreen* story = Push(kStory);
    ASSERT_TRUE(map && story);
    m_world.Seconds(0.5);
    EXPECT_NEAR(story->MenuActiveTime, 0.5, 1e-3) << "only the top of the Menu layer counts its time";
    EXPECT_EQ(map->MenuActiveTime, 0);

    // Closes the map too, although it ignores the back key, because this path does not go through
    // HandleSafeChoice.
    CanvasManager::PopAllLayer(eUILayer::Menu);
    EXPECT_TRUE(Open(eUILayer::Menu).empty());
    EXPECT_FALSE(map->gameObject().activeSelf());
    EXPECT_FALSE(story->gameObject().activeSelf());
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::AlwaysOnTop), nullptr);
    // On an empty layer this must simply return.
    CanvasManager::PopTop(eUILayer::Menu);
}

TEST_F(CanvasManagerTest, PushingAnUnknownPathIsAClearErrorAndRegistersNothing) {
    // Created ahead of the LogCapture, so the manager's start-up stays out of the captured log.
    CanvasManager::instance();
    struct Case {
        const char* path;
        const char* reported;
    };
    // The first path has no builder at all. The second builds an object that turns out to be no
    // screen, and that object must be gone again, which the child counts check without a frame in
    // between.
    for (const Case c : {Case{"UI/Popup/NoSuchPopup", "UI/Popup/NoSuchPopup"}, Case{kNotAScreen, "no BaseUIMenu"}}) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(CanvasManager::Push(c.path), nullptr);
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.path)) << log.Text();
        EXPECT_TRUE(log.Contains(c.reported)) << log.Text();
        for (int layer = 0; layer < kUILayerCount; ++layer) {
            EXPECT_TRUE(Open(static_cast<eUILayer>(layer)).empty());
            EXPECT_EQ(Container(static_cast<eUILayer>(layer)).childCount(), 0);
        }
        EXPECT_EQ(CanvasManager::GetMenu(c.path, false), nullptr);
        EXPECT_EQ(CanvasManager::UIRectTrans()->childCount(), 4);
    }
    EXPECT_EQ(Dimmer(), "Hide");
    // Layers run from 0 to 3, so 4 and -1 are the nearest values outside.
    EXPECT_THROW(CanvasManager::GetCurrentMenuByLayer(static_cast<eUILayer>(4)), std::out_of_range);
    EXPECT_THROW(CanvasManager::GetCurrentMenu(static_cast<eUILayer>(-1)), std::out_of_range);
}

TEST_F(CanvasManagerTest, TheStandardEntranceSpringsThePanelUpAlsoWhilePaused) {
    // At time scale 0 scaled time stands still, so the spring can move only if it runs on unscaled
    // time.
    Time::SetTimeScale(0);
    TestScreen* popup = Push(kEntrancePopup);
    ASSERT_TRUE(popup);
    Transform& panel = *popup->transform().GetChild(0);
    m_world.Frames(1);
    EXPECT_LT(panel.localScale().x, 0.3f) << "it starts from nothing";
    // With the frame before it this makes nine frames, and 9 / 60 is 0.15 s.
    m_world.Frames(8);  // 0.15 s in: the stretched first spring
    EXPECT_NEAR(panel.localScale().x, 0.95f, 0.02f);
    EXPECT_NEAR(panel.localScale().y, 1.1f, 0.02f);
    m_world.Seconds(0.3);
    EXPECT_TRUE(NearlyEqual(panel.localScale(), Vec3::One()));
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace tt
