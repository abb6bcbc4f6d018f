/*
 * Draws a line chart into a pixel buffer using its own small font, line and dot routines. The
 * level range is found first, because the two mappings from level and score to pixels depend on
 * it. Painting then goes from back to front: grid and labels, axes, score lines, dots. Later
 * strokes overwrite earlier ones, so that order decides what stays visible.
 */
#include "lib/score_chart.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tt {
namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;
// The margins leave a plot area of 1100 x 500 pixels, with room for labels on the left and below.
constexpr int kLeft = 70, kRight = 30, kTop = 40, kBottom = 60;
constexpr uint32_t kBackground = 0xffffff, kGrid = 0xe0e0e0, kAxis = 0x303030, kLine = 0x2a6fdb, kLost = 0xd62828;
constexpr int kGlyphScale = 2;

// 5 x 7 glyphs of the few characters the chart writes.
struct Glyph {
    char c;
    std::array<std::string_view, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11110", "00001", "00001", "01110", "00001", "00001", "11110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
};

// Each character takes five columns and one blank, doubled by the scale: "100" is 3 * 12 = 36
// pixels wide, counting the gap after the last digit.
int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * 6 * kGlyphScale; }

// `x`, `y` is the top left corner of the text. A character without a glyph draws nothing but still
// advances, leaving a space.
void DrawText(RgbImage& image, int x, int y, std::string_view text, uint32_t rgb) {
    for (char c : text) {
        for (const Glyph& glyph : kGlyphs) {
            if (glyph.c != c) continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '1')
                        for (int dy = 0; dy < kGlyphScale; ++dy)
                            for (int dx = 0; dx < kGlyphScale; ++dx)
                                image.Set(x + col * kGlyphScale + dx, y + row * kGlyphScale + dy, rgb);
        }
        x += 6 * kGlyphScale;
    }
}

// Bresenham's algorithm: `err` tracks the distance from the ideal line in integers, with `dy` kept
// negative. Both end points are drawn, and each step stamps a square of `thickness` pixels.
void DrawLine(RgbImage& image, int x0, int y0, int x1, int y1, uint32_t rgb, int thickness = 1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        for (int ox = 0; ox < thickness; ++ox)
            for (int oy = 0; oy < thickness; ++oy) image.Set(x0 + ox - thickness / 2, y0 + oy - thickness / 2, rgb);
        if (x0 == x1 && y0 == y1) break;
        // Taken before either step changes `err`, so both tests see the same value and a diagonal
        // move can step in x and y at once.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void DrawDot(RgbImage& image, int x, int y, int radius, uint32_t rgb) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) image.Set(x + dx, y + dy, rgb);
}

}  // namespace

RgbImage DrawScoreChart(const std::vector<ScorePoint>& points) {
    RgbImage image(kWidth, kHeight, kBackground);
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // With no points the chart still gets a range of 1 to 2, which keeps the division in X away
    // from zero.
    int first = 1, last = 2;
    if (!points.empty()) {
        first = points.front().level;
        last = points.front().level;
        for (const ScorePoint& p : points) {
            first = std::min(first, p.level);
            last = std::max(last, p.level);
        }
        // A single level gets an artificial neighbour for the same reason, and sits at the left
        // edge.
        if (last == first) ++last;
    }
    // Multiplies before dividing to keep precision: for levels 1 to 100, level 50 lands at 70 + 49
    // * 1100 / 99 = 614.
    const auto X = [&](int level) { return kLeft + (level - first) * plotW / (last - first); };
    // Rows count downwards, so the score is subtracted from the bottom edge: 75 gives 40 + 500 -
    // 375 = 165.
    const auto Y = [&](double score) { return kTop + plotH - static_cast<int>(std::lround(score / 100.0 * plotH)); };

    for (int score = 0; score <= 100; score += 25) {
        DrawLine(image, kLeft, Y(score), kLeft + plotW, Y(score), score == 0 ? kAxis : kGrid);
        const std::string label = std::to_string(score);
        // Right-aligned ten pixels left of the axis. Glyphs are 14 pixels tall, so 7 up centres
        // them on the grid line.
        DrawText(image, kLeft - 10 - TextWidth(label), Y(score) - 7, label, kAxis);
    }
    // About ten level labels, on round steps.
    int step = 1;
    // Takes the first step that fits: for levels 1 to 100, 99 / 5 = 19 is too many and 99 / 10 = 9
    // passes, so the step is 10.
    for (int candidate : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500})
        if ((last - first) / candidate <= 10) {
            step = candidate;
            break;
        }
    // Rounds the first level up to a multiple of the step, so levels from 1 with step 10 are
    // labelled 10, 20 and so on.
    for (int level = (first + step - 1) / step * step; level <= last; level += step) {
        DrawLine(image, X(level), kTop, X(level), kTop + plotH, kGrid);
        const std::string label = std::to_string(level);
        DrawText(image, X(level) - TextWidth(label) / 2, kTop + plotH + 8, label, kAxis);
    }
    // Drawn after the grid, since a grid line for the first level would fall on the same column.
    DrawLine(image, kLeft, kTop, kLeft, kTop + plotH, kAxis);
    DrawText(image, kLeft + plotW / 2 - TextWidth("LEVEL") / 2, kHeight - 24, "LEVEL", kAxis);
    DrawText(image, 10, 10, "SCORE", kAxis);

    // The last point with a score, or null at the start and after a gap, so no line bridges a
    // missing figure. Points are joined in the order given.
    const ScorePoint* previous = nullptr;
    for (const ScorePoint& p : points) {
        if (p.score < 0) {
            previous = nullptr;
            continue;
        }
        if (previous) DrawLine(image, X(previous->level), Y(previous->score), X(p.level), Y(p.score), kLine, 2);
        previous = &p;
    }
    // A second pass puts the dots on top of the lines, and lets a point with gaps on both sides
    // still show.
    for (const ScorePoint& p : points)
        if (p.score >= 0) DrawDot(image, X(p.level), Y(p.score), 3, p.score >= 100 ? kLost : kLine);
    return image;
}

}  // namespace tt
