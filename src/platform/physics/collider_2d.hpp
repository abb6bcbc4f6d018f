#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tt {

class Physics2D;
class Rigidbody2D;

namespace physics_detail {
struct ColliderState;
}

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// A collision area on a game object, placed by the object's transform (world x, y, the rotation
// about z and the lossy scale; z orders query results). It takes part in queries and trigger reports
// while it is enabled on an active object. Without a Rigidbody2D on its object or an ancestor it is a
// static collider.
class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    Shape shape() const { return m_shape; }

    // Centre of the shape in the object's local units.
    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    // A trigger only reports overlaps; a dynamic body passes through it.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    // The Rigidbody2D on this object or the nearest ancestor that has one, or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    // The world box around the shape as the transform places it now (enabled or not).
    Bounds2D bounds() const;

protected:
    explicit Collider2D(Shape shape) : m_shape(shape) {}
    // A field that changes the shape was set: the physics copy is rebuilt before its next use.
    void ShapeChanged();

private:
    friend class Physics2D;

    // The shape in world units. The transform sits at `origin`, turned by `angle` (radians); the
    // shape's centre is `localCentre` from there before turning, `centre` after. A box has half
    // extents, a circle a radius.
    struct Placement {
        Vec2 origin;
        float angle = 0;
        float z = 0;
        Vec2 localCentre;
        Vec2 centre;
        Vec2 halfExtents;
        float radius = 0;
    };
    Placement ComputePlacement() const;

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    const Shape m_shape;
    Vec2 m_offset{};
    bool m_isTrigger = false;
    Physics2D* m_physics = nullptr;
    physics_detail::ColliderState* m_state = nullptr;
};

class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : Collider2D(Shape::Box), m_size(size) {}

    // Full width and height in local units; the transform's lossy scale applies.
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size);

private:
    Vec2 m_size;
};

class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : Collider2D(Shape::Circle), m_radius(radius) {}

    // In local units, scaled by the larger of |x| and |y| of the transform's lossy scale.
    float radius() const { return m_radius; }
    void SetRadius(float radius);

private:
    float m_radius;
};

}  // namespace tt
