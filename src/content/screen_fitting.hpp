#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "progression/fitting/canvas_follow_device.hpp"

namespace tt {

class Camera;
class World;

// How every screen fits the device's shape, by the screen's height over its width:
// - up to 9:16 (3:4 tablets, 9:16 phones, landscape windows) the canvases keep the full reference
//   height (match 1) and the world camera its size 9, so the board's 18 units of height fit and
//   the sides show more sky;
// - taller than 9:16 (9:19.5, 9:21 phones) the canvases keep the full reference width (match 0)
//   and the camera grows with the height, so the view stays 10.125 units wide and the tray's wood
//   (9.8 units) stays whole. The size grows linearly with the shape, so blending between the rows
//   gives exactly that width at every shape in between.
// The step from one match to the other is made over the thin band from 9:16 to 1.8 so that no
// phone shape gets a canvas narrower than 1080 or shorter than 1920 units. The table covers every
// shape from 100:1 landscape to 1:100 portrait, so each window is fitted.
const std::vector<ResolutionInfor>& ReferenceShapes();

// Gives every root canvas of the world a CanvasFollowDevice with the reference shapes (the
// canvases that already have one keep it); each fits itself and `camera` when it wakes.
void FitCanvasesToDevice(World& world, Camera& camera);

// What a screen taller than 9:16 does with the height it gains, in world units. The camera stands
// `cameraLift` higher, so the tray keeps its place over the booster bar as on a 9:16 phone (less a
// cut-out at the bottom, which lifts the bar), and the board has `roomAbove` more room under the
// top bar (less a cut-out at the top). Both are 0 up to 9:16.
struct TallScreenRoom {
    float cameraLift = 0;
    float roomAbove = 0;
};
TallScreenRoom RoomOfTallScreen(const Camera& camera);

// On the level board: on a tall screen the board grows as much as the screen gains in room (and
// no wider than the view), and stands with its lower edge just over the strip of returned tiles,
// so the room lies above it, under the top bar, not between it and the tray. A story level stays
// as it is: its scene already spans the view's width.
class BoardFitsTheRoom : public Component {
public:
    void LateUpdate() override;

private:
    // The board's tiles about the level board's origin, at 9:16, measured once a level.
    struct Extent {
        float bottom = 0, width = 0;
    };
    static Extent Measure(const Transform& levelObject);
    Ref<Transform> m_measured;
    Extent m_extent;
};

// Scales its object (uniformly, never below 1) so that art `size` world units large under it still
// covers the main camera's whole view when the fitting has made the view wider or taller, and
// keeps it on the camera's line wherever the camera stands. Art under it keeps its own scale for
// its own animations.
class CoverCameraView : public Component {
public:
    Vec2 size{1, 1};

    void LateUpdate() override;
};

}  // namespace tt
