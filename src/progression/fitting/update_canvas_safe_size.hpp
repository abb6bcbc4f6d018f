#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/render/rect.hpp"

namespace tt {

class RectTransform;

// Keeps a panel inside the screen's safe area (clear of cut-outs and rounded corners): its
// anchors become the safe area's fractions of the screen. It applies the area when it starts and
// again whenever the area or the screen's size changes.
class UpdateCanvasSafeSize : public Component {
public:
    bool useSafeArea = true;
    Ref<RectTransform> Panel;
    // The area last applied, in screen points; all zero until then.
    Rect LastSafeArea{0, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;

    // Applies the safe area when it is not the one last applied.
    void Refresh();
    static Rect GetSafeArea();

private:
    Vec2 m_lastScreen{};
};

}  // namespace tt
