/*
 * Turns the screen's aspect into a canvas match and an orthographic camera size by interpolating
 * in a sorted table. Awake sorts the table before the first fit, because the blend searches
 * neighbouring pairs in order. LateUpdate then fits again only when the screen size differs from
 * the one the last fit stored, or when the camera reference is empty.
 */
#include "progression/fitting/canvas_follow_device.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"

namespace tt {

std::optional<ResolutionInfor> BlendResolutions(const std::vector<ResolutionInfor>& resolutions, float aspect) {
    for (std::size_t i = 0; i + 1 < resolutions.size(); ++i) {
        const ResolutionInfor& low = resolutions[i];
        const ResolutionInfor& high = resolutions[i + 1];
        if (!(low.Aspect <= aspect && aspect < high.Aspect)) continue;
        // The strict upper bound above passes over pairs with equal Aspect, so this never divides
        // by zero. Between aspects 1.5 and 2.0, an aspect of 1.75 gives t = 0.5, and sizes 5 and 7
        // blend to 6.
        const float t = (aspect - low.Aspect) / (high.Aspect - low.Aspect);
        return ResolutionInfor{aspect, Lerp(low.CamSize, high.CamSize, t),
                               Lerp(low.PerspectiveSize, high.PerspectiveSize, t), Lerp(low.Scaler, high.Scaler, t)};
    }
    return std::nullopt;
}

CanvasFollowDevice::CanvasFollowDevice(std::vector<ResolutionInfor> resolutions, bool isInvert, Camera* camera)
    : IsInvert(isInvert), Resolutions(std::move(resolutions)), _cam(camera) {}

void CanvasFollowDevice::Awake() {
    _canvasScaler = GetComponent<Canvas>();
    // A list written out of order would blend between shapes that are not neighbours.
    OrderResolutions();
    FixCamSizeFollowScreen();
}

void CanvasFollowDevice::LateUpdate() {
    // Before the UI is laid out for this frame, so a resized screen never shows one frame unfitted.
    if (!_cam || m_fittedScreen != Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())})
        FixCamSizeFollowScreen();
}

void CanvasFollowDevice::OrderResolutions() {
    std::stable_sort(Resolutions.begin(), Resolutions.end(),
                     [](const ResolutionInfor& a, const ResolutionInfor& b) { return a.Aspect < b.Aspect; });
}

void CanvasFollowDevice::FixCamSizeFollowScreen() {
    // Leaves before the screen size is recorded, so a resize seen while disabled still counts as a
    // change later.
    if (!enabled()) return;
    m_fittedScreen = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (!_cam) _cam = Camera::main();
    float aspect = _cam ? _cam->aspect() : m_fittedScreen.x / m_fittedScreen.y;
    // A 1080 by 1920 screen measures 0.5625 and becomes about 1.778, which matches a table of
    // long-over-short shapes.
    if (IsInvert) aspect = 1 / aspect;
    Aspect = aspect;
    const std::optional<ResolutionInfor> shape = BlendResolutions(Resolutions, aspect);
    if (!shape) {
        if (_cam) CurCamSize = _cam->orthographicSize;
        return;
    }
    if (_canvasScaler) _canvasScaler->matchWidthOrHeight = shape->Scaler;
    if (_cam) _cam->orthographicSize = shape->CamSize;
}

}  // namespace tt
