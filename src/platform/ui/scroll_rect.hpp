#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {

// A scrolled list: `content` moves inside `viewport` (this object's own rectangle when empty),
// which clips what is drawn below it. Dragging any graphic inside that takes presses moves the
// content with the pointer; released, it glides on (inertia) and slows by decelerationRate (the
// fraction of speed kept after one second). The content never leaves the viewport uncovered:
// a scrolled axis is clamped so the content spans the viewport, and content smaller than the
// viewport stays at its top (vertical) or left (horizontal) edge. A drag longer than the pointer
// routing's threshold does not click the button it started on.
//
// normalizedPosition per axis: 0 shows the bottom / left end of the content, 1 the top / right.
// Scrolling runs in unscaled time, so lists still move while the game is paused.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per second.
    Vec2 velocity{};
    // Canvas units one notch of the mouse wheel scrolls.
    float scrollSensitivity = 240;

    // The viewport, else this object's own RectTransform (nullptr on an object without one:
    // such a scroll rect does nothing).
    RectTransform* viewRect() const;
    bool dragging() const { return m_dragging; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }

    // Called by the pointer routing, in screen points.
    void OnBeginDrag(Vec2 screenPoint);
    void OnDrag(Vec2 screenPoint);
    void OnEndDrag();
    // The mouse wheel: positive notches show what lies above (vertical) or to the left. With
    // inertia the content glides the distance, else it jumps.
    void OnScroll(float notches);

    void LateUpdate() override;
    void OnDisable() override;

private:
    // The viewport's and the content's extents in the space of the content's parent, where a
    // change of anchoredPosition moves the content by the same amount.
    struct Bounds {
        Vec2 viewMin, viewMax, contentMin, contentMax;
    };
    bool Usable() const { return content && viewRect(); }
    Bounds CurrentBounds() const;
    Vec2 ClampOffset(const Bounds& bounds) const;
    Vec2 PointerInContentSpace(Vec2 screenPoint) const;
    void SetAxisNormalized(int axis, float value);
    void Clamp();

    bool m_dragging = false;
    Vec2 m_pointerStart{};
    Vec2 m_contentStart{};
    Vec2 m_previousPosition{};
};

}  // namespace tt
