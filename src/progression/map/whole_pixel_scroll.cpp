#include "progression/map/whole_pixel_scroll.hpp"

#include <cmath>

#include "platform/render/screen.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {

void WholePixelScroll::Add(RectTransform& piece) { m_pieces.push_back({&piece, piece.anchoredPosition}); }

void WholePixelScroll::LateUpdate() {
    if (!Content) return;
    Content->ForceUpdateRectTransforms();
    // Window rows (downwards) of the content's origin and of a unit above it.
    const float origin = Screen::ScreenToWindowPoint(Content->TransformPoint({0, 0, 0}).xy()).y;
    const float perUnit = Screen::ScreenToWindowPoint(Content->TransformPoint({0, 1, 0}).xy()).y - origin;
    if (perUnit == 0) return;
    const float offset = (std::round(origin) - origin) / perUnit;
    // Still, the map lays out nothing again.
    if (offset == m_offset) return;
    m_offset = offset;
    for (const Piece& piece : m_pieces)
        if (piece.rect) piece.rect->anchoredPosition = {piece.at.x, piece.at.y + offset};
}

}  // namespace tt
