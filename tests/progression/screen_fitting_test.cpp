/*
 * Checks how the picture is fitted to the device: camera size and canvas scaling by the screen's
 * shape, a panel's anchors by the safe area, and a layer's parallax by the scroll.
 * BlendResolutions is tried first as a plain function, then through CanvasFollowDevice, which
 * writes its result to a camera and a canvas. The component tests change the shared Screen or move
 * an object and then run frames, since the components react during a frame. The shape is height
 * divided by width throughout, so taller screens have larger values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/fitting/canvas_follow_device.hpp"
#include "progression/fitting/update_canvas_safe_size.hpp"
#include "progression/map/update_with_scroll.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// The default reference shapes, with values that tell the entries apart.
const std::vector<ResolutionInfor> kShapes{
    {.Aspect = 1.333984375f, .CamSize = 5, .PerspectiveSize = 50, .Scaler = 1},
    {.Aspect = 1.7777778f, .CamSize = 9, .PerspectiveSize = 60, .Scaler = 0.5f},
    {.Aspect = 2.1662223f, .CamSize = 11, .PerspectiveSize = 70, .Scaler = 0},
};

// The table covers a half-open range: a shape equal to the first entry is blended, one equal to
// the last is not. Outside it there is no result at all, not the nearest entry.
TEST(BlendResolutions, BlendsBetweenTheNeighbouringShapesAndLeavesOthersAlone) {
    struct Case {
        const char* name;
        float aspect;
        bool inTable;
        float camSize, scaler;
    };
    // The share of the way from the second shape to the third: 0.2222 / 0.3884 is about 0.572.
    // Camera size is then 9 + 2 * 0.572 = 10.144 and scaler 0.5 - 0.5 * 0.572 = 0.214, the numbers
    // the later tests expect at 1080 x 2160.
    const float t = (2.0f - 1.7777778f) / (2.1662223f - 1.7777778f);  // about 0.572
    const Case cases[] = {
        {"1080 x 1920 is the second shape", 1920.0f / 1080, true, 9, 0.5f},
        {"1080 x 2160 lies past the middle of the second and third", 2160.0f / 1080, true, 9 + 2 * t, 0.5f - 0.5f * t},
        {"the first shape itself", 1.333984375f, true, 5, 1},
        {"1536 x 2048 is just below the first shape", 2048.0f / 1536, false, 0, 0},
        {"the last shape is outside", 2.1662223f, false, 0, 0},
        {"a 9:21 phone is above the last", 21.0f / 9, false, 0, 0},
    };
    EXPECT_NEAR(t, 0.572f, 1e-3f);
    for (const Case& c : cases) {
        const auto shape = BlendResolutions(kShapes, c.aspect);
        ASSERT_EQ(shape.has_value(), c.inTable) << c.name;
        // Outside the table there is nothing to compare; the zeros in those rows are fillers.
        if (!shape) continue;
        EXPECT_NEAR(shape->CamSize, c.camSize, 1e-3f) << c.name;
        EXPECT_NEAR(shape->Scaler, c.scaler, 1e-3f) << c.name;
    }
    // Blending needs two neighbours, so an empty table gives nothing, and neither does a single
    // entry, even at exactly its own shape.
    EXPECT_FALSE(BlendResolutions({}, 1.5f));
    EXPECT_FALSE(BlendResolutions({kShapes[0]}, kShapes[0].Aspect));
}

// Starts on 1080 x 1920, the second shape, with a main camera of size 7. No shape in the table
// yields 7, so a camera still at 7 was not fitted.
class ScreenFitting : public ::testing::Test {
protected:
    ScreenFitting() {
        Screen::SetSize(1080, 1920);
        camera = &world.CreateObject("Main Camera").AddComponent<Camera>();
        camera->orthographicSize = 7;
    }
    // The screen is shared by all tests in the program, so its size is put back.
    ~ScreenFitting() override { Screen::SetSize(540, 960); }

    Canvas& MakeCanvas() { return world.CreateObject("Canvas", nullptr, true).AddComponent<Canvas>(); }
    // Without a camera given, the follower fits the main one. The shapes are taken by value, so
    // its sorting cannot touch the shared table.
    CanvasFollowDevice& Follow(Canvas& canvas, std::vector<ResolutionInfor> shapes = kShapes, Camera* fitted = nullptr) {
        return canvas.gameObject().AddComponent<CanvasFollowDevice>(std::move(shapes), true, fitted);
    }

    test::TestWorld world;
    Camera* camera = nullptr;
};

TEST_F(ScreenFitting, FitsWhenMadeAndAgainWhenTheScreenChangesShape) {
    Canvas& canvas = MakeCanvas();
    CanvasFollowDevice& follow = Follow(canvas);
    EXPECT_NEAR(follow.Aspect, 1.7777778f, 1e-5f);
    // No frame has run yet: adding the component is enough to fit.
    EXPECT_NEAR(camera->orthographicSize, 9, 1e-3f);
    EXPECT_NEAR(canvas.matchWidthOrHeight, 0.5f, 1e-3f);

    Screen::SetSize(1080, 2160);
    world.Frames(1);
    EXPECT_NEAR(follow.Aspect, 2.0f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize, 10.144f, 1e-2f);
    EXPECT_NEAR(canvas.matchWidthOrHeight, 0.214f, 1e-2f);

    // A tablet below the first shape keeps what the last fitting made.
    Screen::SetSize(1536, 2048);
    world.Frames(1);
    // The shape is still recorded, 2048 / 1536 = 1.3333, although it lies below the table and
    // nothing is fitted to it.
    EXPECT_NEAR(follow.Aspect, 1.3333333f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize, 10.144f, 1e-2f);
    EXPECT_NEAR(follow.CurCamSize, 10.144f, 1e-2f);
    EXPECT_NEAR(canvas.matchWidthOrHeight, 0.214f, 1e-2f);
}

TEST_F(ScreenFitting, FitsTheCameraItIsGivenAndTheMainCameraOnceThatIsGone) {
    // A scene loading behind another: the other scene's camera is still the main one.
    auto& sceneCamera = world.CreateObject("Scene Camera").AddComponent<Camera>();
    sceneCamera.orthographicSize = 3;
    Follow(MakeCanvas(), kShapes, &sceneCamera);
    EXPECT_NEAR(sceneCamera.orthographicSize, 9, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize, 7, 1e-3f);

    // The screen keeps its shape here, so it is the loss of the camera alone that must bring about
    // the new fitting.
    world.Destroy(sceneCamera.gameObject());
    world.Frames(2);
    EXPECT_NEAR(camera->orthographicSize, 9, 1e-3f);
}

TEST_F(ScreenFitting, ADisabledFollowerLeavesTheLayoutAlone) {
    Canvas& canvas = MakeCanvas();
    CanvasFollowDevice& follow = Follow(canvas);
    follow.SetEnabled(false);
    Screen::SetSize(1080, 2160);
    world.Frames(2);
    // Asked for directly as well: a disabled follower must refuse this call too, or the camera
    // would go to 10.144.
    follow.FixCamSizeFollowScreen();
    EXPECT_NEAR(camera->orthographicSize, 9, 1e-3f);
}

TEST_F(ScreenFitting, ShapesWrittenOutOfOrderAreSortedBeforeTheyAreBlended) {
    Screen::SetSize(1080, 2160);
    Canvas& canvas = MakeCanvas();
    CanvasFollowDevice& follow = Follow(canvas, {kShapes[2], kShapes[0], kShapes[1]});
    EXPECT_EQ(follow.Resolutions[0].Aspect, kShapes[0].Aspect);
    EXPECT_NEAR(camera->orthographicSize, 10.144f, 1e-2f);
}

TEST_F(ScreenFitting, TheSafePanelCoversTheSafeAreaAndFollowsIt) {
    Canvas& canvas = MakeCanvas();
    // The last argument gives the object a RectTransform, which the unchecked cast relies on.
    auto& panel = static_cast<RectTransform&>(world.CreateObject("Safe", &canvas.transform(), true).transform());
    auto& safe = panel.gameObject().AddComponent<UpdateCanvasSafeSize>();
    world.Frames(1);
    // No cut-outs: the whole screen.
    EXPECT_EQ(panel.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(panel.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(safe.LastSafeArea, (Rect{0, 0, 1080, 1920}));

    // Starts 60 up from the bottom and is 1780 high, so its top edge is at 1840, leaving 80 free
    // above. Anchors are these edges divided by the screen's height of 1920.
    Screen::SetSafeArea({0, 60, 1080, 1780});
    world.Frames(1);
    EXPECT_EQ(panel.anchorMin, (Vec2{0, 60.0f / 1920}));
    EXPECT_EQ(panel.anchorMax, (Vec2{1, 1840.0f / 1920}));

    // A new screen size brings a new safe area: the whole of the larger screen.
    Screen::SetSize(1080, 2400);
    world.Frames(1);
    EXPECT_EQ(panel.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(panel.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(safe.LastSafeArea, (Rect{0, 0, 1080, 2400}));
}

TEST_F(ScreenFitting, APanelNotAskedToUseTheSafeAreaKeepsItsAnchors) {
    Canvas& canvas = MakeCanvas();
    auto& panel = static_cast<RectTransform&>(world.CreateObject("Panel", &canvas.transform(), true).transform());
    panel.anchorMin = {0.2f, 0.2f};
    // Switched off after the component is added but before a frame runs, so adding it must not
    // move the anchors either.
    panel.gameObject().AddComponent<UpdateCanvasSafeSize>().useSafeArea = false;
    Screen::SetSafeArea({0, 60, 1080, 1780});
    world.Frames(2);
    EXPECT_EQ(panel.anchorMin, (Vec2{0.2f, 0.2f}));
}

TEST_F(ScreenFitting, ParallaxMovesByTheContentsScrollTimesItsSpeed) {
    struct Case {
        float speed;
        float scrolled;
        float moved;
    };
    for (const Case& c : {Case{0.5f, 100, 50}, Case{0.5f, -100, -50}, Case{1.3f, 100, 130}, Case{-0.4f, 100, -40},
                          Case{0, 100, 0}}) {
        GameObject& content = world.CreateObject("Content");
        GameObject& cloud = world.CreateObject("Cloud");
        cloud.transform().SetPosition({3, 7, 1});
        auto& parallax = cloud.AddComponent<UpdateWithScroll>();
        parallax.Content = &content.transform();
        parallax.Speed = c.speed;
        world.Frames(1);
        // The scroll comes in two halves. At speed 0.5 the cloud should stand 25 higher after the
        // first and 50 after the second, so the movement must follow the total and not count the
        // first half twice.
        content.transform().SetPosition({0, c.scrolled / 2, 0});
        world.Frames(1);
        content.transform().SetPosition({0, c.scrolled, 0});
        // The second of these frames has no scrolling in it, and the cloud must not drift on.
        world.Frames(2);
        // Movement is added to the cloud's own starting height of 7, and its sideways position
        // stays untouched.
        EXPECT_NEAR(cloud.transform().position().y, 7 + c.moved, 1e-3f) << c.speed << " " << c.scrolled;
        EXPECT_EQ(cloud.transform().position().x, 3);
        world.Destroy(content);
        world.Destroy(cloud);
        world.Frames(1);
    }
}

}  // namespace
}  // namespace tt
