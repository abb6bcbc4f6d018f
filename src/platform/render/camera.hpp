#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tt {

class World;

// An orthographic camera looking down the z axis from its transform's position (its rotation is
// not used). The view is 2 * orthographicSize world units high and as wide as the screen's
// aspect allows.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    // The first active and enabled camera in hierarchy order, or nullptr. The world knows its
    // enabled cameras, so with one (the game's case) this asks nothing of the scene.
    static Camera* main();
    static Camera* main(const World& world);

    void OnEnable() override;
    void OnDisable() override;

    float aspect() const;
    float pixelsPerUnit() const;
    // Screen points (origin bottom-left); z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse; the result lies at the camera's z plus the given z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

private:
    float ValidSize() const;
    mutable bool m_sizeReported = false;
};

}  // namespace tt
