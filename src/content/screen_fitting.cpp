#include "content/screen_fitting.hpp"

#include <algorithm>

#include "board/tile_geometry.hpp"
#include "content/game_scene.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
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
        // Nested canvases are skipped, and calling this again adds no second component.
        if (!canvas->isRootCanvas() || canvas->GetComponent<CanvasFollowDevice>()) continue;
        canvas->gameObject().AddComponent<CanvasFollowDevice>(ReferenceShapes(), true, &camera);
    }
}

TallScreenRoom RoomOfTallScreen(const Camera& camera) {
    const float gained = camera.orthographicSize - game_scene::kCameraSize;
    const int pixels = Screen::height();
    if (gained <= 0 || pixels <= 0) return {};
    const float worldPerPixel = 2 * camera.orthographicSize / static_cast<float>(pixels);
    const Rect safe = Screen::safeArea();
    const float bottomCut = safe.y * worldPerPixel;
    const float topCut = (static_cast<float>(pixels) - safe.y - safe.height) * worldPerPixel;
    TallScreenRoom room;
    room.cameraLift = std::max(0.0f, gained - bottomCut);
    room.roomAbove = std::max(0.0f, gained + room.cameraLift - topCut);
    return room;
}

BoardFitsTheRoom::Extent BoardFitsTheRoom::Measure(const Transform& levelObject) {
    Extent extent;
    if (levelObject.childCount() == 0) return extent;
    // Child 0 is the tile container; the level start lifts the board and scales it up.
    const Transform& container = *levelObject.GetChild(0);
    const float scale = container.localScale().x * LevelManager::kBoardScale;
    const Vec2 half = Vec2{TileGeometry::kTileWidth, TileGeometry::kTileHeight} * 0.5f;
    float left = 0, right = 0, bottom = 0;
    bool first = true;
    for (const Transform* tile : container.children()) {
        const Vec3 at = tile->localPosition();
        left = first ? at.x - half.x : std::min(left, at.x - half.x);
        right = first ? at.x + half.x : std::max(right, at.x + half.x);
        bottom = first ? at.y - half.y : std::min(bottom, at.y - half.y);
        first = false;
    }
    if (first) return extent;
    extent.bottom = LevelManager::kBoardLift + bottom * scale;
    extent.width = (right - left) * scale;
    return extent;
}

void BoardFitsTheRoom::LateUpdate() {
    using namespace game_scene;
    const Camera* camera = Camera::main();
    if (!camera) return;
    float scale = 1, y = kLevelBoardY;
    const TallScreenRoom room = RoomOfTallScreen(*camera);
    // Child 1 is a story level's scene.
    if (room.roomAbove > 0 && transform().childCount() == 1) {
        Transform& level = *transform().GetChild(0);
        if (m_measured.Get() != &level) {
            m_extent = Measure(level);
            m_measured = &level;
        }
        if (m_extent.width > 0) {
            // An advert banner lowers the camera, raising what the world shows towards the top bar.
            const float bannerShift = std::max(0.0f, kCameraY + room.cameraLift - camera->transform().position().y);
            const float height = kBoardRoomHeight + room.roomAbove - bannerShift;
            const float viewWidth = 2 * camera->orthographicSize * camera->aspect();
            scale = std::max(1.0f, std::min(height / kBoardRoomHeight, (viewWidth - 2 * kBoardSideMargin) / m_extent.width));
            y = kBoardRoomBottom - m_extent.bottom * scale;
        }
    }
    transform().SetLocalScale(Vec3{scale, scale, 1});
    const Vec3 at = transform().position();
    transform().SetPosition({at.x, y, at.z});
}

void CoverCameraView::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || size.x <= 0 || size.y <= 0) return;
    const float viewHeight = 2 * camera->orthographicSize;
    const float scale = std::max({1.0f, viewHeight * camera->aspect() / size.x, viewHeight / size.y});
    transform().SetLocalScale(Vec3{scale, scale, 1});
    const Vec3 eye = camera->transform().position(), at = transform().position();
    transform().SetPosition({eye.x, eye.y, at.z});
}

}  // namespace tt
