/*
 * Follows pointer and key events from the moment they are pushed into Input to the button, world
 * object or polling component that receives them. Pushed events take effect when the world next
 * runs a frame, so the tests push, step and then compare counters. The shared fixture puts a
 * button over a tile, so a press at the window centre shows which of the two gets it. Later tests
 * cover the per-frame input queries and the repeat of a held key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/event_system.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_repeat.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

class MouseCounter : public Component {
public:
    int downs = 0;
    int ups = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
};

// A 540 x 960 window, a camera showing 10 world units of height (96 px per unit) centred on the
// origin, a 2 x 2 tile there (window pixels 174..366, 384..576) and a 100 x 100 px button over
// the tile's middle, inside a panel.
class InputTest : public ::testing::Test {
public:
    InputTest() {
        Screen::SetSize(540, 960);
        world.CreateObject("Main Camera").AddComponent<Camera>().transform().SetPosition({0, 0, -10});
        tile = &AddTile("tile", 0, 0);
        canvas = &world.CreateObject("Canvas", nullptr, true).AddComponent<Canvas>();
        panel = &world.CreateObject("panel", &canvas->transform(), true);
        GameObject& object = world.CreateObject("button", &panel->transform(), true);
        // The cast relies on the object having been created with `true` as the last argument,
        // which gives it a RectTransform. The 200 units come out as 100 px, since the canvas
        // scales by half in this window.
        static_cast<RectTransform&>(object.transform()).sizeDelta = {200, 200};
        image = &object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~InputTest() override { Screen::SetSize(540, 960); }

    // Tiles all sit at x = y = 0 with the same 2 x 2 box, so they differ only in depth and sorting
    // order.
    MouseCounter& AddTile(const std::string& name, float z, int order) {
        GameObject& object = world.CreateObject(name);
        object.transform().SetPosition({0, 0, z});
        object.AddComponent<BoxCollider2D>(Vec2{2, 2});
        object.AddComponent<SpriteRenderer>().sortingOrder = order;
        return object.AddComponent<MouseCounter>();
    }
    // Press and release go into separate frames, so a component sees them as two steps, as with a
    // real tap.
    void Tap(Vec2 at) {
        world.GetSystem<Input>().PushPointerDown(at);
        world.Frames(1);
        world.GetSystem<Input>().PushPointerUp(at);
        world.Frames(1);
    }

    test::TestWorld world;
    MouseCounter* tile = nullptr;
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(InputTest, PressGoesToTheButtonBeforeTheWorldUnderIt) {
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tile->downs, 0);

    // Beside the button but still on the tile; released elsewhere, the tile still hears it.
    world.GetSystem<Input>().PushPointerDown({270, 560});
    world.Frames(1);
    // y = 560 is 80 px from the centre: outside the button, which reaches 50 px, but inside the
    // tile, which reaches 96 px.
    EXPECT_EQ(tile->downs, 1);
    world.GetSystem<Input>().PushPointerUp({10, 10});
    world.Frames(1);
    EXPECT_EQ(tile->ups, 1);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released off it: no click, and the world never hears it.
    world.GetSystem<Input>().PushPointerDown({270, 480});
    // Both events are pushed before a single frame and must still be handled in the order they
    // came.
    world.GetSystem<Input>().PushPointerUp({270, 560});
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tile->downs, 1);
}

// One way of configuring the scene before the press, and whether the button should still take it.
// The function gets the fixture itself, which is why the fixture's members are public.
struct PassCase {
    const char* name;
    std::function<void(InputTest&)> setUp;
    bool buttonTakesIt;
};

// InputTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PressRoutingTest : public InputTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PressRoutingTest, OnlyAnInputTakingButtonKeepsThePressFromTheWorld) {
    const PassCase& c = GetParam();
    c.setUp(*this);
    // No pointer event has arrived yet, so nothing counts as hovered although the button sits at
    // the centre.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    world.GetSystem<Input>().PushPointerDown({270, 480});
    world.Frames(1);
    // The hover query agrees with the routing: a button that does not take input is not reported,
    // and the press falls through to the tile.
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.buttonTakesIt);
    world.GetSystem<Input>().PushPointerUp({270, 480});
    world.Frames(1);
    EXPECT_EQ(clicks, c.buttonTakesIt ? 1 : 0);
    EXPECT_EQ(tile->downs, c.buttonTakesIt ? 0 : 1);
    EXPECT_EQ(tile->ups, c.buttonTakesIt ? 0 : 1);
    // Moving off the button must clear the hover state even with no press involved.
    world.GetSystem<Input>().PushPointerMove({10, 10});
    world.Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// GoogleTest accepts only letters, digits and underscores in the generated names, hence the
// underscores in the case names.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressRoutingTest,
    ::testing::Values(
        PassCase{"interactable", [](InputTest&) {}, true},
        PassCase{"not_interactable", [](InputTest& s) { s.button->interactable = false; }, false},
        PassCase{"group_without_raycasts",
                 [](InputTest& s) { s.panel->AddComponent<CanvasGroup>().blocksRaycasts = false; }, false},
        PassCase{"group_not_interactable",
                 [](InputTest& s) { s.panel->AddComponent<CanvasGroup>().interactable = false; }, false},
        PassCase{"no_raycast_target", [](InputTest& s) { s.image->raycastTarget = false; }, false},
        PassCase{"inactive", [](InputTest& s) { s.button->gameObject().SetActive(false); }, false},
        PassCase{"canvas_disabled", [](InputTest& s) { s.canvas->SetEnabled(false); }, false}),
    [](const ::testing::TestParamInfo<PassCase>& param) { return std::string(param.param.name); });

TEST_F(InputTest, WorldPressGoesToTheNearestColliderThenTheHigherSortingOrder) {
    // The fixture's button and tile share the spot pressed below, so both are switched off to
    // leave just the two tiles of each case.
    button->gameObject().SetActive(false);
    tile->gameObject().SetActive(false);
    struct Case {
        float zA;
        int orderA;
        float zB;
        int orderB;
        bool aWins;
    };
    // The camera is at z = -10, so a smaller z is nearer. In the last case a is 9 units away and b
    // is 10, so a wins despite b's order of 9; order decides only at equal depth, as in the third
    // case, where 5 beats 1.
    const Case cases[] = {{0, 0, 1, 0, true}, {1, 0, 0, 0, false}, {0, 1, 0, 5, false}, {0, 5, 0, 1, true}, {-1, 0, 0, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zA) + "/" + std::to_string(c.orderA) + " vs " + std::to_string(c.zB) + "/" +
                     std::to_string(c.orderB));
        MouseCounter& a = AddTile("a", c.zA, c.orderA);
        MouseCounter& b = AddTile("b", c.zB, c.orderB);
        Tap({270, 480});
        EXPECT_EQ(a.downs, c.aWins ? 1 : 0);
        EXPECT_EQ(b.downs, c.aWins ? 0 : 1);
        EXPECT_EQ(a.ups + b.ups, 1);
        // The pair is removed at once, or it would compete with the next pair at the same place.
        world.DestroyImmediate(a.gameObject());
        world.DestroyImmediate(b.gameObject());
    }
}

// Reads the frame's input state in Update, as game code does.
class InputRecorder : public Component {
public:
    // One frame's answers, in the order in which Update fills them in; the defaulted comparison
    // lets a whole frame be checked at once.
    struct Frame {
        bool keyDown, key, keyUp, mouseDown, mouse, mouseUp;
        bool operator==(const Frame&) const = default;
    };
    std::vector<Frame> frames;
    Vec3 mouse{};
    void Update() override {
        frames.push_back({Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                          Input::GetKeyUp(KeyCode::Escape), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                          Input::GetMouseButtonUp(0)});
        mouse = Input::MousePosition();
    }
};

TEST_F(InputTest, QueriesDescribeTheEventsOfTheirFrame) {
    button->gameObject().SetActive(false);
    auto& recorder = world.CreateObject("recorder").AddComponent<InputRecorder>();
    Input& input = world.GetSystem<Input>();
    using F = InputRecorder::Frame;
    struct Step {
        std::function<void()> events;
        F expected;
    };
    // Each step is one frame. The second pushes a key-down for a key already held, which must not
    // count as a new press, and the third pushes nothing, so only the held states stay true.
    const Step steps[] = {
        {[&] { input.PushKey(KeyCode::Escape, true); input.PushPointerDown({100, 200}); },
         F{true, true, false, true, true, false}},
        {[&] { input.PushKey(KeyCode::Escape, true); }, F{false, true, false, false, true, false}},
        {[] {}, F{false, true, false, false, true, false}},
        {[&] { input.PushKey(KeyCode::Escape, false); input.PushPointerUp({100, 200}); },
         F{false, false, true, false, false, true}},
        {[&] {
             // A press and release between two frames shows both edges in the one frame, with the
             // held state already false, so a quick tap is not lost.
             input.PushKey(KeyCode::Escape, true);
             input.PushKey(KeyCode::Escape, false);
             input.PushPointerDown({100, 200});
             input.PushPointerUp({100, 200});
         },
         F{true, false, true, true, false, true}},
        {[] {}, F{false, false, false, false, false, false}},
    };
    for (const Step& s : steps) {
        s.events();
        world.Frames(1);
    }
    // One recorded entry per step is required before the loop indexes both lists together.
    ASSERT_EQ(recorder.frames.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(recorder.frames[i], steps[i].expected) << "frame " << i;
    // Events measure y from the top of the window and MousePosition from the bottom: 960 - 200 =
    // 760.
    EXPECT_TRUE(NearlyEqual(recorder.mouse, {100, 760, 0}));
}

class RepeatCounter : public Component {
public:
    // At 60 frames per second the 0.15 s interval is nine frames.
    KeyRepeat repeat{KeyCode::Escape, 0.15f};
    std::vector<int> actedOnFrames;
    void Update() override {
        // The repeat is polled once per frame, and the frame numbers on which it says to act are
        // kept so that the spacing can be checked exactly.
        if (repeat.Update()) actedOnFrames.push_back(world().time().frameCount);
    }
};

TEST_F(InputTest, KeyRepeatActsOnThePressAndEveryIntervalWhileHeld) {
    auto& counter = world.CreateObject("popups").AddComponent<RepeatCounter>();
    Input& input = world.GetSystem<Input>();
    const int start = world.time().frameCount;
    input.PushKey(KeyCode::Escape, true);
    // The hold lasts 30 frames. Acting on frame 1 and every nine frames after gives 1, 10, 19 and
    // 28; the next would be 37, after the release.
    world.Seconds(0.5);
    input.PushKey(KeyCode::Escape, false);
    world.Seconds(0.5);
    // The press, then 0.15, 0.30 and 0.45 s into the hold.
    EXPECT_EQ(counter.actedOnFrames, (std::vector<int>{start + 1, start + 10, start + 19, start + 28}));

    // A second press 0.03 s after the first does not act again: two stacked popups, one closes.
    counter.actedOnFrames.clear();
    input.PushKey(KeyCode::Escape, true);
    world.Frames(1);
    input.PushKey(KeyCode::Escape, false);
    world.Frames(1);
    input.PushKey(KeyCode::Escape, true);
    world.Frames(1);
    input.PushKey(KeyCode::Escape, false);
    world.Frames(1);
    EXPECT_EQ(counter.actedOnFrames.size(), 1u);
    // Pressed again once the interval is over, it acts.
    world.Seconds(0.15);
    input.PushKey(KeyCode::Escape, true);
    world.Frames(1);
    input.PushKey(KeyCode::Escape, false);
    world.Frames(1);
    EXPECT_EQ(counter.actedOnFrames.size(), 2u);

    // A key already down when the watcher starts is not acted on until it is pressed again.
    input.PushKey(KeyCode::Escape, true);
    world.Frames(1);
    auto& late = world.CreateObject("late").AddComponent<RepeatCounter>();
    // The key stays down for more than three intervals, so holding it alone must not start the
    // repeat.
    world.Seconds(0.5);
    EXPECT_TRUE(late.actedOnFrames.empty());
}

}  // namespace
}  // namespace tt
