// Counters show any stored count on one line: in full while it is short, then abbreviated.
#include <gtest/gtest.h>

#include <climits>

#include "common/short_count.hpp"

namespace tt {
namespace {

TEST(ShortCount, FullUpTo9999ThenThreeFiguresRoundedDown) {
    struct Case {
        long long value;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"},          {200, "200"},        {9999, "9999"},          {10000, "10K"},       {12345, "12.3K"},
        {99999, "99.9K"},  {100000, "100K"},    {999999, "999K"},        {1000000, "1M"},      {4560000, "4.5M"},
        {INT_MAX, "2.1B"}, {-250, "-250"},      {-12345, "-12.3K"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortCount(c.value), c.shown) << c.value;
}

}  // namespace
}  // namespace tt
