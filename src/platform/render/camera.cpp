/*
 * Cameras enter and leave their world's list of enabled cameras as they are switched on and off,
 * and main() picks one from it. The two point conversions map the camera's x and y to the screen
 * centre and share one scale, so each undoes the other while screen size, camera position and
 * orthographicSize stay the same.
 */
#include "platform/render/camera.hpp"

#include "platform/log.hpp"
#include "platform/render/screen.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {
constexpr float kDefaultSize = 5;
}

Camera* Camera::main() { return main(World::Current()); }

Camera* Camera::main(const World& world) {
    const std::vector<Camera*>& cameras = world.enabledCameras();
    if (cameras.size() <= 1) return cameras.empty() ? nullptr : cameras.front();
    // Several: the order they were enabled in is not the hierarchy's.
    for (Camera* camera : world.FindObjectsOfType<Camera>())
        if (camera->enabled()) return camera;
    return nullptr;
}

void Camera::OnEnable() { world().CameraEnabled(*this); }

void Camera::OnDisable() { world().CameraDisabled(*this); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::ValidSize() const {
    if (orthographicSize > 0) return orthographicSize;
    // Every conversion comes through here, so the flag limits the warning to one per camera; it is
    // never reset.
    if (!m_sizeReported) {
        m_sizeReported = true;
        Log::Warning("camera '", name(), "': orthographicSize ", orthographicSize, " is not positive, using ",
                     kDefaultSize);
    }
    return kDefaultSize;
}

// A screen 720 pixels high with size 5 shows 10 units, so one unit is 72 pixels.
float Camera::pixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2 * ValidSize()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {Screen::width() * 0.5f + (world.x - eye.x) * ppu, Screen::height() * 0.5f + (world.y - eye.y) * ppu,
            world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {eye.x + (screen.x - Screen::width() * 0.5f) / ppu, eye.y + (screen.y - Screen::height() * 0.5f) / ppu,
            eye.z + screen.z};
}

}  // namespace tt
