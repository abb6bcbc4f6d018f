/*
 * Follows objects and components from creation to destruction and checks which callbacks run, in
 * what order, and when a Ref starts to read as absent. Recorder components append each callback to
 * one global list, which the tests compare with the expected sequence. Time passes only when a
 * test calls world.Frames, so whatever happens between two such calls belongs to the same frame.
 * The last test covers prefabs that are created by path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// Global, so that entries can still be read after the component that wrote them has been
// destroyed.
std::vector<std::string> g_events;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : m_tag(std::move(tag)) {}
    void Awake() override { g_events.push_back(m_tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(m_tag + ".OnEnable"); }
    void Start() override { g_events.push_back(m_tag + ".Start"); }
    void Update() override { g_events.push_back(m_tag + ".Update"); }
    void LateUpdate() override { g_events.push_back(m_tag + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(m_tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(m_tag + ".OnDestroy"); }

private:
    std::string m_tag;
};

class LifetimeTest : public ::testing::Test {
protected:
    // Drops whatever an earlier test left in the list.
    void SetUp() override { g_events.clear(); }
    test::TestWorld world;
};

TEST_F(LifetimeTest, HandleStaysUntilEndOfFrameThenReadsAbsent) {
    GameObject& obj = world.CreateObject("tile");
    Recorder& rec = obj.AddComponent<Recorder>();
    Ref<GameObject> objRef(obj);
    Ref<Recorder> recRef(rec);

    Destroy(obj);
    EXPECT_TRUE(objRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(objRef->IsDestroying());
    // The mark set by Destroy is acted on at the end of this frame, for the object and its
    // component alike.
    world.Frames(1);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);

    // A new object may reuse the slot; the old handle must still read as absent.
    GameObject& other = world.CreateObject("other");
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(LifetimeTest, DelayedDestroyWaitsGameTime) {
    GameObject& obj = world.CreateObject("effect");
    Ref<GameObject> ref(obj);
    Destroy(obj, 0.5f);
    // 29 steps of 1/60 s are about 0.483 s, one short of the delay. Thirty such floats need not
    // add up to exactly 0.5, so the last step also shows that rounding does not cost an extra
    // frame.
    world.Frames(29);
    EXPECT_TRUE(ref);
    world.Frames(1);
    EXPECT_FALSE(ref) << "30 steps of 1/60 s count as 0.5 s";
}

TEST_F(LifetimeTest, DestroyingParentTakesChildren) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>("C");
    Ref<GameObject> childRef(child);
    // Works at once, so the child's handle is absent without a frame having run.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // No Start in the list, because no frame passed between creation and destruction.
    EXPECT_EQ(g_events, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(LifetimeTest, LifecycleOrder) {
    GameObject& obj = world.CreateObject("obj");
    obj.AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    world.Frames(2);
    // Start runs once, before the first Update, and is not repeated in the second frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate",
                                                  "R.Update", "R.LateUpdate"}));
    g_events.clear();
    obj.SetActive(false);
    world.Frames(1);
    obj.SetActive(true);
    // Destroyed before the frame runs, the object still gets its Update and LateUpdate and only
    // then OnDisable and OnDestroy. Awake and Start do not come again after the reactivation.
    Destroy(obj);
    world.Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.OnDisable", "R.OnEnable", "R.Update", "R.LateUpdate",
                                                  "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifetimeTest, InactiveObjectWakesOnFirstActivation) {
    GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child is not switched off itself; it is inactive only through its parent, and that is
    // enough to hold back Awake.
    GameObject& child = world.CreateObject("child", &parent.transform());
    Recorder& rec = child.AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    rec.SetEnabled(false);
    // The component was disabled before its first frame, so an attempt to start it would add an
    // entry after OnDisable.
    world.Frames(1);
    EXPECT_EQ(g_events.back(), "R.OnDisable") << "a disabled component neither starts nor updates";
}

TEST_F(LifetimeTest, ErrorInCallbackIsLoggedAndFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    world.CreateObject("bad").AddComponent<Thrower>();
    world.CreateObject("good").AddComponent<Recorder>();
    // Created before the frame, so that it is already capturing when the Update throws.
    LogCapture log;
    world.Frames(1);
    EXPECT_TRUE(log.Contains("Update on 'bad' failed: boom"));
    // The other object still got its Update in the same frame.
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "R.Update"), g_events.end());
}

TEST(ResourcesTest, InstantiatesRegisteredPathAndReportsUnknownOne) {
    test::TestWorld world;
    // The function receives the parent, builds the whole subtree and returns its root, which
    // Instantiate hands back as a pointer.
    Resources::Register("Prefab/Test/Box", [](Transform* parent) -> GameObject& {
        GameObject& box = GameObject::Create("Box", parent);
        GameObject::Create("Lid", &box.transform());
        return box;
    });
    GameObject& holder = world.CreateObject("holder");
    GameObject* box = Instantiate("Prefab/Test/Box", &holder.transform());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(holder.transform().GetChild(0), &box->transform());
    EXPECT_NE(box->transform().Find("Lid"), nullptr);

    LogCapture log;
    // An unknown path gives null and a logged message, and leaves nothing under the holder: its
    // child count stays at the one box made above.
    EXPECT_EQ(Instantiate("Prefab/Test/Missing", &holder.transform()), nullptr);
    EXPECT_TRUE(log.Contains("'Prefab/Test/Missing'"));
    EXPECT_EQ(holder.transform().childCount(), 1);
    // Takes the path out again, so that it cannot be instantiated by a later test in this process.
    Resources::Unregister("Prefab/Test/Box");
}

}  // namespace
}  // namespace tt
