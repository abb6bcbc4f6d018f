/*
 * Converts the screen's safe area to anchor fractions and writes them to the RectTransform, again
 * only when the area or screen size has changed.
 */
#include "platform/ui/safe_area.hpp"

#include <cassert>

#include "platform/render/screen.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {

AnchorBox SafeAreaAnchors(Rect area, Vec2 screen) {
    // On a screen 2000 high, an area from y 100 to 1900 gives anchors 0.05 and 0.95.
    return {{area.xMin() / screen.x, area.yMin() / screen.y}, {area.xMax() / screen.x, area.yMax() / screen.y}};
}

void SafeArea::Fit() {
    const Rect area = Screen::safeArea();
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (area == m_fittedArea && screen == m_fittedScreen) return;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    assert(rect && "a safe area needs an object created with rect = true");
    if (!rect) return;
    const AnchorBox anchors = SafeAreaAnchors(area, screen);
    rect->anchorMin = anchors.min;
    rect->anchorMax = anchors.max;
    rect->sizeDelta = {};
    rect->anchoredPosition = {};
    // Stored last, so a fit that found no RectTransform is tried again.
    m_fittedArea = area;
    m_fittedScreen = screen;
}

}  // namespace tt
