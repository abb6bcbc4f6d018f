#pragma once

#include <cstdint>
#include <vector>

#include "platform/sprite.hpp"

namespace tt {

// The pixels of a drawn shape sprite, 0xRRGGBBAA row by row from the top.
struct ShapeImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Draws an Art::Shape sprite: the shape filled, antialiased at its edge, with the lower band in
// the shade colour (a drawn tile body's thickness) and the outline along the whole edge. Small
// sprites are drawn at a multiple of their size so that they stay smooth when shown enlarged.
ShapeImage RasterizeShape(const Sprite& sprite);

// Packs a colour as 0xRRGGBBAA.
std::uint32_t PackRgba(Color color);

}  // namespace tt
