#include "content/screen_fitting.hpp"

#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// What the board and the screens need of every portrait shape: the world view at least 18 units
// tall (the board, the tray and the bars at 9:16) and 10.125 wide (the tray's wood is 9.8), and
// the canvas at least the reference 1080 x 1920 units, so no screen is cut.
class ShapeFitting : public ::testing::Test {
protected:
    ShapeFitting() {
        camera = &world.CreateObject("Main Camera").AddComponent<Camera>();
        camera->orthographicSize = 9;
        topBar = &world.CreateObject("TopBar", nullptr, true).AddComponent<Canvas>();
        ui = &world.CreateObject("UI", nullptr, true).AddComponent<Canvas>();
        // A nested canvas draws with its root's scale; it needs no follower of its own.
        nested = &world.CreateObject("Nested", &ui->transform(), true).AddComponent<Canvas>();
        FitCanvasesToDevice(world, *camera);
    }
    ~ShapeFitting() override { Screen::SetSize(540, 960); }

    Vec2 CanvasSize(const Canvas& canvas) const {
        const float scale = canvas.scaleFactor();
        return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    }

    test::TestWorld world;
    Camera* camera = nullptr;
    Canvas* topBar = nullptr;
    Canvas* ui = nullptr;
    Canvas* nested = nullptr;
};

TEST_F(ShapeFitting, EveryRootCanvasFollowsTheDeviceOnce) {
    EXPECT_TRUE(topBar->GetComponent<CanvasFollowDevice>());
    EXPECT_TRUE(ui->GetComponent<CanvasFollowDevice>());
    EXPECT_FALSE(nested->GetComponent<CanvasFollowDevice>());
    FitCanvasesToDevice(world, *camera);
    EXPECT_EQ(ui->gameObject().GetComponents<CanvasFollowDevice>().size(), 1u);
}

TEST_F(ShapeFitting, TheBoardAndTheScreensFitEveryPortraitShape) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"3:4 tablet", 1536, 2048},  {"2:3", 720, 1080},       {"9:16", 1080, 1920},   {"9:18", 1080, 2160},
        {"9:19.5", 1080, 2340},      {"9:20", 1080, 2400},     {"9:21", 1080, 2520},   {"1080 x 1944", 1080, 1944},
        {"a small 3:4 window", 720, 960}, {"a landscape window", 960, 540}, {"a 1:3 window", 400, 1200},
        {"a 1:5 window", 240, 1200},      {"a 5:1 strip", 2000, 400},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        world.Frames(1);
        const float viewHeight = 2 * camera->orthographicSize;
        EXPECT_GE(viewHeight, 18 - 1e-3f) << c.name;
        EXPECT_GE(viewHeight * camera->aspect(), 10.125f - 1e-3f) << c.name;
        for (const Canvas* canvas : {topBar, ui}) {
            const Vec2 size = CanvasSize(*canvas);
            EXPECT_GE(size.x, 1080 - 8.0f) << c.name;
            EXPECT_GE(size.y, 1920 - 8.0f) << c.name;
        }
    }
}

TEST_F(ShapeFitting, TallPhonesKeepTheWidthAndTabletsTheHeight) {
    // Not tiny on a tall phone: the canvas spans the reference width exactly.
    Screen::SetSize(1080, 2520);
    world.Frames(1);
    EXPECT_NEAR(CanvasSize(*ui).x, 1080, 0.5f);
    EXPECT_NEAR(2 * camera->orthographicSize * camera->aspect(), 10.125f, 1e-3f);
    Screen::SetSize(1536, 2048);
    world.Frames(1);
    EXPECT_NEAR(CanvasSize(*ui).y, 1920, 0.5f);
    EXPECT_NEAR(camera->orthographicSize, 9, 1e-3f);
}

TEST_F(ShapeFitting, TheSkyCoversTheWholeFittedView) {
    GameObject& frame = world.CreateObject("BGFrame");
    frame.AddComponent<CoverCameraView>().size = {12, 20};
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c : {Case{1080, 1920, 1}, Case{1536, 2048, 13.5f / 12}, Case{1080, 2520, 23.625f / 20}}) {
        Screen::SetSize(c.width, c.height);
        world.Frames(1);
        EXPECT_NEAR(frame.transform().localScale().x, c.scale, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(frame.transform().localScale().y, c.scale, 1e-3f) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace tt
