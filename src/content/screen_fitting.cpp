#include "content/screen_fitting.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// The camera size that keeps the view 10.125 units wide (9 at 9:16) at height / width `aspect`.
constexpr float WidthKeepingSize(float aspect) { return 9.0f / (16.0f / 9.0f) * aspect; }

// Height over width of the flattest and the tallest screens fitted.
constexpr float kNarrowestShape = 0.01f;
constexpr float kTallestShape = 100.0f;

}  // namespace

const std::vector<ResolutionInfor>& ReferenceShapes() {
    // The outer rows reach past any window or phone there is: a shape beyond the table would keep
    // the layout of the shape before it, and a 1:3 window would cut the board and the tray.
    static const std::vector<ResolutionInfor> shapes{
        {.Aspect = kNarrowestShape, .CamSize = 9, .Scaler = 1},
        {.Aspect = 0.25f, .CamSize = 9, .Scaler = 1},
        {.Aspect = 4.0f / 3.0f, .CamSize = 9, .Scaler = 1},
        {.Aspect = 16.0f / 9.0f, .CamSize = 9, .Scaler = 1},
        {.Aspect = 1.8f, .CamSize = WidthKeepingSize(1.8f), .Scaler = 0},
        {.Aspect = 19.5f / 9.0f, .CamSize = WidthKeepingSize(19.5f / 9.0f), .Scaler = 0},
        {.Aspect = 21.0f / 9.0f, .CamSize = WidthKeepingSize(21.0f / 9.0f), .Scaler = 0},
        {.Aspect = 3.0f, .CamSize = WidthKeepingSize(3.0f), .Scaler = 0},
        {.Aspect = kTallestShape, .CamSize = WidthKeepingSize(kTallestShape), .Scaler = 0},
    };
    return shapes;
}

void FitCanvasesToDevice(World& world, Camera& camera) {
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true)) {
        if (!canvas->isRootCanvas() || canvas->GetComponent<CanvasFollowDevice>()) continue;
        canvas->gameObject().AddComponent<CanvasFollowDevice>(ReferenceShapes(), true, &camera);
    }
}

void CoverCameraView::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || size.x <= 0 || size.y <= 0) return;
    const float viewHeight = 2 * camera->orthographicSize;
    const float scale = std::max({1.0f, viewHeight * camera->aspect() / size.x, viewHeight / size.y});
    transform().SetLocalScale(Vec3{scale, scale, 1});
}

}  // namespace tt
