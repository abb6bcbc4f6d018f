/*
 * Checks tweens and sequences by stepping a test world frame by frame and comparing values,
 * callback frames and tween lifetimes with worked-out numbers. The arithmetic rests on 60 frames a
 * second, so a duration of 0.5 takes 30 frames. A test starts a tween through a shortcut or
 * DOTween::To, chains settings and callbacks onto the returned reference, and then lets
 * world.Frames drive it. Where a tween may end during the test it is held through a Ref, which
 * turns false once the tween is gone. Callbacks write to fixture members or locals, so those must
 * outlive the tweens that use them.
 */
#include "platform/tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/tween_shortcuts.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// Stand-ins with the public fields of the renderers and UI elements.
struct Painted : Component {
    Color color = Color::White();
};
// DOFade drives this alpha directly, whereas for a component with a color it changes only the
// alpha inside that colour.
struct Group : Component {
    float alpha = 1;
};
struct Bar : Component {
    Color color = Color::White();
    float fillAmount = 0.1f;
};
struct Label : Component {
    Color color = Color::White();
    std::string text;
};
struct Anchored : Component {
    Vec2 anchoredPosition{0.1f, 0.2f};
};

// GoogleTest builds a new fixture for each test, so frame counts start afresh. The member order
// matters: object is created from world, and transform is taken from object.
class TweenTest : public ::testing::Test {
protected:
    test::TestWorld world;
    GameObject& object = world.CreateObject("tile");
    Transform& transform = object.transform();
    std::map<std::string, int> events;  // event -> frame it happened at

    // The name is captured by value because the callback runs long after the argument is gone. A
    // repeated event overwrites its earlier frame, so the map holds the last time it happened.
    std::function<void()> Record(std::string event) {
        return [this, event] { events[event] = world.time().frameCount; };
    }
};

