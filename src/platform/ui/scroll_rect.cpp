/*
 * Scrolls by changing the content's anchoredPosition, comparing content and viewport in the space
 * of the content's parent. A drag places the content relative to where it began; LateUpdate
 * measures its speed meanwhile and spends it as a glide after release, and the wheel either adds
 * to that speed or jumps. These movements end in Clamp, which shifts the content back to the
 * viewport's edges. Measuring dereferences content, so the methods that lead there check Usable
 * first.
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/world.hpp"

namespace tt {
namespace {

// Speeds below this (canvas units per second) count as stopped.
constexpr float kRestSpeed = 1;

// Returns the shift that brings one axis back into range, 0 if it is there already. For a view of
// 0 to 100, content at 20 to 320 gets -20; content at 0 to 60 is short, so it gets 40 when pinned
// to the max and 0 otherwise.
float AxisOffset(float contentMin, float contentMax, float viewMin, float viewMax, bool pinToMax) {
    if (contentMax - contentMin <= viewMax - viewMin) return pinToMax ? viewMax - contentMax : viewMin - contentMin;
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0;
}

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Add(Vec2& v, int axis, float amount) { (axis == 0 ? v.x : v.y) += amount; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.Get();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    assert(own && "a scroll rect without a viewport needs a RectTransform");
    return own;
}

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
    // Layout comes first because the extents are read from localPosition, which would otherwise
    // lag behind a changed anchoredPosition.
    content->ForceUpdateRectTransforms();
    const Rect r = content->rect();
    const Vec3 at = content->localPosition();
    const Vec3 scale = content->localScale();
    const float x0 = at.x + r.xMin() * scale.x, x1 = at.x + r.xMax() * scale.x;
    const float y0 = at.y + r.yMin() * scale.y, y1 = at.y + r.yMax() * scale.y;
    Bounds b;
    // A negative scale swaps the two edges, hence the min and max.
    b.contentMin = {std::min(x0, x1), std::min(y0, y1)};
    b.contentMax = {std::max(x0, x1), std::max(y0, y1)};

    const Transform* space = content->parent();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    b.viewMin = {kInf, kInf};
    b.viewMax = {-kInf, -kInf};
    for (const Vec3& corner : viewRect()->GetWorldCorners()) {
        const Vec2 p = space ? space->InverseTransformPoint(corner).xy() : corner.xy();
        b.viewMin = {std::min(b.viewMin.x, p.x), std::min(b.viewMin.y, p.y)};
        b.viewMax = {std::max(b.viewMax.x, p.x), std::max(b.viewMax.y, p.y)};
    }
    return b;
}

Vec2 ScrollRect::ClampOffset(const Bounds& b) const {
    Vec2 offset{};
    if (horizontal) offset.x = AxisOffset(b.contentMin.x, b.contentMax.x, b.viewMin.x, b.viewMax.x, false);
    if (vertical) offset.y = AxisOffset(b.contentMin.y, b.contentMax.y, b.viewMin.y, b.viewMax.y, true);
    return offset;
}

void ScrollRect::Clamp() {
    const Vec2 offset = ClampOffset(CurrentBounds());
    content->anchoredPosition = content->anchoredPosition + offset;
    // Only the axis that hit an edge stops; a glide along the other one carries on.
    if (offset.x != 0) velocity.x = 0;
    if (offset.y != 0) velocity.y = 0;
    content->ForceUpdateRectTransforms();
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!Usable()) return {0, 1};
    const Bounds b = CurrentBounds();
    // An axis with nothing hidden keeps these defaults, left and top, which is where Clamp pins
    // short content.
    Vec2 result{0, 1};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (Get(b.contentMax, axis) - Get(b.contentMin, axis)) - (Get(b.viewMax, axis) - Get(b.viewMin, axis));
        if (hidden <= 0) continue;
        const float value = (Get(b.viewMin, axis) - Get(b.contentMin, axis)) / hidden;
        (axis == 0 ? result.x : result.y) = value;
    }
    return result;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
    if (!Usable()) return;
    const Bounds b = CurrentBounds();
    const float hidden = (Get(b.contentMax, axis) - Get(b.contentMin, axis)) - (Get(b.viewMax, axis) - Get(b.viewMin, axis));
    if (hidden <= 0) return;
    // With the view at 0 to 100 and content 300 long, 200 is hidden, so a value of 0.25 puts the
    // content's lower edge at -50.
    const float targetMin = Get(b.viewMin, axis) - std::clamp(value, 0.0f, 1.0f) * hidden;
    Add(content->anchoredPosition, axis, targetMin - Get(b.contentMin, axis));
    content->ForceUpdateRectTransforms();
    // Moving the previous position along keeps this jump out of the speed LateUpdate measures
    // during a drag.
    m_previousPosition = content->anchoredPosition;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetAxisNormalized(0, value.x);
    SetAxisNormalized(1, value.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxisNormalized(1, value); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxisNormalized(0, value); }

Vec2 ScrollRect::PointerInContentSpace(Vec2 screenPoint) const {
    // The parent's space stays put while the content scrolls, so points taken at different moments
    // of a drag can be subtracted.
    const Transform* space = content->parent();
    const Vec3 p{screenPoint.x, screenPoint.y, 0};
    return space ? space->InverseTransformPoint(p).xy() : p.xy();
}

void ScrollRect::OnBeginDrag(Vec2 screenPoint) {
    if (!Usable() || !isActiveAndEnabled()) return;
    m_dragging = true;
    velocity = {};
    m_pointerStart = PointerInContentSpace(screenPoint);
    m_contentStart = content->anchoredPosition;
    m_previousPosition = m_contentStart;
}

void ScrollRect::OnDrag(Vec2 screenPoint) {
    if (!m_dragging || !Usable()) return;
    const Vec2 moved = PointerInContentSpace(screenPoint) - m_pointerStart;
    Vec2 target = content->anchoredPosition;
    if (horizontal) target.x = m_contentStart.x + moved.x;
    // Counting from the start of the drag, not from the last event, keeps the content under the
    // pointer: after pulling 50 units past an edge, the pointer must come back 50 before the
    // content moves again.
    if (vertical) target.y = m_contentStart.y + moved.y;
    content->anchoredPosition = target;
    Clamp();
}

// The velocity is left as it is, for LateUpdate to glide on.
void ScrollRect::OnEndDrag() { m_dragging = false; }

void ScrollRect::OnScroll(float notches) {
    if (!Usable() || !isActiveAndEnabled() || m_dragging) return;
    // One wheel drives one axis: the vertical if it is enabled, the horizontal only when it is the
    // sole one.
    const float distance = notches * scrollSensitivity;
    // Content moves against the wheel: turning it away from the player brings the upper part in.
    const Vec2 move{horizontal && !vertical ? distance : 0, vertical ? -distance : 0};
    // The logarithm needs a rate strictly between 0 and 1; other rates take the jump below. At
    // 0.135 a notch of 240 units adds a speed of about 480, and quick notches add up.
    if (inertia && decelerationRate > 0 && decelerationRate < 1) {
        // A glide at speed v slowing by decelerationRate per second covers v / -ln(rate) in all.
        velocity = velocity + move * -std::log(decelerationRate);
        return;
    }
    content->anchoredPosition = content->anchoredPosition + move;
    Clamp();
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!Usable()) return;
    const float dt = world().time().unscaledDeltaTime;
    if (dt <= 0) return;
    Vec2& position = content->anchoredPosition;
    if (m_dragging) {
        const Vec2 frameVelocity = (position - m_previousPosition) * (1 / dt);
        // Smooths the speed over several frames: a frame of 0.02 s counts for a fifth, one of 0.1
        // s or more replaces it. Holding the pointer still before release therefore lets the glide
        // die away.
        velocity = Lerp(velocity, frameVelocity, std::min(dt * 10, 1.0f));
    } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
        // Raising the rate to dt makes the slowdown independent of frame rate: two frames of 0.5 s
        // slow it as much as one of 1 s.
        velocity = velocity * std::pow(decelerationRate, dt);
        if (std::fabs(velocity.x) < kRestSpeed) velocity.x = 0;
        if (std::fabs(velocity.y) < kRestSpeed) velocity.y = 0;
        if (horizontal) position.x += velocity.x * dt;
        if (vertical) position.y += velocity.y * dt;
        Clamp();
    } else {
        // Without inertia this drops the speed measured during the drag.
        velocity = {};
        // The content may have grown or shrunk since the last frame.
        Clamp();
    }
    // position refers to the anchoredPosition itself, so the value kept here includes Clamp's
    // correction.
    m_previousPosition = position;
}

}  // namespace tt
