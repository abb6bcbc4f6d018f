/*
 * Registers small scenes, loads them in a TestWorld and looks for the objects their steps create.
 * Register ties a scene name to a function that returns weighted steps. After LoadScene the
 * objects can be looked up without running a frame, while LoadSceneAsync returns a handle that
 * moves on as world.Frames runs. The frame budget set before a load decides how many steps fit in
 * a frame, so a test can hold a load midway or finish it in one go.
 */
#include "platform/scene_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// A scene of `steps` steps of the given weights; each makes one object named after its step.
void RegisterCounted(const std::string& name, std::vector<double> weights) {
    // The function runs later, when the scene is loaded, so it holds its own copies of the name
    // and weights.
    SceneManager::Register(name, [name, weights] {
        std::vector<SceneLoadStep> steps;
        for (std::size_t i = 0; i < weights.size(); ++i)
            steps.push_back({"part " + std::to_string(i), weights[i],
                             [name, i] { World::Current().CreateObject(name + " " + std::to_string(i)); }});
        return steps;
    });
}

class SceneManagerTest : public ::testing::Test {
protected:
    test::TestWorld world;
    SceneManager& scenes = world.GetSystem<SceneManager>();
};

TEST_F(SceneManagerTest, AStepAFrameReportsProgressByWeightThenEndsTheOldScene) {
    RegisterCounted("weighted", {1, 3, 4});
    GameObject& old = world.CreateObject("old scene");
    GameObject& kept = world.CreateObject("music");
    scenes.DontDestroyOnLoad(kept);
    // A budget too small for more than one step a frame.
    scenes.SetFrameBudget(1e-9);

    auto load = scenes.LoadSceneAsync("weighted");
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load->progress(), 0);
    // The weights add up to 8: the first step brings 1/8, the second (1 + 3)/8. The third is
    // checked apart because it ends the load.
    const float expected[] = {1.0f / 8, 4.0f / 8};
    for (float share : expected) {
        world.Frames(1);
        EXPECT_FLOAT_EQ(load->progress(), share);
        EXPECT_FALSE(load->isDone());
        EXPECT_TRUE(world.Find("old scene")) << "the old scene stays until the load is done";
    }
    world.Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1);
    // The old scene is looked for one frame after isDone turns true; the music stays because it
    // was passed to DontDestroyOnLoad.
    world.Frames(1);
    EXPECT_FALSE(world.Find("old scene"));
    EXPECT_TRUE(world.Find("music"));
    for (const char* made : {"weighted 0", "weighted 1", "weighted 2"}) EXPECT_TRUE(world.Find(made)) << made;
    EXPECT_EQ(scenes.activeScene(), "weighted");
    (void)old;
}

TEST_F(SceneManagerTest, NoBudgetLoadsTheWholeSceneInOneFrame) {
    RegisterCounted("quick", {1, 1, 1, 1});
    // Zero means no limit, not no time: the four steps run in a single frame.
    scenes.SetFrameBudget(0);
    auto load = scenes.LoadSceneAsync("quick");
    world.Frames(1);
    EXPECT_TRUE(load->isDone());
}

// A screen whose Start opens another, as the game scene's menu opens the map over the level screen.
struct OpensOnStartToo : Component {
    void Start() override { World::Current().CreateObject("opened by the opened one"); }
};
struct OpensOnStart : Component {
    // The component added here has a Start of its own, so the scene needs two rounds of Starts
    // after its step.
    void Start() override { World::Current().CreateObject("opened by Start").AddComponent<OpensOnStartToo>(); }
};

TEST_F(SceneManagerTest, TheFrameThatEndsALoadAlreadyShowsWhatTheScenesStartsMade) {
    SceneManager::Register("starts", [] {
        return std::vector<SceneLoadStep>{
            {"menu", 1, [] { World::Current().CreateObject("menu").AddComponent<OpensOnStart>(); }}};
    });
    scenes.SetFrameBudget(0);
    auto load = scenes.LoadSceneAsync("starts");
    world.Frames(1);
    ASSERT_TRUE(load->isDone());
    // Nothing runs between this frame's end and its drawing: what its Starts open must be there now.
    EXPECT_TRUE(world.Find("opened by Start"));
    EXPECT_TRUE(world.Find("opened by the opened one"));
}

TEST_F(SceneManagerTest, UnknownSceneOrSecondLoadIsRefusedAndReported) {
    RegisterCounted("slow", {1, 1});
    scenes.SetFrameBudget(1e-9);
    LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("nowhere"));
    EXPECT_FALSE(scenes.LoadSceneAsync("nowhere"));
    EXPECT_TRUE(log.Contains("nowhere")) << log.Text();
    // No frame runs between these two calls, so the first load is still under way when the second
    // is refused.
    ASSERT_TRUE(scenes.LoadSceneAsync("slow"));
    EXPECT_FALSE(scenes.LoadSceneAsync("slow")) << "one load at a time";
}

TEST_F(SceneManagerTest, AFailingStepIsReportedAndTheLoadGoesOn) {
    SceneManager::Register("shaky", [] {
        // The throwing step comes first, so finding "good" afterwards shows that the next step
        // still ran.
        return std::vector<SceneLoadStep>{
            {"broken part", 1, [] { throw std::runtime_error("disk gone"); }},
            {"good part", 1, [] { World::Current().CreateObject("good"); }},
        };
    });
    LogCapture log;
    EXPECT_TRUE(scenes.LoadScene("shaky"));
    EXPECT_TRUE(log.Contains("broken part")) << log.Text();
    EXPECT_TRUE(log.Contains("disk gone")) << log.Text();
    EXPECT_TRUE(world.Find("good"));
}

}  // namespace
}  // namespace tt
