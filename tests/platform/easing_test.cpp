/*
 * Checks the easing curves and their text names. Loops over the whole enum test what must hold for
 * each curve, namely fixed end values, clamping outside 0 to 1 and names that convert back, while
 * a table and a few inequalities pin the shapes of particular curves.
 */
#include "platform/easing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.hpp"

namespace tt {
namespace {

std::string Named(Ease ease) { return std::string(EaseName(ease)); }

TEST(EasingTest, EveryCurveRunsFromZeroToOneWithoutJumpsAtTheEnds) {
    // The loop casts integers to Ease, so a new curve is covered only if the values stay
    // contiguous from 0 and kLastEase remains the last.
    for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(Named(ease));
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // Close to the ends the formula itself must be close to the end values too.
        EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 0.01f);
        // 1 - 1e-6f is still below 1 as a float, so this reaches the curve and not the clamp.
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EasingTest, KnownPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, InQuad gives 0.5 * 0.5 = 0.25, OutQuad mirrors it to 1 - 0.25 = 0.75, and
    // OutSine at 0.5 is sin(pi / 4).
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first landing
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::Flash, 1 / 3.0f, 1.0f},  // blinks up...
        {Ease::Flash, 2 / 3.0f, 0.0f},  // ...and out before it settles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Named(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back curves overshoot, elastic ones swing past the end.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EasingTest, NamesReadBackAndUnknownNamesAreReported) {
    for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << Named(ease);
    }
    EXPECT_EQ(EaseFromName("out-back"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("in-out-quint"), Ease::InOutQuint);
    EXPECT_EQ(EaseFromName("flash"), Ease::Flash);

    // Capturing starts after the valid lookups, so the one warning counted comes from the misspelt
    // name, which falls back to Linear.
    LogCapture log;
    EXPECT_EQ(EaseFromName("OutBack"), Ease::Linear);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("OutBack"));
}

}  // namespace
}  // namespace tt
