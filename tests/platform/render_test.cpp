/*
 * Checks the way from a world of sprites, canvases, images and texts to the flat list of draw
 * commands, and the geometry behind it. Tests build a small scene through the fixture's helpers,
 * run a frame where changes have to settle, build a list and compare its names, corners, colours
 * or fill values. The screen size is shared state that camera and canvas results depend on, so
 * tests that need another size set it before they place anything. World and screen points count y
 * upwards, while the corners in draw commands are window pixels with y downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// A world with a 540 x 960 window and a camera at the origin looking at z = 0.
class RenderTest : public ::testing::Test {
protected:
    // The camera stands at z = -10, so a sprite at z = 0 is 10 units in front of it and a larger z
    // is farther away.
    RenderTest() {
        Screen::SetSize(540, 960);
        camera = &world.CreateObject("Main Camera").AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
    }
    // The screen size outlives the fixture, so a test that changed it must not pass its own size
    // on to the next one.
    ~RenderTest() override { Screen::SetSize(540, 960); }

    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = MakeShapeSprite(name, Sprite::Shape::Rect, {50, 50}, Color::White());
        return renderer;
    }
    RectTransform& AddRect(const std::string& name, Transform& parent) {
        // The third argument asks for an object with a RectTransform, and the cast relies on it.
        // For an object made without it the cast would be undefined behaviour.
        return static_cast<RectTransform&>(world.CreateObject(name, &parent, true).transform());
    }
    Canvas& AddCanvas(const std::string& name, Transform* parent = nullptr) {
        return world.CreateObject(name, parent, true).AddComponent<Canvas>();
    }
    // The size is in canvas units. At the fixture's 540 x 960 window the canvas scale is 0.5, so
    // the default image covers 50 x 50 pixels.
    Image& AddImage(const std::string& name, Transform& parent, Vec2 size = {100, 100}) {
        RectTransform& rect = AddRect(name, parent);
        rect.sizeDelta = size;
        auto& image = rect.gameObject().AddComponent<Image>();
        image.sprite = MakeShapeSprite(name, Sprite::Shape::Rect, {64, 64}, Color::White());
        return image;
    }
    // The names come in the order of the commands, so comparing them also compares the drawing
    // order. A command without a sprite is listed by its text.
    static std::vector<std::string> Names(const RenderList& list) {
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands) names.push_back(c.sprite ? c.sprite->name : "text:" + c.text);
        return names;
    }
    // Returns the first command drawn with that sprite name, or null if there is none. The pointer
    // leads into the list, so the list must outlive it and must not be rebuilt meanwhile; a
    // temporary list cannot be passed and its result kept.
    static const DrawCommand* Find(const RenderList& list, const std::string& name) {
        for (const DrawCommand& c : list.commands)
            if (c.sprite && c.sprite->name == name) return &c;
        return nullptr;
    }

    test::TestWorld world;
    // The world owns the camera. Once a test has destroyed the camera's object, this pointer must
    // not be used again.
    Camera* camera = nullptr;
};

TEST_F(RenderTest, WorldSpritesDrawByLayerThenOrderThenDepthThenHierarchy) {
    struct Entry {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // The entries stand out of drawing order on purpose of the check: layer decides first, so
    // `tutorial` comes last despite its order of -100. Within one order the farther sprite is
    // drawn first, so z = 5 goes before z = 0. The unknown layer name sorts as Default, where z =
    // 2 puts `misspelt` before the two ties at z = 1.
    const Entry entries[] = {
        {"ui", "UI", 0, 0},           {"order1_near", "Default", 1, 0}, {"order1_far", "Default", 1, 5},
        {"back", "Default", -2, -3},  {"tie_first", "Default", 0, 1},   {"tie_second", "Default", 0, 1},
        {"tutorial", "Tutorial", -100, 9}, {"misspelt", "Defualt", 0, 2},
    };
    for (const Entry& e : entries) {
        SpriteRenderer& r = AddSprite(e.name, {0, 0, e.z});
        r.sortingLayerName = e.layer;
        r.sortingOrder = e.order;
    }
    AddSprite("disabled", {0, 0, 0}).SetEnabled(false);
    AddSprite("inactive", {0, 0, 0}).gameObject().SetActive(false);
    // The camera shows 10 units in height and 5.625 in width, so x = 100 is far outside the view.
    AddSprite("off_screen", {100, 0, 0});
    AddSprite("no_sprite", {0, 0, 0}).sprite = nullptr;

    LogCapture log;
    world.Frames(1);
    // This extra build is there for the warning count below: the unknown layer name is met in both
    // builds but may be reported only once.
    BuildRenderList(world);
    const RenderList list = BuildRenderList(world);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"back", "misspelt", "tie_first", "tie_second", "order1_far",
                                                     "order1_near", "ui", "tutorial"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Defualt"));
}

// A builder and a list kept from frame to frame give what a fresh build gives, with nothing left
// over from the frame before.
TEST_F(RenderTest, AReusedBuilderAndListMatchAFreshBuild) {
    SpriteRenderer& front = AddSprite("front", {0, 0, -1});
    SpriteRenderer& back = AddSprite("back", {1, 0, 2});
    AddSprite("middle", {0, 1, 0});
    Canvas& canvas = AddCanvas("hud");
    Image& image = AddImage("badge", canvas.transform());
    auto& label = AddRect("label", canvas.transform()).gameObject().AddComponent<Text>();
    label.text = "a label long enough not to fit in a short string";

    RenderListBuilder builder;
    RenderList kept;
    // A frame runs first so that pending changes settle. Both lists are then built from the same
    // state of the world, and any difference must come from what the builder or the list kept.
    auto expectLikeAFreshBuild = [&](const char* when) {
        world.Frames(1);
        builder.Build(world, kept);
        const RenderList fresh = BuildRenderList(world);
        EXPECT_EQ(kept.commands, fresh.commands) << when;
        EXPECT_EQ(kept.clearColor, fresh.clearColor) << when;
        EXPECT_EQ(Names(kept), Names(fresh)) << when;
    };
    expectLikeAFreshBuild("first frame");
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"back", "middle", "front", "badge", "text:" + label.text}));
    front.gameObject().SetActive(false);
    // At z = -5 the sprite named back is now nearer than middle but still in front of the camera
    // at z = -10, so the two swap places.
    back.transform().SetPosition({1, 0, -5});
    image.gameObject().SetActive(false);
    // The kept list shrinks from five commands to three and a long text gives way to a short one,
    // so leftover entries or characters would show.
    label.text = "short";
    expectLikeAFreshBuild("after changes");
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"middle", "back", "text:short"}));
    // The colour is changed just before the camera goes, so a clear colour remembered from it
    // would differ from the black expected without a camera.
    camera->backgroundColor = Color::Rgb(10, 20, 30);
    world.Destroy(camera->gameObject());
    expectLikeAFreshBuild("without a camera");
    EXPECT_EQ(kept.clearColor, Color::Black());
}

// The builder keeps the world's sprite renderers in hierarchy order from frame to frame; every
// change of the hierarchy reaches the next list. All the sprites tie on layer, order and depth, so
// the hierarchy alone orders them.
TEST_F(RenderTest, AKeptBuilderFollowsEveryChangeOfTheHierarchy) {
    Transform& left = world.CreateObject("left").transform();
    Transform& right = world.CreateObject("right").transform();
    AddSprite("a", {0, 0, 0}, &left);
    SpriteRenderer& b = AddSprite("b", {0, 0, 0}, &left);
    SpriteRenderer& c = AddSprite("c", {0, 0, 0}, &right);

    // The changes build on one another: `names` is the order expected after this change and the
    // ones before it, so inserting or moving a row alters the rows that follow.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> names;
    };
    const std::vector<Change> changes = {
        {"nothing yet", [] {}, {"a", "b", "c"}},
        {"b moved under right, after c", [&] { b.transform().SetParent(&right); }, {"a", "c", "b"}},
        {"b first among its siblings", [&] { b.transform().SetAsFirstSibling(); }, {"a", "b", "c"}},
        {"right first of the roots", [&] { right.SetAsFirstSibling(); }, {"b", "c", "a"}},
        {"a renderer added to left itself",
         [&] {
             // The renderer sits on left itself, and a parent is drawn before its children, so d
             // comes before a although it was added later.
             auto& d = left.gameObject().AddComponent<SpriteRenderer>();
             d.sprite = MakeShapeSprite("d", Sprite::Shape::Rect, {50, 50}, Color::White());
         },
         {"b", "c", "d", "a"}},
        {"c destroyed", [&] { world.Destroy(c.gameObject()); }, {"b", "d", "a"}},
        {"left deactivated", [&] { left.gameObject().SetActive(false); }, {"b"}},
        {"b disabled", [&] { b.SetEnabled(false); }, {}},
        {"left active again", [&] { left.gameObject().SetActive(true); }, {"d", "a"}},
    };
    RenderListBuilder builder;
    RenderList kept;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // The frame comes between the change and the build, so that the list is read after a
        // destroyed object has gone.
        world.Frames(1);
        builder.Build(world, kept);
        EXPECT_EQ(Names(kept), change.names);
        // The names prove the order; comparing whole commands with a fresh build also catches
        // stale positions or colours.
        EXPECT_EQ(kept.commands, BuildRenderList(world).commands);
    }
}

TEST_F(RenderTest, CameraMapsWorldAndScreenBothWays) {
    camera->transform().SetPosition({1, 2, -10});
    // 960 px show 10 world units: 96 px per unit, the camera's position at the screen's centre.
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    // The second point lies 1 unit left of the camera and 2 below it, which gives 270 - 96 = 174
    // and 480 - 192 = 288. The third is the top-right corner: 2.8125 units are 270 pixels and 5
    // units are 480. The screen z is the distance from the camera, so z = 1 gives 11.
    const Case cases[] = {
        {{1, 2, 0}, {270, 480, 10}},
        {{0, 0, 0}, {174, 288, 10}},
        {{3.8125f, 7, 1}, {540, 960, 11}},
    };
    for (const Case& c : cases) {
        const Vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_TRUE(NearlyEqual(screen, c.screen, 1e-3f)) << screen.x << "," << screen.y << "," << screen.z;
        // The way back needs the depth in the screen point's z; without it the world z could not
        // be recovered.
        EXPECT_TRUE(NearlyEqual(camera->ScreenToWorldPoint(screen), c.world, 1e-4f));
    }
    // The value is half the visible height: 2.5 shows 5 units on 960 pixels, or 192 pixels a unit,
    // and the point lies one unit right of the camera and one above it.
    camera->orthographicSize = 2.5f;
    EXPECT_TRUE(NearlyEqual(camera->WorldToScreenPoint({2, 3, 0}), {270 + 192, 480 + 192, 10}, 1e-3f));
}

TEST_F(RenderTest, SpriteQuadFollowsPivotScaleRotationAndFlip) {
    struct Case {
        const char* name;
        Vec2 pivot;
        float scale;
        float rotationZ;
        bool flipX;
        Vec2 topLeft, bottomRight;  // window pixels
    };
    // The sprite is 100 x 50 px at 100 px per unit: 1 x 0.5 world units, 96 x 48 window pixels.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 0, false, {222, 456}, {318, 504}},
        {"scaled and turned", {0.5f, 0.5f}, 2, 90, false, {222, 576}, {318, 384}},
        {"corner pivot flipped", {0, 0}, 1, 0, true, {174, 432}, {270, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case gets a world of its own, with camera and sprite both at x = 1, y = 2, so the
        // pivot falls on the window's centre at (270, 480).
        test::TestWorld local;
        Camera& cam = local.CreateObject("cam").AddComponent<Camera>();
        cam.transform().SetPosition({1, 2, -10});
        GameObject& object = local.CreateObject("tile");
        object.transform().SetPosition({1, 2, 0});
        object.transform().SetLocalScale({c.scale, c.scale, 1});
        object.transform().SetLocalEulerAngles({0, 0, c.rotationZ});
        auto sprite = std::make_shared<Sprite>();
        sprite->size = {100, 50};
        sprite->pivot = c.pivot;
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.flipX = c.flipX;
        renderer.color = Color::Rgb(255, 0, 0, 128);

        const RenderList list = BuildRenderList(local);
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCommand& cmd = list.commands[0];
        // Corner 0 is the sprite's own top left and corner 2 its bottom right, and they turn with
        // it. Scaled by 2 and turned by 90 degrees, the 192 x 96 pixel sprite has its top left at
        // the lower left, (222, 576). The flipped sprite is mirrored about its pivot, so it spans
        // x from 174 to 270 rather than 270 to 366, with corner 0 still on the left.
        ExpectNear(cmd.corners[0], c.topLeft);
        ExpectNear(cmd.corners[2], c.bottomRight);
        EXPECT_EQ(cmd.flipX, c.flipX);
        EXPECT_EQ(cmd.color, renderer.color);
    }
}

TEST_F(RenderTest, CanvasScalesByWidthHeightMatch) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The reference size is 1080 x 1920. A 1080 x 2400 window has a width ratio of 1 and a height
    // ratio of 1.25; match 0 takes the first, match 1 the second, and 0.5 their geometric mean,
    // the square root of 1.25, not 1.125.
    const Case cases[] = {
        {540, 960, 0, 0.5f},       {540, 960, 1, 0.5f},     {1080, 2400, 0, 1},
        {1080, 2400, 1, 1.25f},    {1080, 2400, 0.5f, std::sqrt(1.25f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        Screen::SetSize(c.width, c.height);
        test::TestWorld local;
        Canvas& canvas = local.CreateObject("Canvas", nullptr, true).AddComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);

        auto& full = static_cast<RectTransform&>(local.CreateObject("full", &canvas.transform(), true).transform());
        // Stretched to its parent, this image must cover the whole window whatever the scale is.
        full.StretchToParent();
        full.gameObject().AddComponent<Image>().sprite = MakeShapeSprite("full", Sprite::Shape::Rect, {4, 4}, {});
        auto& box = static_cast<RectTransform&>(local.CreateObject("box", &canvas.transform(), true).transform());
        box.sizeDelta = {200, 100};
        box.anchoredPosition = {100, 0};
        box.gameObject().AddComponent<Image>().sprite = MakeShapeSprite("box", Sprite::Shape::Rect, {4, 4}, {});

        const RenderList list = BuildRenderList(local);
        ASSERT_EQ(list.commands.size(), 2u);
        ExpectNear(list.commands[0].corners[0], {0, 0});
        ExpectNear(list.commands[0].corners[2], {float(c.width), float(c.height)});
        // Offset and size both grow with the scale. At 540 x 960 the scale is 0.5, so the centre
        // is (320, 480) and the corners are (270, 455) and (370, 505).
        const Vec2 centre{c.width / 2.0f + 100 * c.scale, c.height / 2.0f};
        ExpectNear(list.commands[1].corners[0], {centre.x - 100 * c.scale, centre.y - 50 * c.scale});
        ExpectNear(list.commands[1].corners[2], {centre.x + 100 * c.scale, centre.y + 50 * c.scale});
    }
}

// At 1080 x 1920 a canvas unit is a pixel, so corners read directly.
TEST_F(RenderTest, RectTransformPlacesByAnchorsPivotAndSize) {
    Screen::SetSize(1080, 1920);
    Canvas& canvas = AddCanvas("Canvas");
    RectTransform& panel = AddRect("panel", canvas.transform());
    panel.sizeDelta = {400, 300};  // screen points (340, 810) to (740, 1110)

    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec2 size, bottomLeft, topRight;  // size in canvas units, corners in screen points
    };
    // The panel's centre is (540, 960). Where the anchors coincide, sizeDelta is the size itself;
    // where they are apart it is added to the span between them, so the inset case gives 400 - 20
    // by 300 - 40. The top-right case puts its bottom-left pivot at (740 + 10, 1110 - 20).
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {100, 50}, {490, 935}, {590, 985}},
        {"pivot corner at the top-right anchor", {1, 1}, {1, 1}, {0, 0}, {10, -20}, {50, 50}, {50, 50}, {750, 1090}, {800, 1140}},
        {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {380, 260}, {350, 830}, {730, 1090}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 30}, {400, 30}, {340, 815}, {740, 845}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = AddRect(c.name, panel);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        const Rect r = rect.rect();
        ExpectNear(r.size(), c.size);
        // rect() is measured from the pivot, so its lower corner is minus the pivot's share of the
        // size: (-190, -130) for the inset case.
        ExpectNear(r.min(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y});
        const auto corners = rect.GetWorldCorners();
        // World corners start at the bottom left, with the top right at index 2. A draw command's
        // corners start at the top left, so the indices of the two do not correspond.
        ExpectNear(corners[0].xy(), c.bottomLeft);
        ExpectNear(corners[2].xy(), c.topRight);
    }
}

TEST_F(RenderTest, MovingAUiTransformCarriesOverToAnchoredPosition) {
    Screen::SetSize(1080, 1920);
    Canvas& canvas = AddCanvas("Canvas");
    RectTransform& a = AddRect("a", canvas.transform());
    // Anchored at the canvas's bottom-left corner, with one canvas unit to a pixel, the anchored
    // position equals the world position, which makes the check after the move direct.
    a.anchorMin = a.anchorMax = {0, 0};
    RectTransform& other = AddRect("other", canvas.transform());
    other.anchoredPosition = {300, 200};
    // This frame settles the first layout, so the move below starts from transforms that are
    // already placed.
    world.Frames(1);

    // A world-position move (what a move tween does) and a re-parent that keeps the world position.
    a.SetPosition({100, 150, 0});
    world.Frames(1);
    ExpectNear(a.anchoredPosition, {100, 150});
    // With true the world position is kept, so the anchored position has to change instead: from
    // (100, 150) to (-690, -960).
    a.SetParent(&other, true);
    world.Frames(1);
    ExpectNear(a.position().xy(), {100, 150});
    // Anchored at the bottom-left of `other` (centred at 840, 1160, 100 x 100).
    ExpectNear(a.anchoredPosition, {100 - 790, 150 - 1110});
}

TEST_F(RenderTest, ImageFillAndAspectReachTheRenderList) {
    Canvas& canvas = AddCanvas("Canvas");
    struct Case {
        Image::FillMethod method;
        float amount;
        int origin;
        float listedAmount;
        bool fromEnd;
    };
    // Amounts are clamped to the range 0 to 1 on their way into the list, so 1.5 becomes 1 and
    // -0.2 becomes 0. Origin 1 means filling from the end for the three methods tried here. An
    // image with amount 0 still has its command.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, 0, 0.25f, false},
        {Image::FillMethod::Horizontal, 0.5f, 1, 0.5f, true},
        {Image::FillMethod::Vertical, 1.5f, 1, 1, true},
        {Image::FillMethod::Radial360, -0.2f, 1, 0, true},
        {Image::FillMethod::Radial360, 0.75f, 0, 0.75f, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Image& image = AddImage("fill" + std::to_string(i), canvas.transform());
        image.fillMethod = cases[i].method;
        image.fillAmount = cases[i].amount;
        image.fillOrigin = cases[i].origin;
    }
    // 200 x 200 canvas units (100 x 100 px) holding a 2:1 sprite: 100 x 50 px, centred.
    Image& wide = AddImage("wide", canvas.transform(), {200, 200});
    wide.sprite = MakeShapeSprite("wide", Sprite::Shape::Rect, {64, 32}, Color::White());
    wide.preserveAspect = true;

    // An image without a sprite is not dropped: it is drawn with a sprite named UI/Plain, which is
    // looked for below.
    AddImage("bare", canvas.transform()).sprite = nullptr;
    const RenderList list = BuildRenderList(world);
    ASSERT_NE(Find(list, "UI/Plain"), nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const DrawCommand* cmd = Find(list, "fill" + std::to_string(i));
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->fillMethod, cases[i].method);
        EXPECT_FLOAT_EQ(cmd->fillAmount, cases[i].listedAmount);
        EXPECT_EQ(cmd->fillFromEnd, cases[i].fromEnd);
    }
    const DrawCommand* cmd = Find(list, "wide");
    ASSERT_NE(cmd, nullptr);
    // The command carries the fitted area, not the image's own rectangle, which would reach from
    // (220, 430) to (320, 530).
    ExpectNear(cmd->corners[0], {220, 455});
    ExpectNear(cmd->corners[2], {320, 505});
}

TEST_F(RenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Canvas& canvas = AddCanvas("Canvas");
    RectTransform& panel = AddRect("panel", canvas.transform());
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = AddRect("inner", panel);
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    // Both groups above it count: 0.8 x 0.5 x 0.5 gives an alpha of 0.2. Red, green and blue stay
    // as they are.
    AddImage("deep", inner).color = {0.2f, 0.4f, 0.6f, 0.8f};
    AddImage("shallow", panel);
    AddImage("outside", canvas.transform()).color.a = 0.8f;
    RectTransform& hidden = AddRect("hidden", canvas.transform());
    // A group alpha of 0 leaves the image below it out of the list altogether, rather than listing
    // it as invisible.
    hidden.gameObject().AddComponent<CanvasGroup>().alpha = 0;
    AddImage("faded out", hidden);
    Text& label = AddRect("label", panel).gameObject().AddComponent<Text>();
    label.text = "Level 3";
    label.fontSize = 60;

    const RenderList list = BuildRenderList(world);
    // The order is that of the tree, walked depth first: the inner group's image, the panel's
    // other children, then the image outside the panel.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"deep", "shallow", "text:Level 3", "outside"}));
    const DrawCommand& deep = *Find(list, "deep");
    EXPECT_EQ(deep.color, (Color{0.2f, 0.4f, 0.6f, 0.2f}));
    EXPECT_FLOAT_EQ(Find(list, "shallow")->color.a, 0.5f);
    EXPECT_FLOAT_EQ(Find(list, "outside")->color.a, 0.8f);
    // The label has no sprite, so Find cannot reach it and it is taken by its place in the order
    // just checked.
    const DrawCommand& text = list.commands[2];
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    EXPECT_FLOAT_EQ(text.fontSize, 30);  // canvas scale 0.5
}

TEST_F(RenderTest, CanvasesDrawAfterTheWorldBySortingLayerAndOrder) {
    // Tutorial is the last of the layers used here, and the sprite is still drawn first: the world
    // comes before the canvases whatever its layer.
    AddSprite("world", {0, 0, 0}).sortingLayerName = "Tutorial";
    Canvas& popups = AddCanvas("Popups");
    popups.sortingLayerName = "UI";
    popups.sortingOrder = 5;
    Canvas& menu = AddCanvas("Menu");
    // The menu names no layer of its own and is drawn before the popups although its order, 10, is
    // higher than their 5. The layer is compared before the order.
    menu.sortingOrder = 10;
    AddImage("menu back", menu.transform());
    Canvas& hint = AddRect("hint", menu.transform()).gameObject().AddComponent<Canvas>();
    // With its own sorting the nested canvas leaves the menu's place in the order and is drawn by
    // its own layer, after the popups.
    hint.overrideSorting = true;
    hint.sortingLayerName = "Tutorial";
    AddImage("hint arrow", hint.transform());
    Canvas& plain = AddRect("plain", menu.transform()).gameObject().AddComponent<Canvas>();
    plain.sortingLayerName = "Tutorial";  // no override: drawn with the menu
    AddImage("plain image", plain.transform());
    AddImage("menu front", menu.transform());
    AddImage("popup", popups.transform());
    Canvas& off = AddCanvas("Off");
    AddImage("off image", off.transform());
    // Disabling the canvas alone is enough to take the image below it out of the list.
    off.SetEnabled(false);

    EXPECT_EQ(Names(BuildRenderList(world)), (std::vector<std::string>{"world", "menu back", "plain image",
                                                                      "menu front", "popup", "hint arrow"}));
}

}  // namespace
}  // namespace tt