TEST_F(TweenTest, EachShortcutSetsItsExactEndValueOnItsLastFrame) {
    GameObject& parent = world.CreateObject("holder");
    // The offset parent makes world and local values differ. For DOMoveX the tile starts at world
    // (1.6, -2.05, 0.3), and only x may change, which gives the expected (0.7, -2.05, 0.3).
    parent.transform().SetLocalPosition({1.5f, -2.25f, 0});
    transform.SetParent(&parent.transform(), false);
    auto& painted = object.AddComponent<Painted>();
    auto& group = object.AddComponent<Group>();
    auto& bar = object.AddComponent<Bar>();
    auto& label = object.AddComponent<Label>();
    auto& anchored = object.AddComponent<Anchored>();
    float value = 0.1f;

    // Starting is deferred to a function so that each tween is made after the loop has reset the
    // values. The lambdas spell out Tween& because a deduced return type would drop the reference.
    struct Case {
        const char* name;
        std::function<Tween&()> start;
        std::function<bool()> atEnd;
    };
    // Local values and fields are compared exactly, since the last frame must set the end value
    // itself and not a rounded interpolation. World values pass through the parent's transform and
    // get a small tolerance.
    const Case cases[] = {
        {"DOMove", [&]() -> Tween& { return DOMove(transform, {0.7f, -1.3f, 2.9f}, 0.5f); },
         [&] { return NearlyEqual(transform.position(), {0.7f, -1.3f, 2.9f}, 1e-5f); }},
        {"DOMoveX", [&]() -> Tween& { return DOMoveX(transform, 0.7f, 0.5f); },
         [&] { return NearlyEqual(transform.position(), {0.7f, -2.05f, 0.3f}, 1e-5f); }},
        {"DOLocalMove", [&]() -> Tween& { return DOLocalMove(transform, {0.7f, -1.3f, 2.9f}, 0.5f); },
         [&] { return transform.localPosition() == Vec3{0.7f, -1.3f, 2.9f}; }},
        {"DOLocalMoveY", [&]() -> Tween& { return DOLocalMoveY(transform, 0.7f, 0.5f); },
         [&] { return transform.localPosition() == Vec3{0.1f, 0.7f, 0.3f}; }},
        {"DOScale", [&]() -> Tween& { return DOScale(transform, {1.3f, 0.7f, 1}, 0.5f); },
         [&] { return transform.localScale() == Vec3{1.3f, 0.7f, 1}; }},
        {"DOScale uniform", [&]() -> Tween& { return DOScale(transform, 1.3f, 0.5f); },
         [&] { return transform.localScale() == Vec3{1.3f, 1.3f, 1.3f}; }},
        {"DOLocalRotate", [&]() -> Tween& { return DOLocalRotate(transform, {0, 0, 10}, 0.5f); },
         [&] { return transform.localEulerAngles() == Vec3{0, 0, 10}; }},
        {"DORotate", [&]() -> Tween& { return DORotate(transform, {0, 0, 90}, 0.5f); },
         [&] { return NearlyEqual(transform.eulerAngles(), {0, 0, 90}, 1e-3f); }},
        {"DOFade colour", [&]() -> Tween& { return DOFade(painted, 0.3f, 0.5f); },
         [&] { return painted.color == Color{1, 1, 1, 0.3f}; }},
        {"DOFade group", [&]() -> Tween& { return DOFade(group, 0.35f, 0.5f); }, [&] { return group.alpha == 0.35f; }},
        {"DOColor", [&]() -> Tween& { return DOColor(painted, {0.1f, 0.6f, 0.9f, 0.4f}, 0.5f); },
         [&] { return painted.color == Color{0.1f, 0.6f, 0.9f, 0.4f}; }},
        {"DOFillAmount", [&]() -> Tween& { return DOFillAmount(bar, 0.7f, 0.5f); },
         [&] { return bar.fillAmount == 0.7f; }},
        {"DOFillAmount past full", [&]() -> Tween& { return DOFillAmount(bar, 1.5f, 0.5f); },
         [&] { return bar.fillAmount == 1.0f; }},
        {"DOAnchorPos", [&]() -> Tween& { return DOAnchorPos(anchored, {-33.3f, 104.7f}, 0.5f); },
         [&] { return anchored.anchoredPosition == Vec2{-33.3f, 104.7f}; }},
        {"DOText", [&]() -> Tween& { return DOText(label, "Hop along", 0.5f); },
         [&] { return label.text == "Hop along"; }},
        {"DOTween::To",
         [&]() -> Tween& { return DOTween::To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.5f); },
         [&] { return value == 0.7f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, so what an earlier case changed is put back first. The
        // group's alpha and the anchored position are left out because a single case uses each.
        transform.SetLocalPosition({0.1f, 0.2f, 0.3f});
        transform.SetLocalScale({0.3f, 0.3f, 0.3f});
        transform.SetLocalEulerAngles({0, 0, 350});
        painted.color = Color::White();
        bar.fillAmount = 0.1f;
        label.text.clear();
        value = 0.1f;
        int completions = 0;
        Ref<Tween> tween = c.start().OnComplete([&] { ++completions; });
        world.Frames(29);
        // One frame before the end nothing may have arrived. For "DOFillAmount past full" this
        // means the end value itself is limited to 1: heading for 1.5 and capping each write would
        // already show 1 here.
        EXPECT_FALSE(c.atEnd());
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tween && tween->IsActive());
        world.Frames(1);
        EXPECT_TRUE(c.atEnd());
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween);
        // One frame more shows that a finished tween does not report completion again.
        world.Frames(1);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float outQuad = 0, linear = 0;
    DOTween::To([&] { return outQuad; }, [&](float v) { outQuad = v; }, 1, 0.5f);
    DOTween::To([&] { return linear; }, [&](float v) { linear = v; }, 1, 0.5f).SetEase(Ease::Linear);
    world.Frames(15);
    // Halfway through, out-quad gives 1 - (1 - 0.5)^2 = 0.75, while the linear tween is at 0.5.
    EXPECT_NEAR(outQuad, 0.75f, 1e-4f);
    EXPECT_NEAR(linear, 0.5f, 1e-4f);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    Transform& other = world.CreateObject("wheel").transform();
    transform.SetLocalEulerAngles({0, 0, 350});
    other.SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(transform, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    DOLocalRotate(other, {0, 0, 10}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    world.Frames(15);
    // The short way from 350 to 10 is 20 degrees forwards, so halfway is 360, and the angle is
    // read back without being wrapped to 0. FastBeyond360 takes the numbers as they are: 350 down
    // to 10 is -340, and halfway is 180.
    EXPECT_NEAR(transform.localEulerAngles().z, 360, 1e-3f);
    EXPECT_NEAR(other.localEulerAngles().z, 180, 1e-3f);
}

TEST_F(TweenTest, ShakesAndSpiralsWanderAndComeBackExactly) {
    struct Case {
        const char* name;
        std::function<Tween&()> start;
        std::function<Vec3()> read;
        float reach;  // how far from the start it may go
        bool keepsDepth;
    };
    const Case cases[] = {
        {"DOShakePosition", [&]() -> Tween& { return DOShakePosition(transform, 0.4f, 0.1f, 10, 90); },
         [&] { return transform.localPosition(); }, 0.1f, true},
        {"DOShakePosition, one move", [&]() -> Tween& { return DOShakePosition(transform, 0.4f, 0.1f, 1, 90); },
         [&] { return transform.localPosition(); }, 0.1f, true},
        {"DOShakeScale", [&]() -> Tween& { return DOShakeScale(transform, 0.4f, 0.1f, 10, 90, false); },
         [&] { return transform.localScale(); }, 0.1f, false},
        {"DOSpiral", [&]() -> Tween& { return DOSpiral(transform, 1, {0, 0, 1}, 2, 3); },
         [&] { return transform.localPosition(); }, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transform.SetLocalPosition({0.3f, -0.7f, 0.9f});
        transform.SetLocalScale({1.1f, 0.9f, 1});
        // Taken after the reset and through the case's own reader, so the same loop serves
        // position and scale. The final check compares with it exactly: no drift may remain from
        // the wandering.
        const Vec3 start = c.read();
        Ref<Tween> tween = c.start();
        float farthest = 0;
        while (tween && tween->IsActive()) {
            world.Frames(1);
            const Vec3 now = c.read();
            farthest = std::max(farthest, Distance(now, start));
            if (c.keepsDepth) {
                // Checked on every frame, not just at the end, because these motions must stay in
                // the plane of the start position.
                EXPECT_EQ(now.z, start.z);
            }
        }
        // The lower bound proves that the value really moved, as a tween that did nothing would
        // pass the other checks. The upper bound leaves a tenth of a percent for float rounding.
        EXPECT_GT(farthest, c.reach * 0.2f);
        EXPECT_LE(farthest, c.reach * 1.001f);
        EXPECT_EQ(c.read(), start);
    }
}

TEST_F(TweenTest, TextTypesWholeCharacters) {
    auto& label = object.AddComponent<Label>();
    const std::string line = "h\xC3\xA9llo \xF0\x9F\x90\xB0!";  // "héllo 🐰!": 8 characters, 12 bytes
    DOText(label, line, 0.4f).SetEase(Ease::Linear);
    std::size_t shown = 0;
    for (int frame = 1; frame <= 24; ++frame) {
        world.Frames(1);
        ASSERT_LE(label.text.size(), line.size());
        EXPECT_EQ(line.compare(0, label.text.size(), label.text), 0) << label.text;
        // At full length there is no next byte to look at. Before that, the first byte not yet
        // shown must not be a UTF-8 continuation byte (binary 10xxxxxx), or the cut would lie
        // inside a character.
        if (label.text.size() < line.size()) {
            EXPECT_NE(static_cast<unsigned char>(line[label.text.size()]) & 0xC0, 0x80) << "split at frame " << frame;
        }
        EXPECT_GE(label.text.size(), shown);
        shown = label.text.size();
        if (frame == 13) {
            // 13/24 of 8 is 4.33, rounded down to 4 characters; they take 5 bytes because the
            // accented one needs two.
            EXPECT_EQ(label.text, "h\xC3\xA9ll");  // 13/24 of 8 characters
        }
    }
    EXPECT_EQ(label.text, line);

    // Over an old text, the new one takes its place from the left.
    label.text = "abcd";
    DOText(label, "WXYZ", 0.4f).SetEase(Ease::Linear);
    world.Frames(13);
    // 13/24 of 4 is 2.17, so two new characters have replaced the first two old ones and the rest
    // still shows.
    EXPECT_EQ(label.text, "WXcd");
}

TEST_F(TweenTest, DelayIsWaitedAndTheStartValueIsTakenAfterIt) {
    float value = 0;
    DOTween::To([&] { return value; }, [&](float v) { value = v; }, 10, 0.3f)
        .SetDelay(0.2f)
        .SetEase(Ease::Linear)
        .OnStart(Record("start"))
        .OnComplete(Record("complete"));
    world.Frames(6);
    // Changed during the 12 frames of delay. The tween has to pick up this 5 as its start, not the
    // 0 that was there when it was made.
    value = 5;
    world.Frames(5);
    EXPECT_EQ(value, 5);
    // Uses count because operator[] would add the missing entry.
    EXPECT_EQ(events.count("start"), 0u);
    world.Frames(10);
    EXPECT_EQ(events["start"], 12);
    // Frame 21 is 9 of the 18 running frames after the delay, halfway from 5 to 10. Had the start
    // been read at creation, the value would be 5 here.
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    world.Frames(9);
    EXPECT_EQ(events["complete"], 30);
    EXPECT_EQ(value, 10);
}

// A component that starts a tween in its first Update and chains a second one on completion.
struct Starter : Component {
    // Must be set before the first Update, which writes through it.
    std::map<std::string, int>* events = nullptr;
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        (*events)["made"] = Time::FrameCount();
        DOScale(transform(), 1.3f, 0.15f).OnComplete([this] {
            (*events)["grown"] = Time::FrameCount();
            DOScale(transform(), 1, 0.15f).OnComplete([this] { (*events)["back"] = Time::FrameCount(); });
        });
    }
};

TEST_F(TweenTest, TweensRunTheirFullDurationFromWhenTheyAreMade) {
    object.AddComponent<Starter>().events = &events;
    world.Frames(40);
    EXPECT_EQ(events["made"], 1);
    // 0.15 seconds are 9 frames. The frame in which a tween is made does not count towards its
    // duration, so one made in frame 1 ends in frame 10, and the one chained there ends in frame
    // 19.
    EXPECT_EQ(events["grown"], 10);
    EXPECT_EQ(events["back"], 19);
    EXPECT_EQ(transform.localScale(), Vec3::One());
}

TEST_F(TweenTest, SequenceDrivesItsTimeline) {
    float other = 0;
    Sequence& sequence = DOTween::Sequence();
    Tween& a = DOLocalMoveX(transform, 1, 0.2f)
                   .SetEase(Ease::Linear)
                   .OnStart(Record("A start"))
                   .OnComplete(Record("A done"));
    Tween& b = DOScale(transform, 2, 0.1f).OnComplete(Record("B done"));
    Tween& c = DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.1f)
                   .OnStart(Record("C start"))
                   .OnComplete(Record("C done"));
    Tween& d = DOLocalMoveX(transform, 3, 0.2f)
                   .SetEase(Ease::Linear)
                   .OnStart(Record("D start"))
                   .OnComplete(Record("D done"));
    // Append places a tween at the current end, Join beside the last appended one, and Insert at a
    // fixed time. So A and B start at 0, C at 0.1, the interval fills 0.2 to 0.3, and D runs from
    // 0.3 to 0.5. C ends at 0.2 and therefore does not push D back.
    sequence.Append(a)
        .Join(b)
        .AppendInterval(0.1f)
        .AppendCallback(Record("interval over"))
        .Insert(0.1f, c)
        .InsertCallback(0.25f, Record("inserted call"))
        .Append(d)
        .OnComplete(Record("sequence done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);

    world.Frames(24);
    // D started from where A left the transform.
    EXPECT_NEAR(transform.localPosition().x, 2, 1e-4f);
    // Runs to frame 34, past the end at 30, so a callback that ran again would overwrite its frame
    // and fail the comparison.
    world.Frames(10);
    const std::map<std::string, int> expected = {
        {"A start", 1},        {"B done", 6},      {"C start", 6},  {"A done", 12},        {"C done", 12},
        {"inserted call", 15}, {"interval over", 18}, {"D start", 18}, {"D done", 30}, {"sequence done", 30},
    };
    // Comparing whole maps also catches events that are missing or were not expected.
    EXPECT_EQ(events, expected);
    EXPECT_EQ(transform.localPosition().x, 3);
    EXPECT_EQ(transform.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, PausingASequenceHoldsItsChildren) {
    Sequence& sequence = DOTween::Sequence();
    sequence.Append(DOLocalMoveX(transform, 1, 0.5f).SetEase(Ease::Linear)).OnComplete(Record("done"));
    world.Frames(15);
    sequence.Pause();
    world.Frames(30);
    EXPECT_NEAR(transform.localPosition().x, 0.5f, 1e-4f);
    sequence.Play();
    world.Frames(15);
    // 15 frames of play, 30 paused and 15 more of play: the pause shifts the end by its full
    // length.
    EXPECT_EQ(events["done"], 60);
    EXPECT_EQ(transform.localPosition().x, 1);
}

TEST_F(TweenTest, LoopsPlayTheirCountAndCompleteOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // Frames are counted from the start of the case, and one loop lasts 12. For example,
        // incremental at frame 18 has one full loop and a half, so 1 + 0.5 = 1.5; endless yoyo at
        // 594 is halfway through its fiftieth loop, which runs backwards, so 0.5.
        std::vector<std::pair<int, float>> values;  // frame -> value
        int completedAt;                             // 0: never
    };
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {{11, 11.0f / 12}, {15, 0.25f}, {24, 1}}, 24},
        {"yoyo", 3, LoopType::Yoyo, {{12, 1}, {18, 0.5f}, {24, 0}, {30, 0.5f}, {36, 1}}, 36},
        {"incremental", 3, LoopType::Incremental, {{12, 1}, {18, 1.5f}, {36, 3}}, 36},
        {"endless yoyo", -1, LoopType::Yoyo, {{12, 1}, {24, 0}, {594, 0.5f}, {600, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        int completions = 0;
        Ref<Tween> tween = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f)
                               .SetEase(Ease::Linear)
                               .SetLoops(c.loops, c.type)
                               .OnComplete([&] { ++completions; });
        int frame = 0;
        for (const auto& [at, expected] : c.values) {
            world.Frames(at - frame);
            frame = at;
            EXPECT_NEAR(value, expected, 1e-4f) << "frame " << at;
            EXPECT_EQ(completions, c.completedAt != 0 && at >= c.completedAt ? 1 : 0) << "frame " << at;
        }
        world.Frames(30);
        EXPECT_EQ(completions, c.completedAt != 0 ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(tween), c.completedAt == 0);
        // The endless tween is still alive and its functions refer to locals of this iteration, so
        // it must be stopped before they go out of scope.
        if (tween) tween->Kill();
    }
}

TEST_F(TweenTest, EndlessTweensCannotBeCompletedButCanBeKilled) {
    int completions = 0;
    Ref<Tween> tween = DOScale(transform, 2, 0.2f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    EXPECT_TRUE(std::isinf(tween->Duration()));
    world.Frames(5);
    // There is no end to jump to, so Complete leaves the tween playing, and Kill(true) below stops
    // it without calling OnComplete.
    tween->Complete();
    EXPECT_TRUE(tween->IsPlaying());
    tween->Kill(true);
    world.Frames(1);
    EXPECT_FALSE(tween);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, SequenceLoopsReplayTheWholeTimeline) {
    struct Case {
        const char* name;
        LoopType type;
        float xAtFrame7;
        float xAtEnd;
        int calls;
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, 1.0f / 6, 1, 2},
        {"yoyo", LoopType::Yoyo, 5.0f / 6, 0, 1},  // callbacks run only when passed forwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move takes its start from the current x. Without this reset the yoyo case would
        // begin at the 1 left by the restart case and have no distance to cover.
        transform.SetLocalPosition({});
        int calls = 0, completions = 0;
        Sequence& sequence = DOTween::Sequence();
        sequence.Append(DOLocalMoveX(transform, 1, 0.1f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++calls; })
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        world.Frames(5);
        EXPECT_NEAR(transform.localPosition().x, 5.0f / 6, 1e-4f);
        EXPECT_EQ(calls, 0);
        world.Frames(1);
        EXPECT_EQ(calls, 1);
        world.Frames(1);
        // Frame 7 is one frame into the second loop of 6: restart has begun again at 1/6, while
        // yoyo has come back from 1 to 5/6.
        EXPECT_NEAR(transform.localPosition().x, c.xAtFrame7, 1e-4f);
        world.Frames(5);
        EXPECT_EQ(transform.localPosition().x, c.xAtEnd);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, YoyoSequencePlaysItsChildrenBackInReverseOrder) {
    Sequence& sequence = DOTween::Sequence();
    sequence.Append(DOLocalMoveX(transform, 1, 0.1f).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(transform, 3, 0.1f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Yoyo);
    // A loop is 12 frames, 6 for each child. Frame 9 is halfway from 1 to 3; frame 15 is the same
    // point on the way back; at frame 21 the first child is halfway back to 0; from frame 24 the
    // timeline runs forwards again.
    const std::pair<int, float> expected[] = {{9, 2}, {15, 2}, {21, 0.5f}, {30, 1}, {33, 2}, {36, 3}};
    int frame = 0;
    for (const auto& [at, x] : expected) {
        world.Frames(at - frame);
        frame = at;
        EXPECT_NEAR(transform.localPosition().x, x, 1e-4f) << "frame " << at;
    }
    EXPECT_EQ(transform.localPosition().x, 3);
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroUnscaledOnesDoNot) {
    Transform& other = world.CreateObject("menu").transform();
    world.time().timeScale = 0;
    DOScale(transform, 2, 0.5f);
    DOScale(other, 2, 0.5f).SetUpdate(true);
    world.Frames(30);
    EXPECT_EQ(transform.localScale(), Vec3::One());
    EXPECT_EQ(other.localScale(), (Vec3{2, 2, 2}));
    // The stopped tween has used up none of its time, so it still needs its full 30 frames from
    // here.
    world.time().timeScale = 1;
    world.Frames(30);
    EXPECT_EQ(transform.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> destroy;
        bool onComponent;  // tween the component rather than the transform
    };
    const Case cases[] = {
        {"object destroyed", [](GameObject& o) { Destroy(o); }, false},
        {"object destroyed at once", [](GameObject& o) { DestroyImmediate(o); }, false},
        {"component destroyed", [](GameObject& o) { Destroy(*o.GetComponent<Painted>()); }, true},
        {"parent destroyed", [](GameObject& o) { Destroy(o.transform().parent()->gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = world.CreateObject("holder");
        // Tells after the case whether the holder is still there: "parent destroyed" removes it,
        // and the other cases leave it for the cleanup at the end of the loop.
        const Ref<GameObject> holderRef(holder);
        GameObject& tile = world.CreateObject("tile", &holder.transform());
        auto& painted = tile.AddComponent<Painted>();
        int updates = 0, completions = 0;
        Tween& started = c.onComponent ? DOFade(painted, 0, 0.5f) : DOLocalMove(tile.transform(), {1, 1, 1}, 0.5f);
        Ref<Tween> tween = started.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
        world.Frames(5);
        c.destroy(tile);
        world.Frames(1);
        // Counted one frame after the destruction, so an update in the frame where it takes effect
        // is allowed, but none later. The 40 frames that follow go well past the tween's normal
        // end at 30, where a survivor would have completed.
        const int updatesAtDeath = updates;
        world.Frames(40);
        EXPECT_FALSE(tween);
        EXPECT_EQ(updates, updatesAtDeath);
        EXPECT_EQ(completions, 0);
        if (holderRef) Destroy(*holderRef);
        world.Frames(1);
    }
}

TEST_F(TweenTest, SequenceGoesOnWhenAChildLosesItsTarget) {
    GameObject& doomed = world.CreateObject("doomed");
    Sequence& sequence = DOTween::Sequence();
    sequence.Append(DOLocalMoveX(doomed.transform(), 1, 0.2f))
        .Join(DOLocalMoveX(transform, 1, 0.2f))
        .Append(DOLocalMoveY(transform, 1, 0.2f))
        .OnComplete(Record("done"));
    world.Frames(3);
    Destroy(doomed);
    world.Frames(30);
    // The lost child keeps its place on the timeline: the second move still starts at 0.2, and the
    // sequence ends after 0.4 seconds, which is frame 24.
    EXPECT_EQ(events["done"], 24);
    EXPECT_EQ(transform.localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, KillingAndCompleting) {
    Transform& other = world.CreateObject("other").transform();
    int completions = 0;

    Ref<Tween> killed = DOScale(transform, 2, 0.5f).OnComplete([&] { ++completions; });
    world.Frames(5);
    const Vec3 scaleAtKill = transform.localScale();
    killed->Kill();
    // Kill makes the tween inactive at once, but the Ref can still be used until later frames have
    // removed it.
    EXPECT_FALSE(killed->IsActive());
    world.Frames(30);
    EXPECT_FALSE(killed);
    EXPECT_EQ(transform.localScale(), scaleAtKill);
    EXPECT_EQ(completions, 0);

    Ref<Tween> finished = DOScale(transform, 3, 0.5f).SetDelay(1).OnComplete([&] { ++completions; });
    world.Frames(5);
    // The tween is still in its one-second delay here. Kill(true) must jump over the delay to the
    // end value and call OnComplete, once.
    finished->Kill(true);
    EXPECT_EQ(transform.localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(completions, 1);
    world.Frames(30);
    EXPECT_EQ(completions, 1);

    // Completing a sequence brings every child to its end without running the calls inside it.
    int inner = 0;
    Sequence& sequence = DOTween::Sequence();
    sequence.Append(DOLocalMoveX(transform, 4, 0.5f).OnComplete([&] { ++inner; }))
        .AppendCallback([&] { ++inner; })
        .Append(DOLocalMoveY(transform, 5, 0.5f))
        .OnComplete([&] { ++completions; });
    world.Frames(3);
    sequence.Complete();
    // The second move had not begun when Complete was called, yet y has to reach 5 as well.
    EXPECT_EQ(transform.localPosition(), (Vec3{4, 5, 0}));
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(completions, 2);

    // By target: only that target's tweens go.
    Ref<Tween> move = DOLocalMove(transform, {1, 1, 1}, 0.5f);
    Ref<Tween> scale = DOScale(transform, 1, 0.5f);
    DOScale(other, 2, 0.5f);
    EXPECT_TRUE(DOTween::IsTweening(transform));
    // The count covers just the two tweens made above. The completed sequence and its children,
    // which also moved this transform, must no longer be included, although no frame has run
    // since.
    EXPECT_EQ(DOKill(transform), 2);
    EXPECT_FALSE(DOTween::IsTweening(transform));
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(scale->IsActive());
    world.Frames(30);
    EXPECT_EQ(other.localScale(), (Vec3{2, 2, 2}));

    Ref<Tween> last = DOScale(other, 1, 0.5f);
    DOTween::KillAll();
    world.Frames(1);
    EXPECT_FALSE(last);
}

TEST_F(TweenTest, FailuresInsideTweensAreLoggedAndTheFrameGoesOn) {
    // Made before the tweens run, so that it sees the errors they log.
    LogCapture log;
    DOScale(transform, 2, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
    float value = 0;
    Ref<Tween> broken =
        DOTween::To([&] { return value; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 0.5f);
    world.Frames(30);
    EXPECT_EQ(transform.localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(log.Contains("OnUpdate on 'tile' failed: boom"));
    EXPECT_TRUE(log.Contains("bad setter"));
    // The broken setter is reported once and its tween dropped; the noisy callback every frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 31);
    EXPECT_FALSE(broken);
}

}  // namespace
}  // namespace tt
