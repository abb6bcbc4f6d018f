#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class Camera;
class Canvas;

// One reference screen shape and how the screens are fitted to it.
struct ResolutionInfor {
    // Long side over short side (height over width in portrait, with IsInvert).
    float Aspect = 0;
    // The world camera's orthographic size at this shape.
    float CamSize = 0;
    // Kept with the shape for a perspective camera; ours is always orthographic.
    float PerspectiveSize = 60;
    // The canvas's width-or-height match at this shape (0 = keep the width, 1 = keep the height).
    float Scaler = 0;
};

// The shape at `aspect` blended from its two neighbours in `resolutions` (ascending by Aspect):
// the first pair with A_i <= aspect < A_i+1, weighted by how far between them it lies. Empty
// when the aspect is below the first shape or at or above the last: such a screen keeps the
// layout it has.
std::optional<ResolutionInfor> BlendResolutions(const std::vector<ResolutionInfor>& resolutions, float aspect);

// On a root canvas: fits the canvas's match and the main camera's size to the screen's shape by
// blending between reference shapes. It fits once when made and again whenever the screen changes
// size (a window dragged, a phone folded open), so the screens re-lay themselves out, and when the
// camera it fitted is gone (it then fits the main camera).
class CanvasFollowDevice : public Component {
public:
    // The shape measured at the last fitting.
    float Aspect = 0;
    // Measure height over width (a portrait screen's long side over its short one).
    bool IsInvert = false;
    // The camera's size when the screen's shape lay outside the table.
    float CurCamSize = 0;
    std::vector<ResolutionInfor> Resolutions{{1.333984375f}, {1.7777778f}, {2.1662223f}};
    Ref<Canvas> _canvasScaler;
    Ref<Camera> _cam;

    CanvasFollowDevice() = default;
    // With the scene's shapes in place before it wakes and fits. `camera` is the camera to fit,
    // for a scene made while another scene's camera is still the main one; null: the main camera.
    CanvasFollowDevice(std::vector<ResolutionInfor> resolutions, bool isInvert, Camera* camera = nullptr);

    void Awake() override;
    void LateUpdate() override;

    // Sorts the reference shapes by Aspect, which the blending relies on.
    void OrderResolutions();
    void FixCamSizeFollowScreen();

private:
    Vec2 m_fittedScreen{};
};

}  // namespace tt
