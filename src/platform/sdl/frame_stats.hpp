#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_renderer.hpp"

namespace tt {

// What the window's frames cost, for `tiletrail --stats`: every kFramesPerLine frames one log line
// with the frame time's median and worst over them, and what a frame drew on average, e.g.
// "stats 540x960: frame 1.84 ms median, 3.10 ms worst; a frame: 262 commands, 4.1 drawn, 0.03 Mpx
// painted (120 frames)". The frame time is the frame's work: stepping the world, listing and drawing
// the frame and presenting it, without the wait for the next one.
class FrameStats {
public:
    static constexpr std::size_t kFramesPerLine = 120;

    // One frame: the seconds its work took, the commands it listed and what the renderer did.
    // Logs a line once kFramesPerLine frames are in and starts the next count.
    void Add(double seconds, std::size_t commands, const RenderCounts& drawn, int width, int height);
    // The line for the frames added since the last one; empty when there are none.
    std::string Line() const;

private:
    std::vector<double> m_seconds;
    std::uint64_t m_commands = 0;
    std::uint64_t m_drawCalls = 0;
    std::uint64_t m_pixels = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace tt
