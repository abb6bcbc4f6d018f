/*
 * Keeps a body's settings and hands changes to the Physics2D that Awake looks up and OnDestroy
 * lets go. Setters also work before Awake: the values stay in the fields, and SettingsChanged does
 * nothing while m_physics is null.
 */
#include "platform/physics/rigidbody_2d.hpp"

#include <box2d/box2d.h>

#include "platform/physics/physics_2d.hpp"
#include "platform/world.hpp"

namespace tt {

// Setting the current value returns early, so BodyChanged runs only for a real change.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (m_bodyType == type) return;
    m_bodyType = type;
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (m_gravityScale == scale) return;
    m_gravityScale = scale;
    SettingsChanged();
}

Vec2 Rigidbody2D::velocity() const {
    if (!m_body) return m_velocity;
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

// The field is written even when a body exists, because velocity() falls back to it whenever
// m_body is null.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (m_simulated == simulated) return;
    m_simulated = simulated;
    SettingsChanged();
}

void Rigidbody2D::SettingsChanged() {
    if (m_physics) m_physics->BodyChanged(*this);
}

void Rigidbody2D::Awake() {
    m_physics = &world().GetSystem<Physics2D>();
    m_physics->AddBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (m_physics) m_physics->SetBodyLive(*this, true);
}

void Rigidbody2D::OnDisable() {
    if (m_physics) m_physics->SetBodyLive(*this, false);
}

void Rigidbody2D::OnDestroy() {
    if (m_physics) m_physics->RemoveBody(*this);
    m_physics = nullptr;
}

}  // namespace tt
