/*
 * Drives a World through the headless backend and checks what a component sees: the number of
 * updates, the clock and the quit message. Run steps a given number of frames and then quits,
 * while Step only advances. The last test covers the text measuring of the headless renderer.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"
#include "platform/render/screen.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

class FrameCounter : public Component {
public:
    int updates = 0;
    int quits = 0;
    void Update() override { ++updates; }
    void OnApplicationQuit() override { ++quits; }
};

TEST(HeadlessBackend, RunStepsFixedFramesThenQuits) {
    World world;
    HeadlessBackend backend(world);
    // Constructing the backend has already set the screen size, here to its defaults.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    auto& counter = world.CreateObject("Counter").AddComponent<FrameCounter>();
    EXPECT_TRUE(backend.Run(120));
    EXPECT_EQ(counter.updates, 120);
    EXPECT_EQ(world.time().frameCount, 120);
    // 120 frames of 1/60 s make 2 s, compared with a tolerance because 1/60 has no exact binary
    // form and the error adds up.
    EXPECT_NEAR(world.time().time, 2.0, kTimeTolerance);
    EXPECT_EQ(counter.quits, 1);
}

TEST(HeadlessBackend, StepUsesTheChosenDeltaAndDoesNotQuit) {
    World world;
    HeadlessBackend backend(world, 1.0f / 30, 720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    auto& counter = world.CreateObject("Counter").AddComponent<FrameCounter>();
    backend.Step(30);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 1.0, kTimeTolerance);
    EXPECT_EQ(counter.updates, 30);
    EXPECT_EQ(counter.quits, 0);
}

TEST(HeadlessBackend, RunWithoutAFrameCountIsRefused) {
    World world;
    HeadlessBackend backend(world);
    auto& counter = world.CreateObject("Counter").AddComponent<FrameCounter>();
    LogCapture log;
    // A refused run leaves the world untouched: no update and no quit message, just one logged
    // error.
    EXPECT_FALSE(backend.Run(0));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(counter.quits, 0);
}

TEST(HeadlessRenderer, MeasuresCharactersNotBytesAndLinesByHeight) {
    HeadlessRenderer renderer;
    Vec2 plain = renderer.MeasureText("Carrot", 40, false);
    EXPECT_FLOAT_EQ(renderer.MeasureText("Carröt", 40, false).x, plain.x);
    EXPECT_GT(renderer.MeasureText("Carrot", 40, true).x, plain.x);
    // The width is that of the widest line, "Carrot", since "Pie" is shorter; the height grows
    // with the number of lines.
    Vec2 twoLines = renderer.MeasureText("Carrot\nPie", 40, false);
    EXPECT_FLOAT_EQ(twoLines.x, plain.x);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * plain.y);
}

}  // namespace
}  // namespace tt
