/*
 * Drives UI components in a small test world with pointer and wheel input and checks what they do
 * and what gets drawn. One fixture supplies a canvas, helpers that build images and buttons, and a
 * lookup in a freshly built render list; a second one adds a scrolling list with a button inside.
 * Tests push input in window pixels, run frames so that it takes effect, then compare positions in
 * canvas units, which are twice as fine at this window size. The last test needs no world and
 * checks event listeners alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/event.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/toggle.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// A 540 x 960 window (canvas scale 0.5: one window pixel is two canvas units).
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Screen::SetSize(540, 960);
        canvas = &world.CreateObject("Canvas", nullptr, true).AddComponent<Canvas>();
    }
    // The screen size is static and outlives the test, so a test that changes it must not pass its
    // size on to the next one.
    ~UiTest() override { Screen::SetSize(540, 960); }

    RectTransform& AddRect(const std::string& name, Transform& parent, Vec2 size = {100, 100}) {
        auto& rect = static_cast<RectTransform&>(world.CreateObject(name, &parent, true).transform());
        rect.sizeDelta = size;
        return rect;
    }
    Image& AddImage(const std::string& name, Transform& parent, Vec2 size = {100, 100}) {
        auto& image = AddRect(name, parent, size).gameObject().AddComponent<Image>();
        // The sprite takes the object's name because Find looks draw commands up by sprite name.
        image.sprite = MakeShapeSprite(name, Sprite::Shape::Rect, {8, 8}, Color::White());
        return image;
    }
    Button& AddButton(const std::string& name, Transform& parent, int& clicks, Vec2 size = {200, 200}) {
        Image& image = AddImage(name, parent, size);
        auto& button = image.gameObject().AddComponent<Button>();
        // The counter is held by reference, so it has to outlive the last click on the button.
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    void Press(Vec2 at) { world.GetSystem<Input>().PushPointerDown(at); }
    void Move(Vec2 to) { world.GetSystem<Input>().PushPointerMove(to); }
    void Release(Vec2 at) { world.GetSystem<Input>().PushPointerUp(at); }
    // Builds a new list on each call, so changes made since the last frame show up. The returned
    // pointer leads into m_list and is good only until the next Find; null means that no command
    // draws a sprite of that name.
    const DrawCommand* Find(const std::string& name) {
        m_list = BuildRenderList(world);
        for (const DrawCommand& c : m_list.commands)
            if (c.sprite && c.sprite->name == name) return &c;
        return nullptr;
    }

    test::TestWorld world;
    Canvas* canvas = nullptr;

private:
    RenderList m_list;
};

// A list of 1000 x 1600 canvas units in the middle of the screen (window pixels x 20..520,
// y 80..880), its content 4000 units tall and anchored at the top: it scrolls from 0 to 2400.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        Image& list = AddImage("list", canvas->transform(), {1000, 1600});
        scroll = &list.gameObject().AddComponent<ScrollRect>();
        content = &AddRect("content", list.transform());
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        // With anchors from 0 to 1 across, a width of 0 here means as wide as the list; the height
        // is absolute because both y anchors are 1.
        content->sizeDelta = {0, 4000};
        scroll->content = content;
        // The first row: window pixels y 130..230 at rest.
        auto& row = static_cast<RectTransform&>(AddButton("row", *content, clicks, {800, 200}).transform());
        row.anchorMin = row.anchorMax = {0.5f, 1};
        row.pivot = {0.5f, 1};
        row.anchoredPosition = {0, -100};
        // Runs a frame so the list is laid out before a test presses on it.
        world.Frames(1);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DragMovesContentWithThePointerAndClamps) {
    struct Case {
        const char* name;
        float fromY, toY;
        float contentY;
        float normalizedY;
    };
    // Window y grows downwards and a pixel is two units: 50 pixels up scroll 100 units, 200 down
    // would give -400 and stop at 0, and 1370 up would give 2740 and stop at 2400. The normalized
    // position runs the other way, 1 at the top and 0 at the bottom.
    const Case cases[] = {
        {"follows the pointer", 500, 450, 100, 1 - 100.0f / 2400},
        {"stops at the top", 500, 700, 0, 1},
        {"stops at the bottom", 870, -500, 2400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->anchoredPosition = {};
        world.Frames(1);
        Press({270, c.fromY});
        Move({270, c.toY});
        world.Frames(1);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.contentY);
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalizedY, 1e-4f);
        EXPECT_TRUE(scroll->dragging());
        Release({270, c.toY});
        world.Frames(1);
        // A released drag leaves speed behind, which would carry the content away from the next
        // case's start.
        scroll->StopMovement();
    }
    // The content's graphics are clipped to the list.
    content->anchoredPosition = {};
    const DrawCommand* row = Find("row");
    ASSERT_NE(row, nullptr);
    // The clip is x, y, width and height in window pixels, that is the list's rectangle and not
    // the row's own.
    EXPECT_EQ(row->clip, (std::array<float, 4>{20, 80, 500, 800}));
}

TEST_F(ScrollTest, ReleasedContentGlidesOnAndComesToRestInRange) {
    Press({270, 800});
    // Six moves of 20 pixels make 120 pixels or 240 units. A frame runs after each, so the drag
    // has a speed to hand over on release.
    for (int i = 1; i <= 6; ++i) {
        Move({270, 800 - 20.0f * i});
        world.Frames(1);
    }
    const float released = content->anchoredPosition.y;
    EXPECT_FLOAT_EQ(released, 240);
    Release({270, 680});
    world.Frames(5);
    EXPECT_GT(content->anchoredPosition.y, released);
    world.Seconds(6);
    // The speed has to reach exactly 0, not merely become small.
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_LE(content->anchoredPosition.y, 2400);
    EXPECT_GT(content->anchoredPosition.y, released);
}

TEST_F(ScrollTest, TheWheelGlidesTheListUnderThePointer) {
    struct Case {
        const char* name;
        Vec2 pointer;
        float notches;
        float startY, restY;
    };
    // One notch is worth about 240 units, and a negative count scrolls down: -2 leads from 0 to
    // 480, and +1 from 1000 to 760. The last pointer, at x 5, is left of the list, which starts at
    // x 20.
    const Case cases[] = {
        {"two notches towards the player show what lies below", {270, 500}, -2, 0, 480},
        {"away from the player at the top stays at the top", {270, 500}, 3, 0, 0},
        {"away from the player goes back up", {270, 500}, 1, 1000, 760},
        {"beside the list nothing moves", {5, 500}, -2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->anchoredPosition = {0, c.startY};
        scroll->StopMovement();
        // The wheel acts on what lies under the pointer, so the pointer is moved there a frame
        // before the notches arrive.
        Move(c.pointer);
        world.Frames(1);
        world.GetSystem<Input>().PushScroll(c.notches);
        world.Frames(2);
        // Cases that stay where they are have no movement to measure.
        if (c.restY != c.startY) {
            // Smooth: on its way after a frame, not there at once.
            const float gone = std::fabs(content->anchoredPosition.y - c.startY);
            EXPECT_GT(gone, 0);
            EXPECT_LT(gone, std::fabs(c.restY - c.startY) * 0.5f);
        }
        world.Seconds(6);
        EXPECT_NEAR(content->anchoredPosition.y, c.restY, 12) << "about one notch's distance per notch";
    }
    // A list being dragged follows the finger only.
    content->anchoredPosition = {};
    scroll->StopMovement();
    Press({270, 500});
    Move({270, 450});
    world.Frames(1);
    // Had the notches counted during the drag, the content would leave the 100 units that the
    // finger's 50 pixels gave it.
    world.GetSystem<Input>().PushScroll(-2);
    world.Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    Release({270, 450});
    world.Frames(1);
}

TEST_F(ScrollTest, OnlyAPressWithoutADragClicksARowButton) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        int clicks;
    };
    // The row covers y 130 to 230. A wobble of a few pixels still clicks, but a move of 60 pixels
    // makes the press a drag for good, even when it is released over the button again.
    const Case cases[] = {
        {"tap", {}, {270, 180}, 1},
        {"small wobble", {{274, 184}}, {272, 181}, 1},
        {"drag and back", {{270, 120}, {270, 180}}, {270, 180}, 0},
        {"released off the button", {}, {270, 600}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        content->anchoredPosition = {};
        world.Frames(1);
        Press({270, 180});
        for (Vec2 m : c.moves) Move(m);
        Release(c.release);
        world.Frames(1);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiTest, NonInteractableButtonsAreGreyedAndDoNotClick) {
    int clicks = 0;
    Button& own = AddButton("own", canvas->transform(), clicks);
    RectTransform& group = AddRect("group", canvas->transform());
    // The flag sits on the parent only; the grouped button has to pick it up from there.
    group.gameObject().AddComponent<CanvasGroup>().interactable = false;
    Button& grouped = AddButton("grouped", group, clicks);
    grouped.GetComponent<Image>()->color = {1, 0.5f, 0.5f, 1};

    EXPECT_EQ(Find("own")->color, Color::White());
    own.interactable = false;
    const Color grey{Selectable::kDisabledTint.r, Selectable::kDisabledTint.g, Selectable::kDisabledTint.b, 1};
    EXPECT_EQ(Find("own")->color, grey);
    // The disabled tint multiplies the image's own colour and does not replace it, hence the
    // factor 0.5 on green and blue.
    const Color tinted{Selectable::kDisabledTint.r, 0.5f * Selectable::kDisabledTint.g, 0.5f * Selectable::kDisabledTint.b, 1};
    EXPECT_EQ(Find("grouped")->color, tinted);

    // Called directly, past any hit test, so the buttons themselves must refuse the click.
    own.OnPointerClick();
    grouped.OnPointerClick();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsGraphicOnlyWhenOn) {
    Image& box = AddImage("box", canvas->transform(), {200, 200});
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    Image& check = AddImage("check", box.transform());
    toggle.graphic = Ref<Graphic>(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
    world.Frames(1);
    EXPECT_EQ(Find("check"), nullptr);

    for (int i = 0; i < 2; ++i) {
        // The middle of the 540 x 960 window, where the box is centred.
        Press({270, 480});
        Release({270, 480});
        world.Frames(1);
        EXPECT_EQ(toggle.isOn(), i == 0);
        EXPECT_EQ(Find("check") != nullptr, i == 0);
    }
    // Neither call may add to the list: the first is silent by design, and the second finds the
    // toggle already on.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, SafeAreaFollowsTheScreensSafeArea) {
    Screen::SetSize(1080, 2400);
    RectTransform& panel = AddRect("panel", canvas->transform());
    panel.gameObject().AddComponent<SafeArea>();
    Screen::SetSafeArea({0, 100, 1080, 2200});
    world.Frames(1);
    EXPECT_EQ(panel.anchorMin, (Vec2{0, 100.0f / 2400}));
    // The area starts at 100 and is 2200 high, so it ends at 2300 of 2400.
    EXPECT_EQ(panel.anchorMax, (Vec2{1, 2300.0f / 2400}));
    auto corners = panel.GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 100, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2300, 1e-3f);

    // The area changes while the panel exists, and one more frame must be enough to follow it.
    Screen::SetSafeArea({40, 0, 1000, 2400});
    world.Frames(1);
    corners = panel.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 40, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1040, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2400, 1e-3f);
}

TEST(UiEventTest, ListenersRemovedDuringInvokeDoNotRunAndAddedOnesWaitForTheNext) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    // Captured by reference, because the first listener is added before the id of the second one
    // is known.
    UiEvent<int>::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    // The first listener removes an id that is already gone, which must do no harm, and adds
    // another late listener. Only the one added in the previous round runs now, so "late 2"
    // appears once.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    calls.clear();
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tt
