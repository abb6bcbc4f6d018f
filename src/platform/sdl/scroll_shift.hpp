#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render_list.hpp"

namespace tt {

// How SDL's software renderer paints a command, in whole pixels, when it paints it as a 1:1 copy
// of a picture or as a fill of one colour: then the pixels depend on these numbers alone, and a
// command whose numbers are the same but for a row offset paints the same pixels that many rows
// further.
struct PixelPlacement {
    // The texture copied 1:1, or null for a fill.
    const void* picture = nullptr;
    // The copy's tint, or the fill's colour, as RGBA bytes.
    std::uint32_t colour = 0;
    // The pixels painted before the clip: x, y, w, h.
    std::array<int, 4> rect{};
    // The clip in whole pixels (w < 0: none).
    std::array<int, 4> clip{0, 0, -1, -1};
    // False when the command is painted some other way (turned, cut, a text line, ...).
    bool known = false;
    // An opaque fill over the whole window, which reads the same shifted.
    bool coversWindow = false;
};

// Between two frames of a scrolled screen: the rows every moved picture went down by (up when
// negative), the window's rows that move (those under bars that stayed put over the scrolled
// pictures stay as they are), and where the kept picture, shifted so, does not show this frame:
// what came, went, changed or stayed put on top of what moved, and the rows shifted in from
// outside.
struct ScrollShift {
    int rows = 0;
    int top = 0;
    int bottom = 0;
    std::vector<std::array<int, 4>> stale;
};

// Whether the frame `now` is the frame `before` moved by whole rows, and if so by how many and
// what is left to draw again. `regions` are where each command can paint (x, y, w, h); the
// placements are each command's, in the same order. None when nothing worth the shift moved.
std::optional<ScrollShift> FindScrollShift(const std::vector<DrawCommand>& before,
                                           const std::vector<PixelPlacement>& beforePlaced,
                                           const std::vector<std::array<int, 4>>& beforeRegions,
                                           const std::vector<DrawCommand>& now,
                                           const std::vector<PixelPlacement>& nowPlaced,
                                           const std::vector<std::array<int, 4>>& nowRegions, int width, int height);

}  // namespace tt
