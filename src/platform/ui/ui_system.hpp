#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/rect.hpp"
#include "platform/world_system.hpp"

namespace tt {

class Graphic;
class ScrollRect;
class Selectable;
class Transform;

// Lays out every RectTransform (Late phase of each frame, and on demand), and walks the canvases
// to list what they show and what takes presses, in draw order. Created by the first canvas.
//
// Draw order: canvas groups by (sorting layer, sortingOrder), then hierarchy order; inside a
// group, depth-first hierarchy order (a parent before its children). A graphic takes presses when
// it is a raycastTarget, every CanvasGroup above it is interactable and blocks raycasts, and the
// nearest Button or Toggle above it (if any) is interactable.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : WorldSystem(world) {}

    Phase FramePhase() const override { return Phase::Late; }
    void Step() override { Layout(); }

    void Layout();

    // One graphic as the frame shows it, in window pixels.
    struct Item {
        Graphic* graphic = nullptr;
        // Top-left, top-right, bottom-right, bottom-left of the graphic's (aspect-fitted) rectangle.
        std::array<Vec2, 4> corners{};
        // x, y, w, h; w < 0 means none.
        std::array<float, 4> clip{0, 0, -1, -1};
        // The graphic's colour after CanvasGroup alpha and the disabled tint.
        Color color;
        // Pixels per canvas unit along the graphic's height (font sizes scale by it).
        float pixelScale = 1;
        // Fully transparent graphics are not drawn but still take presses.
        bool visible = true;
        bool takesInput = false;
        Selectable* selectable = nullptr;
        ScrollRect* scrollRect = nullptr;
    };
    // Lays out, then lists every graphic that lies on screen, back to front.
    std::vector<Item> Collect();

    struct Hit {
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;
        ScrollRect* scrollRect = nullptr;
    };
    // The topmost graphic under a window pixel that takes presses (graphic null when none).
    Hit Raycast(Vec2 windowPixel);

    // Transforms the layout and the walks have visited since this system began: what they cost
    // grows with the UI, not with the world objects beside it.
    std::uint64_t visits() const { return m_visits; }

private:
    struct Group {
        int layer;
        int order;
        std::vector<Item> items;
    };
    struct WalkState;
    void LayoutTree(Transform& transform, const Rect& parentRect);
    void Walk(Transform& transform, WalkState state, std::vector<Group>& groups);

    std::uint64_t m_visits = 0;
};

}  // namespace tt
