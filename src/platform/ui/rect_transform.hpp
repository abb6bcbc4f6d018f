#pragma once

#include <array>
#include <memory>

#include "platform/math.hpp"
#include "platform/render/rect.hpp"
#include "platform/transform.hpp"

namespace tt {

// Placement of a UI element inside its parent's rectangle, in canvas units (the root canvas
// spans the screen at its scale factor).
//
// The anchors are fractions of the parent's rectangle (0,0 = its bottom-left); when they differ
// the element stretches with the parent. The element's size is the anchors' span plus sizeDelta;
// its pivot (a fraction of its own rectangle) sits at anchoredPosition from the point the pivot
// picks between the anchors. Fields are public so tweens can bind to them.
//
// Layout turns these into the Transform's local position every frame (the UI system's Late
// phase, before a frame is drawn and before the pointer is routed) or on ForceUpdate*. A local or
// world position set through the Transform (a move tween, SetParent keeping the world position)
// is taken back into anchoredPosition at the next layout, so both ways of moving an element work.
class RectTransform : public Transform {
public:
    RectTransform* AsRect() override { return this; }
    const RectTransform* AsRect() const override { return this; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Own rectangle in local canvas units, the pivot at the origin.
    Rect rect() const;
    // Corners in world space (for a screen canvas: screen points), in the order bottom-left,
    // top-left, top-right, bottom-right. Lays out this element and its parents first.
    std::array<Vec3, 4> GetWorldCorners();
    // Lays out this element and its parents now instead of at the next layout pass.
    void ForceUpdateRectTransforms();

    // Stretches over the parent's whole rectangle: anchors (0,0)-(1,1), no size delta or offset.
    void StretchToParent();

private:
    friend class UiSystem;
    // Sets the local position from anchoredPosition against the parent's rectangle (or places the
    // root canvas on the screen). Returns this element's rectangle for its children.
    Rect Layout(const Rect& parentRect);
    Rect ParentRect() const;
    Vec2 ReferencePoint(const Rect& parentRect) const;
    Vec2 SizeIn(const Rect& parentRect) const;
    bool IsRootCanvas() const;

    Vec2 m_laidOutLocal{};
};

}  // namespace tt
