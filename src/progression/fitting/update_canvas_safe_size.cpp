/*
 * Maps the screen's safe area onto a panel's anchors, checking in every LateUpdate but writing
 * only after a change.
 */
#include "progression/fitting/update_canvas_safe_size.hpp"

#include <cassert>

#include "platform/game_object.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/safe_area.hpp"

namespace tt {

void UpdateCanvasSafeSize::Start() {
    if (!useSafeArea) return;
    // The cast gives null on an object with a plain Transform; where asserts are compiled out,
    // Refresh then returns without touching anything.
    Panel = dynamic_cast<RectTransform*>(&transform());
    assert(Panel && "a safe-area panel needs an object created with rect = true");
    Refresh();
}

void UpdateCanvasSafeSize::LateUpdate() {
    if (useSafeArea) Refresh();
}

Rect UpdateCanvasSafeSize::GetSafeArea() { return Screen::safeArea(); }

void UpdateCanvasSafeSize::Refresh() {
    const Rect area = GetSafeArea();
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The same area on a screen of another size is another fraction of it.
    if (!Panel || (area == LastSafeArea && screen == m_lastScreen)) return;
    const AnchorBox anchors = SafeAreaAnchors(area, screen);
    Panel->anchorMin = anchors.min;
    Panel->anchorMax = anchors.max;
    // Area and screen are stored together, since the early return above needs both to match.
    LastSafeArea = area;
    m_lastScreen = screen;
}

}  // namespace tt
