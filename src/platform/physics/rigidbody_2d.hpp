#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

class b2Body;

namespace tt {

class Physics2D;

namespace physics_detail {
struct BodyState;
}

enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, velocity and collisions
    Kinematic,  // moved by its velocity only
    Static,     // does not move
};

// Makes its object (and the colliders on it and below it) a simulated body. Each physics step a
// moving body writes its world x, y and rotation about z back to the transform; z is kept. Moving
// the transform from game code teleports the body. A body that is disabled, on an inactive object
// or not simulated takes its colliders out of queries and trigger reports.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

private:
    friend class Physics2D;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SettingsChanged();

    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_gravityScale = 1;
    Vec2 m_velocity{};
    bool m_simulated = true;
    Physics2D* m_physics = nullptr;
    physics_detail::BodyState* m_state = nullptr;
    b2Body* m_body = nullptr;
};

}  // namespace tt
