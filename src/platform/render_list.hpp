#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/sprite.hpp"

namespace tt {

// What one frame shows, in window pixels, back to front. The rendering model builds it from the
// world (camera, sprite renderers, canvases); a backend only draws it.
struct DrawCommand {
    enum class Kind { Sprite, Text };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    enum class Align { Left, Center, Right };

    Kind kind = Kind::Sprite;
    // Corners in window pixels: top-left, top-right, bottom-right, bottom-left of the picture.
    std::array<Vec2, 4> corners{};
    Color color = Color::White();
    // Scissor rectangle in window pixels (x, y, w, h); w < 0 means none.
    std::array<float, 4> clip{0, 0, -1, -1};

    SpritePtr sprite;
    bool flipX = false;
    bool flipY = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top

    std::string text;    // UTF-8
    float fontSize = 0;  // pixels
    bool bold = false;
    Align align = Align::Center;

    // The same picture in the same place: sprites are compared as recipes (one recipe, one picture).
    bool operator==(const DrawCommand&) const = default;
};

// Bounding box (x, y, w, h) of window-pixel corners.
inline std::array<float, 4> CornerBounds(const std::array<Vec2, 4>& corners) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// True when the command paints every pixel of a width x height window with full opacity: an
// opaque plain rectangle (no rounding, translucent edge or partial fill) whose quad holds the
// whole window, unclipped. Nothing drawn before it can show.
bool CoversWindowOpaquely(const DrawCommand& command, int width, int height);

struct RenderList {
    int width = 0;
    int height = 0;
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
};

// A window backend's drawing side.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const RenderList& list) = 0;
    // Makes the sprite's pixels now rather than at its first draw: the work of a loading screen.
    // A renderer without pixels has nothing to do.
    virtual void Prepare(const SpritePtr& sprite) { (void)sprite; }
    // Measures a text line in pixels for layout (the headless backend estimates).
    virtual Vec2 MeasureText(const std::string& text, float fontSize, bool bold) = 0;
};

}  // namespace tt
