/*
 * Turns a collider's local shape and its transform into world geometry, and tells the physics
 * system when its copy is out of date. Awake registers the collider and OnDestroy removes it; in
 * between, setters and enabling only mark its slot dirty. The system calls ComputePlacement when
 * it next syncs, while bounds() calls it directly and so needs no sync.
 */
#include "platform/physics/collider_2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void Collider2D::SetOffset(Vec2 offset) {
    if (m_offset == offset) return;
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // m_physics is null before Awake and after OnDestroy; a setter then just stores its value.
    if (m_physics) m_physics->ColliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

Collider2D::Placement Collider2D::ComputePlacement() const {
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Vec3 xAxis = t.rotation().Rotate({1, 0, 0});
    const Vec3 scale = t.lossyScale();

    Placement p;
    p.origin = position.xy();
    // The angle is the heading of the turned x axis in the xy plane, so tilt about x or y adds no
    // separate term.
    p.angle = std::atan2(xAxis.y, xAxis.x);
    p.z = position.z;
    p.localCentre = {m_offset.x * scale.x, m_offset.y * scale.y};
    p.centre = p.origin + Rotate(p.localCentre, p.angle);
    // Each subclass passes its own Shape to the constructor, which is what makes these downcasts
    // valid.
    if (m_shape == Shape::Box) {
        const Vec2 size = static_cast<const BoxCollider2D&>(*this).size();
        // A mirrored scale must not give negative extents: width 2 at scale -3 gives a half extent
        // of 3.
        p.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    } else {
        const float radius = static_cast<const CircleCollider2D&>(*this).radius();
        p.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    return p;
}

Bounds2D Collider2D::bounds() const {
    const Placement p = ComputePlacement();
    if (m_shape == Shape::Circle) return {p.centre - Vec2{p.radius, p.radius}, p.centre + Vec2{p.radius, p.radius}};
    const float c = std::fabs(std::cos(p.angle)), s = std::fabs(std::sin(p.angle));
    // Half extents (2, 1) turned by 90 degrees reach (1, 2).
    const Vec2 reach{c * p.halfExtents.x + s * p.halfExtents.y, s * p.halfExtents.x + c * p.halfExtents.y};
    return {p.centre - reach, p.centre + reach};
}

void Collider2D::Awake() {
    m_physics = &world().GetSystem<Physics2D>();
    m_physics->AddCollider(*this);
}

void Collider2D::OnEnable() {
    if (m_physics) m_physics->SetColliderLive(*this, true);
}

void Collider2D::OnDisable() {
    if (m_physics) m_physics->SetColliderLive(*this, false);
}

void Collider2D::OnDestroy() {
    if (m_physics) m_physics->RemoveCollider(*this);
    // The collider's slot is gone, so later changes must not reach the system.
    m_physics = nullptr;
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (m_size == size) return;
    m_size = size;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

}  // namespace tt
