#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tt {

// A screen-space UI root, drawn over the world. The root canvas of a tree (one with no canvas
// above it) covers the screen: its rectangle is the screen size divided by scaleFactor(), so the
// UI is authored at referenceResolution and scaled to the device. It belongs on an object with a
// RectTransform at the scene root (or under unscaled objects): layout places it every frame.
//
// Scale factor: the width ratio and height ratio to the reference resolution blended in log space
// by matchWidthOrHeight (0 = fit the width, 1 = fit the height). The default 0 keeps the full
// reference width on screen, which suits a portrait game on today's tall phones; screens that fit
// other shapes change it.
//
// Canvases draw by (sorting layer, sortingOrder), then hierarchy order. A nested canvas draws with
// its parent canvas unless overrideSorting, which makes it a separate draw group with its own
// layer and order. A disabled canvas hides its whole tree.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Awake() override;

    bool isRootCanvas() const;
    Canvas& rootCanvas() const;
    // Canvas units to screen pixels (the root canvas's, for a nested one).
    float scaleFactor() const;

    // Lays out every UI element of the current world now (it happens every frame anyway), so that
    // Transform positions read right after moving anchors or anchored positions.
    static void ForceUpdateCanvases();
};

}  // namespace tt
