#pragma once

#include <memory>
#include <vector>

#include "platform/math.hpp"
#include "platform/world_system.hpp"

namespace tt {

class Collider2D;
class Rigidbody2D;

// Collision areas of one world, on Box2D: overlap queries, trigger reports and simulated bodies.
//
// Colliders follow their transforms: every query and every step first brings the physics copy of
// each collider up to date, so a query sees a tile moved earlier in the same frame.
//
// Overlap rule. Two shapes overlap only when they interpenetrate by more than kOverlapTolerance;
// shapes that touch at an edge or a corner (tiles side by side, a circle resting on a box edge) do
// not. A point must lie more than kOverlapTolerance inside a shape. Geometry is exact for circles;
// box corners are rounded by kOverlapTolerance.
//
// Query results hold enabled colliders on active objects (and not on a disabled or non-simulated
// body), nearest the viewer first: ascending world z, then the order in which the colliders first
// became active.
//
// Trigger reports. A pair of overlapping colliders is reported when at least one is a trigger or
// both are static (neither has a simulated, non-static body); colliders of one object or of one body
// are never paired. The step of the Physics phase sends OnTriggerEnter2D / OnTriggerExit2D to every
// component of each object (enabled or not), exits before enters, each batch in the order of the
// colliders' activation. A collider that is disabled, deactivated or moved apart ends its pairs at
// the next step with an exit on both sides; one that is destroyed ends them at once, with an exit to
// the other side only. Objects being destroyed receive no reports.
class Physics2D final : public WorldSystem {
public:
    static constexpr float kOverlapTolerance = 1e-4f;

    explicit Physics2D(World& world);
    ~Physics2D() override;

    Phase FramePhase() const override { return Phase::Physics; }
    // Moves the bodies by the frame's game time, then reports trigger pairs that began or ended.
    void Step() override;

    // World units per second squared; (0, -9.81) by default.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Queries on this world.
    std::vector<Collider2D*> QueryCircle(Vec2 point, float radius);
    std::vector<Collider2D*> QueryPoint(Vec2 point);

    // Game-code shorthands on the current world.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // The collider nearest the viewer at `point`, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point);

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void AddCollider(Collider2D& collider);
    void SetColliderLive(Collider2D& collider, bool live);
    void ColliderChanged(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void SetBodyLive(Rigidbody2D& body, bool live);
    void BodyChanged(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace tt
