/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle around the pivot and a
 * local position under the parent. Sizes are worked out on demand by walking up the parents, while
 * positions change only when Layout runs, parents before children. A root canvas takes its size,
 * place and scale from the screen instead.
 */
#include "platform/ui/rect_transform.hpp"

#include <vector>

#include "platform/game_object.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"

namespace tt {

std::unique_ptr<Transform> MakeRectTransform() { return std::make_unique<RectTransform>(); }

bool RectTransform::IsRootCanvas() const {
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

Rect RectTransform::ParentRect() const {
    const auto* parentRect = parent() ? parent()->AsRect() : nullptr;
    // Without a RectTransform parent the anchors span nothing, so the size is sizeDelta alone.
    return parentRect ? parentRect->rect() : Rect{};
}

Vec2 RectTransform::SizeIn(const Rect& parentRect) const {
    // Anchors 0 to 1 in a parent 1080 wide with sizeDelta -40 give 1040; equal anchors give
    // sizeDelta itself.
    return {(anchorMax.x - anchorMin.x) * parentRect.width + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentRect.height + sizeDelta.y};
}

Vec2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    const Vec2 low{parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
    const Vec2 high{parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
    return {Lerp(low.x, high.x, pivot.x), Lerp(low.y, high.y, pivot.y)};
}

Rect RectTransform::rect() const {
    Vec2 size;
    if (IsRootCanvas()) {
        const float scale = gameObject().GetComponent<Canvas>()->scaleFactor();
        size = {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    } else {
        size = SizeIn(ParentRect());
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::Layout(const Rect& parentRect) {
    if (IsRootCanvas()) {
        const float scale = gameObject().GetComponent<Canvas>()->scaleFactor();
        SetPosition({pivot.x * static_cast<float>(Screen::width()), pivot.y * static_cast<float>(Screen::height()),
                     position().z});
        // Moved() raises the placement version, so it is called only on a real change; otherwise
        // kept world matrices below would be remade every frame.
        if (m_localScale != Vec3{scale, scale, scale}) {
            m_localScale = {scale, scale, scale};
            Moved();
        }
        m_laidOutLocal = m_localPosition.xy();
        return rect();
    }
    const Vec2 reference = ReferencePoint(parentRect);
    // A local position that differs from the last layout's was set directly, so it is taken over
    // into anchoredPosition. This must precede the next line, which would otherwise undo the move;
    // it also wins over an anchoredPosition set meanwhile.
    if (m_localPosition.xy() != m_laidOutLocal) anchoredPosition = m_localPosition.xy() - reference;
    const Vec2 laidOut = reference + anchoredPosition;
    if (m_localPosition.xy() != laidOut) {
        m_localPosition.x = laidOut.x;
        m_localPosition.y = laidOut.y;
        Moved();
    }
    m_laidOutLocal = m_localPosition.xy();
    const Vec2 size = SizeIn(parentRect);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::ForceUpdateRectTransforms() {
    std::vector<RectTransform*> chain{this};
    while (auto* up = chain.back()->parent() ? chain.back()->parent()->AsRect() : nullptr) chain.push_back(up);
    Rect parentRect{};
    // Outermost first, since each Layout needs the rectangle its parent's returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) parentRect = (*it)->Layout(parentRect);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    ForceUpdateRectTransforms();
    const Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

// The pivot is kept, and the local position follows at the next layout.
void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace tt
