// A colour gradient read at any position: the key colours, a blend between two keys, and the end
// colours held outside the keys.
#include <gtest/gtest.h>

#include "platform/gradient.hpp"

namespace tt {
namespace {

TEST(Gradient, ReadsItsKeysBlendsBetweenThemAndHoldsTheEndsOutside) {
    const Color red = Color::Rgb(255, 0, 0), blue = Color::Rgb(0, 0, 255), green = Color::Rgb(0, 255, 0);
    const Gradient gradient{{{0.2f, red}, {0.6f, blue}, {0.6f, green}}};
    struct Case {
        float time;
        Color expected;
    };
    const Case cases[] = {
        {0, red}, {0.2f, red}, {0.4f, Color{0.5f, 0, 0.5f, 1}}, {0.6f, blue}, {0.8f, green}, {1, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const Color got = gradient.Evaluate(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5);
    }
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), Color::White()) << "no key: white";
}

}  // namespace
}  // namespace tt
