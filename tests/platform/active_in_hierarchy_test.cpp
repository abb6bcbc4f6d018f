#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// The flag is kept, not walked for: it must follow every activation and every move.
TEST(ActiveInHierarchy, FollowsActivationAndReparenting) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& child = world.CreateObject("Child", &root.transform());
    GameObject& grandchild = world.CreateObject("Grandchild", &child.transform());
    GameObject& elsewhere = world.CreateObject("Elsewhere");
    root.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // A child switched off under an inactive parent stays off when the parent comes back.
    child.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    child.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    // Moved under an inactive object, it is inactive; moved back out, active again.
    elsewhere.SetActive(false);
    child.transform().SetParent(&elsewhere.transform());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(grandchild.activeInHierarchy());
}

}  // namespace
}  // namespace tt
