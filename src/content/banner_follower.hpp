#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class Camera;
class Canvas;

// Keeps what sits at the bottom of the screen clear of the advert banner. On a bar's
// RectTransform object: while a banner is on screen the bar sits AdManager::kBannerBarShift
// canvas units above where it was built. On the world camera: the camera moves down so that
// the board and the tray rise by the same height on screen, above the raised booster bar (on
// any screen shape: the height is worked out from the UI root's scale every frame); on a screen
// taller than 9:16 it stands higher by TallScreenRoom's lift. On any other world object, a
// world point that marks a place of the top bar (the coins' flight target): it moves down with
// the camera, so it stays where it was on screen, and up with the top bar on a tall screen.
class BannerFollower : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow(bool bannerPresent);
    // World units the camera shows per canvas unit of the UI root, where the banner is drawn.
    float WorldPerCanvasUnit(const Camera& camera);
    Vec3 m_rest{};
    Ref<Canvas> m_uiCanvas;
    bool m_present = false;
};

}  // namespace tt
