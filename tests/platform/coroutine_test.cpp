/*
 * Exercises coroutines and timed invokes started on a component. The sequences push distinct
 * numbers into Host::marks, so the vector shows which steps ran and in what order after the world
 * has been stepped by frames or seconds. The tests cover scaled and real time, nesting, polling a
 * condition, and what stops a sequence: its handle, its owner going inactive or its owner being
 * destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/log.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

struct Host : Component {
    std::vector<int> marks;
};

Coroutine GameWait(Host* host, double seconds) {
    host->marks.push_back(1);
    co_await WaitForSeconds(seconds);
    host->marks.push_back(2);
}

Coroutine RealWait(Host* host, double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    host->marks.push_back(3);
}

Coroutine Inner(Host* host) {
    co_await WaitForSeconds(0.1);
    host->marks.push_back(10);
}

Coroutine Outer(Host* host) {
    co_await Inner(host);
    host->marks.push_back(11);
    co_await WaitUntil([host] { return host->marks.size() > 3; });
    host->marks.push_back(12);
}

class CoroutineTest : public ::testing::Test {
protected:
    test::TestWorld world;
    GameObject& obj = world.CreateObject("host");
    Host& host = obj.AddComponent<Host>();
};

TEST_F(CoroutineTest, GameTimeWaitStopsAtTimeScaleZeroRealTimeDoesNot) {
    host.StartCoroutine(GameWait(&host, 0.15));
    host.StartCoroutine(RealWait(&host, 0.1));
    EXPECT_EQ(host.marks, std::vector<int>{1}) << "a sequence runs to its first wait at once";
    world.time().timeScale = 0;
    world.Seconds(1.0);
    EXPECT_EQ(host.marks, (std::vector<int>{1, 3}));
    world.time().timeScale = 1;
    world.Frames(8);
    EXPECT_EQ(host.marks, (std::vector<int>{1, 3})) << "0.133 s of game time is not yet 0.15 s";
    // The ninth frame brings game time to 9/60 = 0.15 s, and the wait ends on the frame that
    // reaches its deadline, not on the one after.
    world.Frames(1);
    EXPECT_EQ(host.marks, (std::vector<int>{1, 3, 2}));
}

TEST_F(CoroutineTest, RealTimeWaitEdge) {
    host.StartCoroutine(RealWait(&host, 0.1));
    // Five frames are 5/60 = 0.083 s; the sixth reaches 0.1 s, so rounding in the summed frame
    // times must not delay the wait by a frame.
    world.Frames(5);
    EXPECT_TRUE(host.marks.empty());
    world.Frames(1);
    EXPECT_EQ(host.marks, std::vector<int>{3});
}

TEST_F(CoroutineTest, NestedSequenceAndWaitUntil) {
    host.StartCoroutine(Outer(&host));
    // Inner's 0.1 s is over on the sixth frame, and Outer goes on within that same frame, pushing
    // 11 before it blocks on the condition with only two marks.
    world.Frames(6);
    EXPECT_EQ(host.marks, (std::vector<int>{10, 11}));
    // Two filler marks raise the size from 2 to 4, which satisfies the "> 3" condition the next
    // time it is polled.
    host.marks.push_back(0);
    host.marks.push_back(0);
    world.Frames(1);
    EXPECT_EQ(host.marks.back(), 12);
}

TEST_F(CoroutineTest, EndsWithOwner) {
    struct Case {
        const char* name;
        void (*end)(GameObject&, Host&);
    };
    const Case cases[] = {
        {"destroy", [](GameObject& o, Host&) { Destroy(o); }},
        {"deactivate", [](GameObject& o, Host&) { o.SetActive(false); }},
        {"stop all", [](GameObject&, Host& h) { h.StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        GameObject& o = w.CreateObject("owner");
        Host& h = o.AddComponent<Host>();
        // The Ref tests false once the component is destroyed, so the marks are read only in the
        // cases where the owner survives.
        Ref<Host> ref(h);
        h.StartCoroutine(GameWait(&h, 0.1));
        c.end(o, h);
        w.Frames(1);
        if (ref) {
            // Activating the owner again must not revive the sequence: 0.5 s is well past its 0.1
            // s wait, yet mark 2 never appears.
            o.SetActive(true);
            w.Seconds(0.5);
            EXPECT_EQ(ref->marks, std::vector<int>{1}) << c.name;
        }
        EXPECT_EQ(w.coroutines().Count(), 0u) << c.name;
    }
}

TEST_F(CoroutineTest, StopByHandleAndNotStartedOnInactiveOwner) {
    CoroutineHandle h = host.StartCoroutine(GameWait(&host, 0.1));
    host.StartCoroutine(RealWait(&host, 0.1));
    host.StopCoroutine(h);
    world.Seconds(0.2);
    EXPECT_EQ(host.marks, (std::vector<int>{1, 3}));

    obj.SetActive(false);
    LogCapture log;
    EXPECT_FALSE(host.StartCoroutine(GameWait(&host, 0.1)));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(CoroutineTest, SequenceThatDestroysItsOwnerEndsCleanly) {
    struct SelfDestroying : Component {};
    auto run = [](SelfDestroying* self) -> Coroutine {
        co_await NextFrame();
        // The sequence is still running when its owner goes, so its frame has to last until the
        // next co_await suspends it.
        DestroyImmediate(self->gameObject());
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its owner was destroyed";
    };
    auto& s = world.CreateObject("self").AddComponent<SelfDestroying>();
    s.StartCoroutine(run(&s));
    world.Frames(3);
    EXPECT_EQ(world.coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, InvokesAreOwnerBound) {
    int once = 0, repeats = 0;
    host.Invoke("once", [&] { ++once; }, 0.25f);
    host.InvokeRepeating("tick", [&] { ++repeats; }, 0.1f, 0.2f);
    EXPECT_TRUE(host.IsInvoking("tick"));
    world.Seconds(0.5);  // ticks at 0.1, 0.3, 0.5
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 3);
    host.CancelInvoke("tick");
    EXPECT_FALSE(host.IsInvoking("tick"));
    world.Seconds(0.5);
    EXPECT_EQ(repeats, 3);

    // Nothing cancels this repeat; destroying the owner alone must keep all its ticks from
    // arriving.
    host.InvokeRepeating("tick", [&] { ++repeats; }, 0.1f, 0.1f);
    Destroy(obj);
    world.Seconds(0.5);
    EXPECT_EQ(repeats, 3);
}

}  // namespace
}  // namespace tt
