/*
 * Holds one window size and safe area for the whole process and converts points between the two y
 * directions. SetSize overwrites the safe area, so SetSafeArea has to come after it.
 */
#include "platform/render/screen.hpp"

#include <algorithm>

namespace tt {
namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    Rect safeArea{0, 0, 540, 960};
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
Rect Screen::safeArea() { return State().safeArea; }

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    // At least one pixel keeps Camera::aspect from dividing by zero.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    s.safeArea = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(Rect area) { State().safeArea = area; }

Vec2 Screen::WindowToScreenPoint(Vec2 windowPixel) {
    return {windowPixel.x, static_cast<float>(State().height) - windowPixel.y};
}

Vec2 Screen::ScreenToWindowPoint(Vec2 screenPoint) {
    // The flip is its own inverse: at height 960, y 100 becomes 860 and back.
    return {screenPoint.x, static_cast<float>(State().height) - screenPoint.y};
}

}  // namespace tt
