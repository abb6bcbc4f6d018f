/*
 * Adds each frame's vertical change of the content, scaled, to the object's current position, so
 * movement from elsewhere is kept.
 */
#include "progression/map/update_with_scroll.hpp"

#include "platform/transform.hpp"

namespace tt {

void UpdateWithScroll::Start() {
    if (Content) _oldPosition = Content->position();
}

void UpdateWithScroll::Update() {
    if (!Content) return;
    const Vec3 now = Content->position();
    const float dy = now.y - _oldPosition.y;
    if (dy != 0) transform().SetPosition(transform().position() + Vec3{0, dy * Speed, 0});
    _oldPosition = now;
}

}  // namespace tt
