#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/render/rect.hpp"

namespace tt {

struct AnchorBox {
    Vec2 min;
    Vec2 max;
};

// The anchors that cover `area` (screen points) of a screen `screen` pixels large: its corners as
// fractions of the screen.
AnchorBox SafeAreaAnchors(Rect area, Vec2 screen);

// Keeps its RectTransform on the screen's safe area: the anchors become the safe area's fractions
// of the screen, with no size delta or offset. Meant for a child of a full-screen panel; it
// follows later changes of the screen or its safe area.
class SafeArea : public Component {
public:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    Rect m_fittedArea{};
    Vec2 m_fittedScreen{};
};

}  // namespace tt
