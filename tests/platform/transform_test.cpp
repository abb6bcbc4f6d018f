/*
 * Checks that parent and child transforms combine correctly, that reparenting keeps either the
 * world placement or the local values, and that sibling order and lookups by path follow changes
 * to the tree. Every test builds its objects in its own TestWorld, sets local values, changes the
 * hierarchy and then reads back world or local results. The last test is one running story, so its
 * steps depend on their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "support/test_world.hpp"

namespace tt {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct ParentCase {
    const char* name;
    Vec3 position, euler, scale;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ParentCase; failures then show the case name rather than the raw bytes of the struct.
void PrintTo(const ParentCase& c, std::ostream* out) { *out << c.name; }

class SetParentTest : public ::testing::TestWithParam<ParentCase> {};

TEST_P(SetParentTest, KeepsWorldPlacementOrLocalValues) {
    const ParentCase& c = GetParam();
    test::TestWorld world;
    GameObject& parent = world.CreateObject("tray");
    parent.transform().SetLocalPosition(c.position);
    parent.transform().SetLocalEulerAngles(c.euler);
    parent.transform().SetLocalScale(c.scale);

    GameObject& tile = world.CreateObject("tile");
    tile.transform().SetLocalPosition({1.5f, -2.0f, 3.0f});
    tile.transform().SetLocalEulerAngles({0, 0, 30});
    tile.transform().SetLocalScale({1.3f, 1.3f, 1.3f});

    // With true the local values are recomputed to hold the world placement: under the "scaled"
    // parent the local x has to become (1.5 + 1) / 0.6, about 4.17.
    tile.transform().SetParent(&parent.transform(), true);
    ExpectNear(tile.transform().position(), {1.5f, -2.0f, 3.0f});
    // The parents turn only about z and have equal x and y scales, so no shear arises and the
    // world scale can be compared axis by axis.
    ExpectNear(tile.transform().lossyScale(), {1.3f, 1.3f, 1.3f});
    EXPECT_NEAR(tile.transform().eulerAngles().z, 30, 1e-3f);

    GameObject& other = world.CreateObject("other");
    other.transform().SetLocalPosition({0.25f, 0.5f, -1});
    // With false the local values stay and the world placement moves: under "offset" this object
    // ends at (2.25, 3.5, -2).
    other.transform().SetParent(&parent.transform(), false);
    ExpectNear(other.transform().localPosition(), {0.25f, 0.5f, -1});
    ExpectNear(other.transform().position(), parent.transform().TransformPoint({0.25f, 0.5f, -1}));
}

INSTANTIATE_TEST_SUITE_P(Parents, SetParentTest,
                         ::testing::Values(ParentCase{"offset", {2, 3, -1}, {0, 0, 0}, {1, 1, 1}},
                                           ParentCase{"scaled", {-1, 0.5f, 0}, {0, 0, 0}, {0.6f, 0.6f, 1}},
                                           ParentCase{"rotated", {0, -4, 2}, {0, 0, 90}, {1, 1, 1}},
                                           ParentCase{"all", {0.3f, -4.2f, 0}, {0, 0, 45}, {0.8f, 0.8f, 0.8f}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TransformTest, ChildrenOrderSiblingIndexAndFind) {
    test::TestWorld world;
    GameObject& board = world.CreateObject("Board");
    GameObject& a = world.CreateObject("A", &board.transform());
    GameObject& b = world.CreateObject("B", &board.transform());
    GameObject& c = world.CreateObject("C", &b.transform());
    EXPECT_EQ(board.transform().GetChild(1), &b.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(b.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(board.transform().Find("B/C"), &c.transform());
    EXPECT_EQ(board.transform().Find("B/X"), nullptr);
    EXPECT_EQ(world.Find("Board/B/C"), &c);
    // Switching B off also hides C, though C's own active flag is not touched; that is why C
    // counts as active again once it moves under A.
    b.SetActive(false);
    EXPECT_EQ(world.Find("Board/B/C"), nullptr) << "scene lookup finds active objects only";
    c.transform().SetParent(&a.transform());
    EXPECT_EQ(a.transform().childCount(), 1);
    EXPECT_EQ(b.transform().childCount(), 0);
    EXPECT_TRUE(c.activeInHierarchy());
}

// World placements are kept between changes: each step below reads the grandchild (so its kept
// matrix is fresh), then changes one ancestor in one way; the next read must see that change.
TEST(TransformTest, AKeptWorldPlacementFollowsEveryChangeAbove) {
    test::TestWorld world;
    Transform& top = world.CreateObject("top").transform();
    Transform& middle = world.CreateObject("middle", &top).transform();
    Transform& leaf = world.CreateObject("leaf", &middle).transform();
    top.SetLocalPosition({1, 0, 0});
    middle.SetLocalPosition({0, 2, 0});
    leaf.SetLocalPosition({0, 0, 3});

    struct Step {
        const char* change;
        std::function<void()> apply;
        Vec3 leafAfter;
    };
    // The steps build on one another. After the quarter turn the middle's offset (0, 2) points to
    // (-2, 0), so the leaf's x is 5 - 2 = 3; its z is 6 because the middle's scale doubles the 3.
    const std::vector<Step> steps = {
        {"top moved", [&] { top.SetLocalPosition({5, 0, 0}); }, {5, 2, 3}},
        {"middle scaled", [&] { middle.SetLocalScale({2, 2, 2}); }, {5, 2, 6}},
        {"top turned a quarter", [&] { top.SetLocalEulerAngles({0, 0, 90}); }, {3, 0, 6}},
        {"middle to the root, local values kept", [&] { middle.SetParent(nullptr, false); }, {0, 2, 6}},
        {"middle placed in the world", [&] { middle.SetPosition({-1, -1, 0}); }, {-1, -1, 6}},
    };
    ExpectNear(leaf.position(), {1, 2, 3});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        ExpectNear(leaf.position(), leaf.position());
        step.apply();
        ExpectNear(leaf.position(), step.leafAfter);
    }
}

}  // namespace
}  // namespace tt
