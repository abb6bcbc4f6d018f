/*
 * Pins the exact text FrameStats gives for the frames counted so far, and the empty text before
 * any frame.
 */
#if TILETRAIL_HAS_WINDOW

#include "platform/sdl/frame_stats.hpp"

#include <gtest/gtest.h>

namespace tt {
namespace {

TEST(FrameStats, ALineGivesTheMedianAndWorstFrameAndWhatAFrameDrew) {
    FrameStats stats;
    EXPECT_EQ(stats.Line(), "");
    // Five frames, one slow: the median is the middle one, the worst the slow one.
    const double seconds[] = {0.002, 0.004, 0.003, 0.020, 0.001};
    // In order the times are 1, 2, 3, 4 and 20 ms, so the median is 3; 30000 pixels print as 0.03
    // Mpx.
    for (double s : seconds) stats.Add(s, 250, RenderCounts{.drawCalls = 4, .pixels = 30000}, 540, 960);
    EXPECT_EQ(stats.Line(),
              "stats 540x960: frame 3.00 ms median, 20.00 ms worst; a frame: 250 commands, 4.0 drawn, 0.03 Mpx painted "
              "(5 frames)");
}

TEST(FrameStats, StartsAFreshCountAfterEachLogLine) {
    FrameStats stats;
    for (std::size_t i = 0; i < FrameStats::kFramesPerLine; ++i) stats.Add(0.050, 10, RenderCounts{}, 1080, 2340);
    // The 50 ms frames fill one whole count, so this frame opens the next and alone makes up the
    // median, the worst and the total.
    stats.Add(0.001, 10, RenderCounts{.drawCalls = 1}, 1080, 2340);
    EXPECT_EQ(stats.Line(),
              "stats 1080x2340: frame 1.00 ms median, 1.00 ms worst; a frame: 10 commands, 1.0 drawn, 0.00 Mpx painted "
              "(1 frames)");
}

}  // namespace
}  // namespace tt

#endif
