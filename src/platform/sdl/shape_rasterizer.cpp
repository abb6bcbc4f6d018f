/*
 * Draws a shape sprite into an RGBA image on the CPU. For each pixel centre, Distance measures how
 * far it lies from the edge and Coverage turns that into a share from 0 to 1. RasterizeShape mixes
 * fill, shade and outline by those shares and stores the result through PackRgba; nothing is kept
 * between calls.
 */
#include "platform/sdl/shape_rasterizer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tt {
namespace {

// The shade band's share of the sprite's height.
constexpr float kShadeBand = 0.12f;

struct Box {
    float cx, cy, halfW, halfH;
};

// Signed distance in pixels from a point to the shape fitted in `box` (negative inside).
float Distance(Sprite::Shape shape, float cornerRadius, const Box& box, float px, float py) {
    float dx = std::fabs(px - box.cx), dy = std::fabs(py - box.cy);
    if (shape == Sprite::Shape::Circle) {
        float nx = dx / box.halfW, ny = dy / box.halfH;
        // Exact for a circle, an approximation for an ellipse. With both halves 10, a point 12 to
        // the side gives (1.2 - 1) * 10 = 2.
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(box.halfW, box.halfH);
    }
    // The corner radius is a fraction of the shorter side: 0.25 in a 100x40 box gives 10 pixels.
    float radius = shape == Sprite::Shape::RoundedRect
                       ? std::clamp(cornerRadius, 0.0f, 0.5f) * 2.0f * std::min(box.halfW, box.halfH)
                       : 0.0f;
    float qx = dx - (box.halfW - radius), qy = dy - (box.halfH - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The edge ramp is one pixel wide: a centre on the edge gets 0.5, half a pixel inside gets 1.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

std::uint32_t PackRgba(Color color) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(color.r) << 24 | byte(color.g) << 16 | byte(color.b) << 8 | byte(color.a);
}

ShapeImage RasterizeShape(const Sprite& sprite) {
    assert(sprite.art == Sprite::Art::Shape);
    float w = std::max(1.0f, sprite.size.x), h = std::max(1.0f, sprite.size.y);
    // A 32x64 sprite is drawn at 4 times its size, a 256x256 one at 1.
    float scale = std::clamp(128.0f / std::min(w, h), 1.0f, 4.0f);
    // The longer side is capped at 2048, even below the sprite's own size: 4096x100 becomes
    // 2048x50.
    scale = std::min(scale, 2048.0f / std::max(w, h));
    ShapeImage image;
    image.width = std::max(1, static_cast<int>(std::lround(w * scale)));
    image.height = std::max(1, static_cast<int>(std::lround(h * scale)));
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);

    float fw = static_cast<float>(image.width), fh = static_cast<float>(image.height);
    Box body{fw * 0.5f, fh * 0.5f, fw * 0.5f, fh * 0.5f};
    bool shaded = sprite.shade.a > 0;
    float band = shaded ? std::round(fh * kShadeBand) : 0.0f;
    // The face is the body shortened from below: at height 100 it ends at 88 and the shade shows
    // beneath.
    Box face{fw * 0.5f, (fh - band) * 0.5f, fw * 0.5f, (fh - band) * 0.5f};
    float outlineWidth = sprite.outline.a > 0 ? sprite.outlineWidth * scale : 0.0f;

    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float bodyDistance = Distance(sprite.shape, sprite.cornerRadius, body, px, py);
            float bodyCover = Coverage(bodyDistance);
            Color c = sprite.fill;
            // Colours are mixed by their share of the covered part, so a partly covered edge
            // pixel takes no dark fringe from the layer beneath.
            if (bodyCover > 0) {
                if (shaded) {
                    float faceCover = Coverage(Distance(sprite.shape, sprite.cornerRadius, face, px, py));
                    c = Lerp(sprite.shade, sprite.fill, std::min(1.0f, faceCover / bodyCover));
                }
                if (outlineWidth > 0) {
                    // Adding the width shrinks the shape, so the coverage lost is the outline's
                    // share.
                    float inner = Coverage(bodyDistance + outlineWidth);
                    c = Lerp(c, sprite.outline, std::clamp((bodyCover - inner) / bodyCover, 0.0f, 1.0f));
                }
            }
            c.a *= bodyCover;
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = PackRgba(c);
        }
    }
    return image;
}

}  // namespace tt
