#include "platform/sdl/common_order.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tt {
namespace {

// Two frames' lists as letters, one a command: the letters left unmarked on either side are the
// commands whose rectangles are drawn again.
struct OrderCase {
    const char* name;
    std::string before;
    std::string after;
    int mostEdits;
    bool found;
    std::string droppedBefore;
    std::string droppedAfter;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class CommonOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CommonOrderTest, MarksWhatBothListsKeepInOrder) {
    const OrderCase& c = GetParam();
    const std::vector<char> before(c.before.begin(), c.before.end()), after(c.after.begin(), c.after.end());
    std::vector<bool> keptBefore, keptAfter;
    EXPECT_EQ(CommonOrder(before, after, c.mostEdits, keptBefore, keptAfter), c.found);
    ASSERT_EQ(keptBefore.size(), before.size());
    ASSERT_EQ(keptAfter.size(), after.size());
    std::string sharedBefore, sharedAfter, droppedBefore, droppedAfter;
    for (std::size_t i = 0; i < before.size(); ++i) (keptBefore[i] ? sharedBefore : droppedBefore) += before[i];
    for (std::size_t i = 0; i < after.size(); ++i) (keptAfter[i] ? sharedAfter : droppedAfter) += after[i];
    // What is marked kept is the same items in the same order on both sides.
    EXPECT_EQ(sharedBefore, sharedAfter);
    EXPECT_EQ(droppedBefore, c.droppedBefore);
    EXPECT_EQ(droppedAfter, c.droppedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CommonOrderTest,
    ::testing::Values(OrderCase{"Unchanged", "abcdef", "abcdef", 8, true, "", ""},
                      OrderCase{"BothEmpty", "", "", 8, true, "", ""},
                      // A tile taken from low on the board to the tray at the end of the list.
                      OrderCase{"OneMovesToTheEnd", "abcdefg", "acdefgb", 8, true, "b", "b"},
                      OrderCase{"OneMovesToTheStart", "abcdefg", "fabcdeg", 8, true, "f", "f"},
                      OrderCase{"OneChangesInPlace", "abcdef", "abcXef", 8, true, "d", "X"},
                      OrderCase{"SomeComeAndGo", "abcdefgh", "aXbcefYh", 8, true, "dg", "XY"},
                      OrderCase{"AllGo", "abc", "", 8, true, "abc", ""},
                      OrderCase{"AllCome", "", "abc", 8, true, "", "abc"},
                      OrderCase{"TooManyEditsMarksStartAndEndOnly", "aXYZWb", "aPQRSb", 4, false, "XYZW", "PQRS"},
                      OrderCase{"JustWithinTheEdits", "aXYb", "aPQb", 4, true, "XY", "PQ"}),
    [](const ::testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tt
