/*
 * Finds the topmost canvas of a hierarchy and derives the UI scale from that canvas's settings, so
 * a nested canvas reports the same factor as its root. The parent links are walked anew on each
 * call, so reparenting needs no bookkeeping here.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"

namespace tt {

void Canvas::Awake() {
    assert(dynamic_cast<RectTransform*>(&transform()) && "a canvas needs an object created with rect = true");
    world().GetSystem<UiSystem>();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on past the first canvas it meets, so the topmost one wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return *root;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    const Vec2 reference = root.referenceResolution;
    assert(reference.x > 0 && reference.y > 0 && "a canvas needs a reference resolution");
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // Logs make doubling and halving weigh the same: ratios 2 and 0.5 blended at 0.5 give 1, not
    // 1.25.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / reference.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / reference.y);
    return std::exp2(Lerp(logWidth, logHeight, std::clamp(root.matchWidthOrHeight, 0.0f, 1.0f)));
}

void Canvas::ForceUpdateCanvases() { World::Current().GetSystem<UiSystem>().Layout(); }

}  // namespace tt
