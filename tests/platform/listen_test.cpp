/*
 * Checks that a handler attached through Listen follows the life of the component that owns it: it
 * hears while the owner is enabled and its object active, and is gone once the owner is destroyed.
 * The tests fire an event, switch owners or objects off and on, and compare sums and listener
 * counts.
 */
#include <gtest/gtest.h>

#include "platform/component.hpp"
#include "platform/event.hpp"
#include "platform/game_object.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// Shared by the tests of this file, so a test that attaches to it must destroy its owner before it
// ends.
UiEvent<int> g_changed;

class Counter : public Component {
public:
    int heard = 0;
    void Awake() override {
        // The handler captures `this`, so it must not stay attached after the component is gone.
        Listen(g_changed, [this](int by) { heard += by; });
    }
};

class Source : public Component {
public:
    UiEvent<> fired;
};

TEST(Listen, AHandlerHearsOnlyWhileItsOwnerIsEnabled) {
    test::TestWorld world;
    GameObject& object = world.CreateObject("Screen");
    auto& counter = object.AddComponent<Counter>();
    g_changed.Invoke(1);
    EXPECT_EQ(counter.heard, 1);

    // The amounts 1, 10 and 100 differ, so the sum would show which call was wrongly heard.
    counter.SetEnabled(false);
    g_changed.Invoke(10);
    EXPECT_EQ(counter.heard, 1);
    counter.SetEnabled(true);
    object.SetActive(false);
    g_changed.Invoke(100);
    EXPECT_EQ(counter.heard, 1) << "a hidden screen hears nothing";
    object.SetActive(true);
    counter.SetEnabled(false);
    counter.SetEnabled(true);
    g_changed.Invoke(1);
    EXPECT_EQ(counter.heard, 2) << "attached once, however often it was enabled";
    EXPECT_EQ(g_changed.listenerCount(), 1);

    world.Destroy(object);
    world.Frames(1);
    EXPECT_EQ(g_changed.listenerCount(), 0) << "nothing outlives its owner";
}

TEST(Listen, AnInactiveOwnerAttachesWhenItFirstShows) {
    test::TestWorld world;
    GameObject& object = world.CreateObject("Hidden");
    object.SetActive(false);
    auto& counter = object.AddComponent<Counter>();
    g_changed.Invoke(1);
    object.SetActive(true);
    g_changed.Invoke(2);
    // A sum of 3 would mean the handler was already attached while the object was hidden.
    EXPECT_EQ(counter.heard, 2);
    world.Destroy(object);
    world.Frames(1);
}

TEST(Listen, AnotherObjectsEventGoneFirstIsLeftAlone) {
    test::TestWorld world;
    GameObject& parent = world.CreateObject("Panel");
    GameObject& child = world.CreateObject("Button", &parent.transform());
    auto& source = child.AddComponent<Source>();
    struct Listener : Component {
        int heard = 0;
    };
    auto& listener = parent.AddComponent<Listener>();
    // The event belongs to a component on another object, so that component is passed along with
    // it.
    listener.Listen(source, source.fired, [&listener] { ++listener.heard; });
    source.fired.Invoke();
    EXPECT_EQ(listener.heard, 1);
    // The child goes first; the parent's binding must not reach into it afterwards.
    world.Destroy(parent);
    world.Frames(1);
    SUCCEED();
}

}  // namespace
}  // namespace tt
