#pragma once

#include "platform/math.hpp"
#include "platform/render/rect.hpp"

namespace tt {

// The window the game is shown in, as the backend reports it.
//
// Two pixel conventions meet here. Screen points (what game code sees: Input::MousePosition,
// Camera::WorldToScreenPoint, safeArea, the world space of a canvas) have their origin at the
// bottom-left with y up. Window pixels (what a backend sees: the RenderList and the raw pointer
// events pushed into Input) have their origin at the top-left with y down.
class Screen {
public:
    static int width();
    static int height();
    // The part of the screen not covered by cut-outs, in screen points.
    static Rect safeArea();

    // Sizes below one pixel (a minimised window) are kept at one pixel. Resets the safe area to
    // the whole screen; a backend that knows of cut-outs sets it again afterwards.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);

    static Vec2 WindowToScreenPoint(Vec2 windowPixel);
    static Vec2 ScreenToWindowPoint(Vec2 screenPoint);
};

}  // namespace tt
