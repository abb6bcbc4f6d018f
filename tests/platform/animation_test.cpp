/*
 * Checks, frame by frame, how three animation components advance clips, change what plays and
 * report events. Each test builds a small world, adds a component with clips or states, steps the
 * world a counted number of frames and compares state, callbacks and log text with results worked
 * out by hand. The world's frame counter ties these together, because listeners and registered
 * operations store entries such as "Land@30". At the usual 1/60 s step, an expected frame is a
 * duration in seconds times 60.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animation.hpp"
#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/log.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// Records what the animation components tell the object.
struct Recorder : Component {
    // Entries read name@frame and are appended in call order, so one comparison checks which
    // operations ran, when, and in what order.
    std::vector<std::string> calls;
    void Awake() override {
        // The operations go to the receiver of this component's own object, which is how an event
        // on an animation component of the same object reaches them by name.
        auto& receiver = AnimationEventReceiver::Of(gameObject());
        receiver.RegisterOperation("Footstep", *this, &Recorder::Footstep);
        receiver.RegisterOperation("Land", *this, &Recorder::Land);
    }
    void Footstep() { calls.push_back("Footstep@" + std::to_string(Time::FrameCount())); }
    void Land() { calls.push_back("Land@" + std::to_string(Time::FrameCount())); }
};

// The world is declared before the two references because members are initialised in declaration
// order and both refer to things created through it. At 1/60 s a frame the clips last 30 and 15
// frames.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        skeleton.AddClip("rabbit_Jump", 0.5f);
        skeleton.AddClip("rabbit_idle", 0.25f);
        // No owner is passed, so this listener stays when another object is destroyed;
        // ListenerBoundToADestroyedOwnerIsDropped relies on that.
        skeleton.OnComplete.Add([this](const std::string& clip) {
            completions.push_back(clip + "@" + std::to_string(world.time().frameCount));
        });
    }
    test::TestWorld world;
    GameObject& rabbit = world.CreateObject("rabbit");
    SkeletonAnimation& skeleton = rabbit.AddComponent<SkeletonAnimation>();
    std::vector<std::string> completions;
};

// The 50 frames a second pass is the hard one: the clip must end on step 25 although the summed
// time is still a hair short of 0.5 s, so an exact comparison with the duration would end it one
// frame late.
TEST_F(SkeletonTest, OnceClipCompletesOnTheFrameItsDurationIsReachedAndHolds) {
    // 1/60 s sums to a little over 0.5 s in 30 steps, 1/50 s to a little under in 25.
    for (const int framesPerSecond : {60, 50}) {
        SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second");
        const float step = 1.0f / static_cast<float>(framesPerSecond);
        const int frames = framesPerSecond / 2;
        completions.clear();
        // In the second pass the same clip is already held at its end, so this call also has to
        // restart it from zero and clear its completed state.
        skeleton.SetAnimation(0, "rabbit_Jump", false);
        for (int i = 1; i < frames; ++i) world.Step(step);
        EXPECT_FALSE(skeleton.IsComplete());
        EXPECT_TRUE(completions.empty());
        EXPECT_LT(skeleton.NormalizedTime(), 1.0f);
        // The frame counter runs on between passes, so the expected frame is taken from it: 30 in
        // the first pass, then 30 + 20 held frames + 25 = 75 in the second.
        const int edgeFrame = world.time().frameCount + 1;
        world.Step(step);
        EXPECT_TRUE(skeleton.IsComplete());
        EXPECT_EQ(completions, std::vector<std::string>{"rabbit_Jump@" + std::to_string(edgeFrame)});
        for (int i = 0; i < 20; ++i) world.Step(step);
        EXPECT_EQ(completions.size(), 1u) << "a once clip ends once";
        EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_Jump");
        EXPECT_FLOAT_EQ(skeleton.NormalizedTime(), 1.0f) << "it holds its last frame";
    }
}

// The elapsed clip time is frames / 60 times both scales. For view x2 and 45 frames that is 1.5 s,
// or six loops of 0.25 s; for either scale at 0.5 it is 0.375 s, one loop and a half.
TEST_F(SkeletonTest, LoopCompletesEveryCycleAtTheViewAndGameSpeed) {
    struct Case {
        float viewScale;
        float gameScale;
        int frames;
        std::size_t completions;
        // Position within the current loop. After 52 frames, 0.8667 s have passed, three loops
        // take 0.75 s, and the remaining 0.1167 s is 7/15 of a loop.
        float normalized;
    };
    // 0.25 s loop stepped at 1/60 s.
    const Case cases[] = {
        {1, 1, 45, 3, 0},
        {1, 1, 52, 3, 7 / 15.0f},
        {2, 1, 45, 6, 0},
        {0.5f, 1, 45, 1, 0.5f},
        {1, 0.5f, 45, 1, 0.5f},
        {0, 1, 45, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view x" << c.viewScale << ", game x" << c.gameScale << ", " << c.frames
                                        << " frames");
        completions.clear();
        // Both scales are set in each case because the fixture is shared by the whole table and
        // the previous case's values would otherwise carry over.
        skeleton.timeScale = c.viewScale;
        world.time().timeScale = c.gameScale;
        skeleton.SetAnimation(0, "rabbit_idle", true);
        world.Frames(c.frames);
        EXPECT_EQ(completions.size(), c.completions);
        // On a loop boundary the position must have wrapped to 0; a value just under 1 from
        // rounding would fail here.
        EXPECT_NEAR(skeleton.NormalizedTime(), c.normalized, 1e-3);
        EXPECT_FALSE(skeleton.IsComplete()) << "a loop never completes";
    }
}

// The sign of the delay picks the reference point: zero or less counts from the end of the current
// clip, more than zero from its start. So -0.1 gives 0.4 s, frame 24, and 0.2 gives frame 12.
TEST_F(SkeletonTest, QueuedClipStartsAtTheEndOrAfterItsDelay) {
    struct Case {
        float delay;
        int switchFrame;
    };
    // After a 0.5 s once clip: at its end, 0.1 s before it, or 0.2 s after the first one starts.
    const Case cases[] = {{0, 30}, {-0.1f, 24}, {0.2f, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        skeleton.SetAnimation(0, "rabbit_Jump", false);
        skeleton.AddAnimation(0, "rabbit_idle", true, c.delay);
        // Stopping one frame early and then stepping once pins the switch to an exact frame, so
        // both an early and a late switch fail.
        world.Frames(c.switchFrame - 1);
        EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_Jump");
        world.Frames(1);
        EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_idle");
        EXPECT_TRUE(skeleton.IsLooping());
    }
}

// A loop has no final end, so a queued clip takes the end of the cycle being played. Twenty frames
// in, that is the second cycle's end at frame 30, neither at once nor at the first end, which has
// already passed.
TEST_F(SkeletonTest, QueueAfterALoopWaitsForTheLoopInProgressToEnd) {
    skeleton.SetAnimation(0, "rabbit_idle", true);
    world.Frames(20);  // a third into the second loop
    skeleton.AddAnimation(0, "rabbit_Jump", false, 0);
    world.Frames(9);
    EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_idle");
    world.Frames(1);
    EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_Jump");
}

// The handler calls SetAnimation while the completion is still being reported, so the component
// must not overwrite the new clip once the listeners return.
TEST_F(SkeletonTest, CompletionHandlerMayStartTheNextClip) {
    skeleton.OnComplete.Add([this](const std::string& clip) {
        if (clip == "rabbit_Jump") skeleton.SetAnimation(0, "rabbit_idle", true);
    });
    skeleton.SetAnimation(0, "rabbit_Jump", false);
    world.Frames(30);
    EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_idle");
    world.Frames(15);
    // The new clip starts from zero on frame 30 and first advances on frame 31, so its first loop
    // ends 15 frames later, at 45.
    EXPECT_EQ(completions, (std::vector<std::string>{"rabbit_Jump@30", "rabbit_idle@45"}));
}

TEST_F(SkeletonTest, ListenerBoundToADestroyedOwnerIsDropped) {
    GameObject& other = world.CreateObject("listener");
    auto& owner = other.AddComponent<Recorder>();
    int calls = 0;
    // The second argument ties the listener to a component; once that component is destroyed, the
    // listener must no longer be called.
    skeleton.OnComplete.Add([&calls](const std::string&) { ++calls; }, &owner);
    world.DestroyImmediate(other);
    skeleton.SetAnimation(0, "rabbit_idle", true);
    world.Frames(15);
    EXPECT_EQ(calls, 0);
    // The fixture's own listener still gets the loop's single completion, which shows that the
    // clip did finish and that only the bound listener was dropped.
    EXPECT_EQ(completions.size(), 1u);
}

// An event at time 0 fires on the first frame that advances the clip, not inside SetAnimation,
// hence Footstep@1. On a shared boundary the ending loop's events come before those of the loop
// that starts.
TEST_F(SkeletonTest, EventsOfALoopFireEachCycle) {
    auto& recorder = rabbit.AddComponent<Recorder>();
    skeleton.AddEvent("rabbit_idle", 0, "Footstep");
    skeleton.AddEvent("rabbit_idle", 0.25f, "Land");
    skeleton.SetAnimation(0, "rabbit_idle", true);
    world.Frames(30);
    // 0.25 s is both the end of the first loop and the start of the second.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Footstep@1", "Land@15", "Footstep@15", "Land@30",
                                                        "Footstep@30"}));
}

TEST_F(SkeletonTest, NamesAndSkinsByLookup) {
    skeleton.AddSkin("ClassicSafari");
    skeleton.AddSkin("Arab");
    EXPECT_FLOAT_EQ(skeleton.ClipDuration("rabbit_Jump"), 0.5f);
    EXPECT_EQ(skeleton.Skins(), (std::vector<std::string>{"ClassicSafari", "Arab"}));
    EXPECT_TRUE(skeleton.SetSkin("Arab"));
    int setupPoses = 0;
    skeleton.OnSetupPose.Add([&setupPoses] { ++setupPoses; });
    skeleton.SetToSetupPose();
    EXPECT_EQ(setupPoses, 1);

    skeleton.SetAnimation(0, "rabbit_idle", true);
    // Capturing starts only here, so the count of three below covers the unknown clip duration,
    // the unknown clip to play and the unknown skin.
    LogCapture log;
    EXPECT_EQ(skeleton.ClipDuration("Sitting"), 0.0f);
    // The message has to carry both the clip asked for and the object's name, so that a log line
    // can be traced to its source.
    EXPECT_TRUE(log.Contains("Sitting") && log.Contains("rabbit")) << log.Text();
    skeleton.SetAnimation(0, "rabbit_flying", false);
    EXPECT_TRUE(log.Contains("rabbit_flying"));
    EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_idle") << "an unknown clip leaves what plays";
    EXPECT_FALSE(skeleton.SetSkin("Viking"));
    EXPECT_EQ(skeleton.Skin(), "Arab");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);

    // This comes after the warning count because it logs as well. The clip exists, so what is
    // refused is the track.
    skeleton.SetAnimation(1, "rabbit_Jump", false);
    EXPECT_EQ(skeleton.CurrentClipName(), "rabbit_idle") << "only track 0 plays";
    EXPECT_TRUE(log.Contains("track 1"));
}

// The clip named in the field is started by the first frame, not by AddComponent, so the clip and
// both fields have to be set before that frame.
TEST_F(SkeletonTest, StartingAnimationPlaysWhenTheViewStarts) {
    GameObject& avatar = world.CreateObject("avatar");
    auto& view = avatar.AddComponent<SkeletonAnimation>();
    view.AddClip("1_Idle_continuous_animation", 1.0f);
    view.animationName = "1_Idle_continuous_animation";
    view.loop = true;
    world.Frames(1);
    EXPECT_EQ(view.CurrentClipName(), "1_Idle_continuous_animation");
    EXPECT_TRUE(view.IsLooping());
}

// Idle is the default because it is added first. Jump leaves by itself through its next state,
// while Hidden has none and stays at its end until a condition moves it.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator.AddState({.name = "Idle", .duration = 1.0f, .loop = true});
        animator.AddState({.name = "Jump", .duration = 0.5f, .next = "Idle"});
        animator.AddState({.name = "Hidden", .duration = 0.2f});
        animator.AddTransition("Idle", "Jump", AnimatorCondition::Trigger("jump"));
        // This transition applies from any state while isShow is false, so SetUp leaves isShow
        // true; otherwise the tests would drift into Hidden on their first frame.
        animator.AddAnyStateTransition("Hidden", AnimatorCondition::Bool("isShow", false));
        animator.AddTransition("Hidden", "Idle", AnimatorCondition::Bool("isShow", true));
        animator.SetBool("isShow", true);
    }
    test::TestWorld world;
    GameObject& hero = world.CreateObject("hero");
    Recorder& recorder = hero.AddComponent<Recorder>();
    Animator& animator = hero.AddComponent<Animator>();
};

// The frame that takes the transition also advances the new state. After 1 + 28 frames Jump has
// played 29/60 s, which is 29/30 of its 0.5 s, and frame 30 leaves it.
TEST_F(AnimatorTest, TriggerStartsAStateThatLeavesAtItsExitTime) {
    EXPECT_TRUE(animator.IsInState("Idle")) << "the first state is the default";
    animator.SetTrigger("jump");
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState("Jump"));
    world.Frames(28);
    EXPECT_TRUE(animator.IsInState("Jump"));
    EXPECT_NEAR(animator.NormalizedTime(), 29 / 30.0f, 1e-3);
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle")) << "0.5 s of Jump have played";
    world.Frames(5);
    EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger was consumed";
}

// Hidden has no transition on the jump trigger, so the trigger stays set there instead of being
// lost.
TEST_F(AnimatorTest, UnconsumedTriggerWaitsUntilResetOrUsed) {
    animator.Play("Hidden");
    animator.SetBool("isShow", false);
    animator.SetTrigger("jump");
    world.Frames(3);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    animator.SetBool("isShow", true);
    // At most one transition is taken per frame: this one goes from Hidden to Idle, and only the
    // next frame uses the waiting trigger to go on to Jump.
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState("Jump")) << "the trigger set earlier fires once Idle can use it";

    animator.Play("Idle");
    animator.SetTrigger("jump");
    animator.ResetTrigger("jump");
    world.Frames(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolConditionFollowsTheParameter) {
    animator.SetBool("isShow", false);
    EXPECT_FALSE(animator.GetBool("isShow"));
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    // Thirty frames are well past Hidden's 12. Were the state entered again on each frame, its
    // time would keep restarting and never reach 1.
    world.Frames(30);
    EXPECT_TRUE(animator.IsInState("Hidden")) << "an any-state transition never re-enters the state playing";
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f) << "a once state holds its end";
    animator.SetBool("isShow", true);
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// Jump is played before any frame has run, so Idle's event at 0 does not fire at first. It fires
// on frame 30, when Jump hands over, and again a full 1 s loop later, on frame 90.
TEST_F(AnimatorTest, EventCallsTheRegisteredOperationOnTheFrameItsTimeIsReached) {
    animator.AddEvent("Jump", 0.25f, "Footstep");
    animator.AddEvent("Jump", 0.5f, "Land");
    animator.AddEvent("Idle", 0.0f, "Footstep");
    animator.Play("Jump");
    world.Frames(14);
    EXPECT_TRUE(recorder.calls.empty());
    world.Frames(16);
    // Frame 30 reaches Jump's end: its last event, then Idle from its start.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Footstep@15", "Land@30", "Footstep@30"}));
    world.Frames(60);
    EXPECT_EQ(recorder.calls.back(), "Footstep@90") << "a looping state's events fire every loop";
}

// Both events are due at 0.1 s, frame 6, and Hide was added first. Land is registered on this
// object and would be recorded if the remaining events of Jump still ran.
TEST_F(AnimatorTest, OperationThatChangesStateStopsTheRestOfTheOldState) {
    struct Jumper : Component {
        void Awake() override {
            AnimationEventReceiver::Of(gameObject()).RegisterOperation("Hide", *this, &Jumper::Hide);
        }
        void Hide() { GetComponent<Animator>()->Play("Hidden"); }
    };
    hero.AddComponent<Jumper>();
    animator.AddEvent("Jump", 0.1f, "Hide");
    animator.AddEvent("Jump", 0.1f, "Land");
    animator.Play("Jump");
    // The count must be exact: isShow is true, so one more frame would take Hidden back to Idle.
    world.Frames(6);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(AnimatorTest, UnregisteredOperationsAndUnknownNamesAreReported) {
    LogCapture log;
    animator.AddEvent("Idle", 0.5f, "ShakeEars");
    // Two seconds are two loops of Idle, so the event's time is reached twice, at 0.5 s and 1.5 s,
    // for one warning.
    world.Frames(120);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "reported once, not every loop:\n" << log.Text();
    EXPECT_TRUE(log.Contains("ShakeEars"));

    animator.SetTrigger("jmp");
    animator.SetTrigger("jmp");
    animator.Play("Fly");
    EXPECT_TRUE(log.Contains("'jmp'") && log.Contains("'Fly'")) << log.Text();
    // One warning each for the missing operation, the unknown trigger and the unknown state;
    // setting the same unknown trigger twice adds only one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndRestartsFromTheDefaultWhenShownAgain) {
    animator.Play("Jump");
    animator.SetEnabled(false);
    // Sixty frames would carry a running Jump past its exit time at frame 30, so still being in
    // Jump shows that no time passed.
    world.Frames(60);
    EXPECT_TRUE(animator.IsInState("Jump"));
    animator.SetEnabled(true);
    world.Frames(2);
    // Jump is played again so that the return to Idle must come from reactivating the object. That
    // restart happens inside SetActive, before another frame.
    animator.Play("Jump");
    hero.SetActive(false);
    hero.SetActive(true);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_TRUE(animator.GetBool("isShow")) << "bools survive the restart";
}

// Unlike a skeleton clip, which holds its last frame, a finished clip here stops and its time
// returns to 0. The third argument of AddClip makes the clip loop.
TEST(LegacyAnimationTest, OnceClipStopsAtItsEndLoopGoesOn) {
    test::TestWorld world;
    auto& hand = world.CreateObject("hand").AddComponent<Animation>();
    hand.AddClip("tap", 0.5f, true);
    hand.AddClip("wave", 0.5f);
    world.Frames(1);
    EXPECT_TRUE(hand.IsPlaying("tap")) << "the first clip plays automatically";
    world.Frames(60);
    EXPECT_TRUE(hand.IsPlaying("tap"));
    hand.Stop();
    EXPECT_FALSE(hand.IsPlaying());

    EXPECT_TRUE(hand.Play("wave"));
    world.Frames(29);
    EXPECT_TRUE(hand.IsPlaying("wave"));
    world.Frames(1);
    EXPECT_FALSE(hand.IsPlaying());
    EXPECT_EQ(hand.ClipTime(), 0.0f) << "a finished clip rewinds";

    LogCapture log;
    EXPECT_FALSE(hand.Play("bounce"));
    EXPECT_TRUE(log.Contains("bounce") && log.Contains("hand"));
}

// Stop before the first frame must also cancel the automatic start that this frame would otherwise
// bring.
TEST(LegacyAnimationTest, StoppedBeforeStartStaysStopped) {
    test::TestWorld world;
    auto& hand = world.CreateObject("hand").AddComponent<Animation>();
    hand.AddClip("tap", 0.5f, true);
    hand.Stop();
    world.Frames(1);
    EXPECT_FALSE(hand.IsPlaying());
}

}  // namespace
}  // namespace tt
