#include "platform/physics/physics_2d.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/game_object.hpp"
#include "platform/object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {
namespace physics_detail {

// A transform's own local placement and parent as last seen, compared bit for bit: any write that
// changes a value shows, and a NaN does not read as a change every time.
struct LocalPlacement {
    std::array<float, 9> values{};
    const Transform* parent = nullptr;

    static LocalPlacement Of(const Transform& t) {
        const Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
        return {{p.x, p.y, p.z, e.x, e.y, e.z, s.x, s.y, s.z}, t.parent()};
    }
    bool Matches(const Transform& t) const {
        const LocalPlacement now = Of(t);
        return now.parent == parent && std::memcmp(now.values.data(), values.data(), sizeof values) == 0;
    }
};

// The local placements of a transform and of each of its ancestors as last seen. Comparing them
// with the live transforms is far cheaper than recomputing world placements; when every link
// matches, the world placement is the same.
class TransformChain {
public:
    bool Matches(const Transform& transform) const {
        const Transform* t = &transform;
        for (const Link& link : m_links) {
            if (t != link.transform || !link.local.Matches(*t)) return false;
            t = t->parent();
        }
        return t == nullptr && !m_links.empty();
    }
    // Whether `transform` differs from the recorded chain only in the positions of its links: then
    // everything below it moved by one and the same offset.
    bool OnlyTranslated(const Transform& transform) const {
        const Transform* t = &transform;
        for (const Link& link : m_links) {
            if (t != link.transform || t->parent() != link.local.parent) return false;
            const LocalPlacement now = LocalPlacement::Of(*t);
            if (std::memcmp(now.values.data() + 3, link.local.values.data() + 3, 6 * sizeof(float)) != 0) return false;
            t = t->parent();
        }
        return t == nullptr && !m_links.empty();
    }
    void Record(const Transform& transform) {
        m_links.clear();
        for (const Transform* t = &transform; t; t = t->parent()) m_links.push_back({t, LocalPlacement::Of(*t)});
    }

private:
    struct Link {
        const Transform* transform;
        LocalPlacement local;
    };
    std::vector<Link> m_links;
};

// The chain above one parent, shared by all colliders under it (the tiles of a board share one), so
// that each sync checks it once however many colliders hang below.
struct AncestorChain {
    TransformChain chain;
    std::uint64_t checkedSync = 0;
    bool same = false;        // the result of the check in sync `checkedSync`
    bool translated = false;  // and, when not the same, whether it only moved
};

struct BodyState {
    Rigidbody2D* rigidbody = nullptr;
    bool live = false;
    TransformChain chain;
    // The pose the body and the transform last agreed on.
    b2Vec2 position{0, 0};
    float angle = 0;
};

struct ColliderState {
    Collider2D* collider = nullptr;
    std::uint64_t order = 0;
    std::size_t slot = 0;    // index in Impl::slots
    bool inWorld = false;    // has a fixture: takes part in queries and pairs
    bool pairDirty = false;  // placement or membership changed since the last trigger update
    std::shared_ptr<AncestorChain> ancestors;  // null for a collider on a root object
    std::vector<ColliderState*> partners;      // the other side of each of its pairs
    // Set while every move since the last trigger update came from this chain being shifted, the
    // collider itself unchanged under it: its pairs with others shifted alike cannot have changed.
    // A board sliding in with two thousand tiles would otherwise test all its pairs every frame.
    const AncestorChain* shiftedWith = nullptr;

    BodyState* body = nullptr;   // the attached simulated body, or null for a static collider
    b2Body* ownBody = nullptr;   // a static collider sits on a body of its own
    b2Fixture* fixture = nullptr;
    b2Body* fixtureBody = nullptr;
    b2Vec2 fixtureCentre{0, 0};  // what the fixture was built from, in its body's frame
    float fixtureAngle = 0;
    b2Vec2 fixtureHalfExtents{0, 0};
    float fixtureRadius = 0;
    bool fixtureSensor = false;

    // The shape in world units for overlap tests: a core (box shrunk by the tolerance, or the circle's
    // centre) grown by coreRadius.
    std::array<b2Vec2, 4> core{};
    int coreCount = 0;
    float coreRadius = 0;
    b2AABB aabb{};
    float z = 0;
};

// What the scan before every query reads for one collider, kept in one dense array: with hundreds
// of colliders and thousands of queries per board refresh, this scan is most of the cost.
struct Slot {
    const Transform* transform = nullptr;
    LocalPlacement local;
    AncestorChain* ancestors = nullptr;  // owned by the state
    std::uint64_t bodyEpoch = 0;
    bool live = false;  // between OnEnable and OnDisable
    bool dirty = true;  // a shape field, the trigger flag or liveness changed since the last sync
    std::unique_ptr<ColliderState> state;
};

}  // namespace physics_detail

using physics_detail::AncestorChain;
using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::LocalPlacement;
using physics_detail::Slot;

namespace {

// Box2D needs a box of some area even when a tile is tweened from scale zero.
constexpr float kMinHalfExtent = b2_linearSlop;
// A body-attached collider whose place on its body moved less than this keeps its fixture.
constexpr float kFixtureSlack = 1e-5f;
// Long frames are simulated in several steps so that fast bodies stay stable.
constexpr float kMaxSubstep = 1.0f / 30.0f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

struct Pose {
    b2Vec2 position;
    float angle;
};

Pose PoseOf(const Transform& t) {
    const Vec3 xAxis = t.rotation().Rotate({1, 0, 0});
    return {ToB2(t.position().xy()), std::atan2(xAxis.y, xAxis.x)};
}

bool Near(b2Vec2 a, b2Vec2 b) { return std::fabs(a.x - b.x) <= kFixtureSlack && std::fabs(a.y - b.y) <= kFixtureSlack; }
bool Near(float a, float b) { return std::fabs(a - b) <= kFixtureSlack; }

// Whether a point lies in a convex polygon (either winding), its edges included. A polygon
// shrunk to a point or a line (a box at scale zero) holds nothing here; the distance routine
// judges those.
bool InsideConvex(b2Vec2 point, const b2Vec2* corners, int count) {
    bool anyLeft = false, anyRight = false;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 a = corners[i], b = corners[(i + 1) % count];
        const float side = b2Cross(b - a, point - a);
        anyLeft = anyLeft || side > 0;
        anyRight = anyRight || side < 0;
    }
    return anyLeft != anyRight;
}

// The rule in the header: cores within (radiusA + radiusB - tolerance) of each other overlap.
bool ShapesOverlap(const b2Vec2* coreA, int countA, float radiusA, const b2Vec2* coreB, int countB, float radiusB) {
    const float reach = radiusA + radiusB - Physics2D::kOverlapTolerance;
    if (reach < 0) return false;
    if (countA == 1 && countB == 1) {
        const b2Vec2 d = coreA[0] - coreB[0];
        return d.LengthSquared() <= reach * reach;
    }
    // A point (a press, a probe) inside a box's core is at distance 0, but the distance routine
    // can come back with a tiny positive value on the box's diagonal, which a reach of 0 (a point
    // query) would count as a miss.
    if (countA == 1 && InsideConvex(coreA[0], coreB, countB)) return true;
    if (countB == 1 && InsideConvex(coreB[0], coreA, countA)) return true;
    b2DistanceInput input;
    input.proxyA.Set(coreA, countA, radiusA);
    input.proxyB.Set(coreB, countB, radiusB);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance <= reach;
}

bool ShapesOverlap(const ColliderState& a, const ColliderState& b) {
    return b2TestOverlap(a.aabb, b.aabb) &&
           ShapesOverlap(a.core.data(), a.coreCount, a.coreRadius, b.core.data(), b.coreCount, b.coreRadius);
}

bool IsStatic(const ColliderState& s) {
    return !s.body || s.body->rigidbody->bodyType() == RigidbodyType2D::Static;
}

bool Pairable(const ColliderState& a, const ColliderState& b) {
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    if (a.body && a.body == b.body) return false;
    return a.collider->isTrigger() || b.collider->isTrigger() || (IsStatic(a) && IsStatic(b));
}

bool PairHolds(const ColliderState& a, const ColliderState& b) {
    return a.inWorld && b.inWorld && Pairable(a, b) && ShapesOverlap(a, b);
}

bool BeingDestroyed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().IsDestroying()) return true;
    return false;
}

ColliderState* StateOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderState*>(fixture->GetUserData().pointer);
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// Collects the colliders whose fixtures lie in an AABB and pass a test.
template <class Test>
class Gather final : public b2QueryCallback {
public:
    Gather(const Test& test, std::vector<ColliderState*>& out) : m_test(test), m_out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        ColliderState* s = StateOf(fixture);
        if (m_test(*s)) m_out.push_back(s);
        return true;
    }

private:
    const Test& m_test;
    std::vector<ColliderState*>& m_out;
};

}  // namespace

struct Physics2D::Impl {
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct PairHash {
        std::size_t operator()(const PairKey& key) const noexcept {
            return std::hash<std::uint64_t>()(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };
    struct Pair {
        ColliderState* a;
        ColliderState* b;
        bool entered = false;  // the enter was delivered, so an exit is owed
    };
    struct Report {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        PairKey key;
        bool exit;
        bool done = false;
    };

    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<Slot> slots;  // in no particular order
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::uint64_t nextOrder = 1;
    // Bumped whenever a body appears, goes or changes kind: colliders then look again at what they
    // are attached to.
    std::uint64_t bodyEpoch = 1;
    // Looked up for every candidate of every moved collider: a board of two thousand tiles has
    // about a hundred thousand pairs while it slides in.
    std::unordered_map<PairKey, Pair, PairHash> pairs;
    std::vector<Report> delivering;
    std::uint64_t syncId = 0;
    std::unordered_map<const Transform*, std::weak_ptr<AncestorChain>> chains;

    // Whether the last sync still holds: nothing was added, removed, switched or reshaped since,
    // and no transform moved. The tile refresh asks hundreds of queries in a row with nothing
    // moving in between.
    bool synced = false;
    std::uint64_t syncedPlacement = 0;

    void Sync() {
        SyncBodies();
        SyncColliders();
        synced = true;
        syncedPlacement = Transform::PlacementVersion();
    }

    void SyncForQuery() {
        if (!synced || syncedPlacement != Transform::PlacementVersion()) Sync();
    }

    void SyncBodies() {
        for (auto& state : bodies) {
            BodyState& s = *state;
            Rigidbody2D& rb = *s.rigidbody;
            if (!s.live || !rb.simulated()) {
                if (rb.m_body) DestroyBody(s);
                continue;
            }
            if (!rb.m_body) {
                CreateBody(s);
                continue;
            }
            if (s.chain.Matches(rb.transform())) continue;
            const Pose pose = PoseOf(rb.transform());
            rb.m_body->SetTransform(pose.position, pose.angle);
            rb.m_body->SetAwake(true);
            s.position = pose.position;
            s.angle = pose.angle;
            s.chain.Record(rb.transform());
        }
    }

    void CreateBody(BodyState& s) {
        Rigidbody2D& rb = *s.rigidbody;
        const Pose pose = PoseOf(rb.transform());
        b2BodyDef def;
        def.type = ToB2(rb.bodyType());
        def.position = pose.position;
        def.angle = pose.angle;
        def.linearVelocity = ToB2(rb.m_velocity);
        def.gravityScale = rb.gravityScale();
        rb.m_body = world.CreateBody(&def);
        s.position = pose.position;
        s.angle = pose.angle;
        s.chain.Record(rb.transform());
        ++bodyEpoch;
    }

    void DestroyBody(BodyState& s) {
        Rigidbody2D& rb = *s.rigidbody;
        const b2Vec2 v = rb.m_body->GetLinearVelocity();
        rb.m_velocity = {v.x, v.y};
        // Box2D takes the fixtures with the body.
        for (Slot& slot : slots) {
            ColliderState& c = *slot.state;
            if (c.fixtureBody != rb.m_body) continue;
            c.fixture = nullptr;
            c.fixtureBody = nullptr;
            c.body = nullptr;
            if (c.inWorld) c.pairDirty = true;
            c.inWorld = false;
            c.shiftedWith = nullptr;
            slot.dirty = true;
        }
        world.DestroyBody(rb.m_body);
        rb.m_body = nullptr;
        ++bodyEpoch;
    }

    void SyncColliders() {
        ++syncId;
        for (Slot& slot : slots) {
            if (!slot.live) {
                if (slot.state->inWorld) TakeOut(slot);
                continue;
            }
            if (!slot.dirty && slot.bodyEpoch == bodyEpoch && Unmoved(slot)) continue;
            Place(slot);
        }
    }

    bool Unmoved(const Slot& slot) {
        if (!slot.local.Matches(*slot.transform)) return false;
        return !slot.ancestors || Check(*slot.ancestors, *slot.local.parent);
    }

    // Whether the chain above `parent` is as recorded, checked once per sync; a changed chain is
    // recorded afresh but keeps reading as changed for the rest of this sync.
    bool Check(AncestorChain& a, const Transform& parent) {
        if (a.checkedSync == syncId) return a.same;
        a.checkedSync = syncId;
        a.same = a.chain.Matches(parent);
        if (!a.same) {
            a.translated = a.chain.OnlyTranslated(parent);
            a.chain.Record(parent);
        }
        return a.same;
    }

    void Record(Slot& slot) {
        ColliderState& s = *slot.state;
        const Transform* oldParent = slot.local.parent;
        slot.local = LocalPlacement::Of(*slot.transform);
        const Transform* parent = slot.local.parent;
        if (!parent) {
            s.ancestors.reset();
        } else if (s.ancestors && parent == oldParent) {
            Check(*s.ancestors, *parent);
        } else {
            std::weak_ptr<AncestorChain>& shared = chains[parent];
            s.ancestors = shared.lock();
            if (s.ancestors) {
                Check(*s.ancestors, *parent);
            } else {
                s.ancestors = std::make_shared<AncestorChain>();
                s.ancestors->chain.Record(*parent);
                s.ancestors->checkedSync = syncId;
                s.ancestors->same = true;
                shared = s.ancestors;
                if (chains.size() > 2 * slots.size() + 16)
                    std::erase_if(chains, [](const auto& entry) { return entry.second.expired(); });
            }
        }
        slot.ancestors = s.ancestors.get();
    }

    void Place(Slot& slot) {
        ColliderState& s = *slot.state;
        Collider2D& c = *s.collider;
        // Only the chain above moved: nothing of the collider's own and no body of its own.
        const bool shiftedOnly = !slot.dirty && slot.bodyEpoch == bodyEpoch && s.inWorld && !s.body &&
                                 slot.ancestors && slot.local.Matches(*slot.transform);
        const AncestorChain* shifted = nullptr;
        if (shiftedOnly) {
            Check(*slot.ancestors, *slot.local.parent);
            if (!slot.ancestors->same && slot.ancestors->translated) shifted = slot.ancestors;
        }
        s.shiftedWith = s.pairDirty ? (s.shiftedWith == shifted ? shifted : nullptr) : shifted;
        slot.dirty = false;
        slot.bodyEpoch = bodyEpoch;
        Record(slot);

        Rigidbody2D* rb = c.attachedRigidbody();
        if (rb && !rb->m_body) {
            // Its body is off (disabled, inactive or not simulated): so is the collider.
            if (s.inWorld) TakeOut(slot);
            slot.dirty = false;
            return;
        }
        s.body = rb ? rb->m_state : nullptr;

        const Collider2D::Placement p = c.ComputePlacement();
        const bool box = c.shape() == Collider2D::Shape::Box;
        const b2Vec2 centre = ToB2(p.centre);
        const b2Rot rot(p.angle);
        if (box) {
            const float tol = Physics2D::kOverlapTolerance;
            const float cx = std::max(p.halfExtents.x - tol, 0.0f), cy = std::max(p.halfExtents.y - tol, 0.0f);
            const b2Vec2 corners[4] = {{-cx, -cy}, {cx, -cy}, {cx, cy}, {-cx, cy}};
            for (int i = 0; i < 4; ++i) s.core[i] = centre + b2Mul(rot, corners[i]);
            s.coreCount = 4;
            s.coreRadius = tol;
            const float ax = std::fabs(rot.c) * p.halfExtents.x + std::fabs(rot.s) * p.halfExtents.y;
            const float ay = std::fabs(rot.s) * p.halfExtents.x + std::fabs(rot.c) * p.halfExtents.y;
            s.aabb = {centre - b2Vec2(ax, ay), centre + b2Vec2(ax, ay)};
        } else {
            s.core[0] = centre;
            s.coreCount = 1;
            s.coreRadius = p.radius;
            s.aabb = {centre - b2Vec2(p.radius, p.radius), centre + b2Vec2(p.radius, p.radius)};
        }
        s.z = p.z;

        b2Body* target;
        b2Vec2 local;
        float localAngle;
        if (rb) {
            if (s.ownBody) DropOwnBody(s);
            target = rb->m_body;
            if (&rb->transform() == &c.transform()) {
                local = ToB2(p.localCentre);
                localAngle = 0;
            } else {
                local = b2MulT(target->GetTransform(), centre);
                localAngle = p.angle - target->GetAngle();
            }
        } else {
            if (!s.ownBody) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = ToB2(p.origin);
                def.angle = p.angle;
                s.ownBody = world.CreateBody(&def);
            } else if (!(s.ownBody->GetPosition() == ToB2(p.origin)) || s.ownBody->GetAngle() != p.angle) {
                s.ownBody->SetTransform(ToB2(p.origin), p.angle);
            }
            target = s.ownBody;
            local = ToB2(p.localCentre);
            localAngle = 0;
        }

        const b2Vec2 half(std::max(p.halfExtents.x, kMinHalfExtent), std::max(p.halfExtents.y, kMinHalfExtent));
        const bool sensor = c.isTrigger();
        const bool same = s.fixture && s.fixtureBody == target && s.fixtureSensor == sensor &&
                          Near(s.fixtureCentre, local) && Near(s.fixtureAngle, localAngle) &&
                          (box ? Near(s.fixtureHalfExtents, half) : Near(s.fixtureRadius, p.radius));
        if (!same) {
            if (s.fixture) s.fixtureBody->DestroyFixture(s.fixture);
            b2PolygonShape polygon;
            b2CircleShape circle;
            b2FixtureDef def;
            if (box) {
                polygon.SetAsBox(half.x, half.y, local, localAngle);
                def.shape = &polygon;
            } else {
                circle.m_p = local;
                circle.m_radius = p.radius;
                def.shape = &circle;
            }
            def.isSensor = sensor;
            def.density = 1;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
            s.fixture = target->CreateFixture(&def);
            s.fixtureBody = target;
            s.fixtureCentre = local;
            s.fixtureAngle = localAngle;
            s.fixtureHalfExtents = half;
            s.fixtureRadius = p.radius;
            s.fixtureSensor = sensor;
        }
        s.inWorld = true;
        s.pairDirty = true;
    }

    void DropOwnBody(ColliderState& s) {
        if (s.fixtureBody == s.ownBody) {
            s.fixture = nullptr;
            s.fixtureBody = nullptr;
        }
        world.DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    }

    void TakeOut(Slot& slot) {
        ColliderState& s = *slot.state;
        if (s.ownBody) DropOwnBody(s);
        if (s.fixture) s.fixtureBody->DestroyFixture(s.fixture);
        s.fixture = nullptr;
        s.fixtureBody = nullptr;
        s.body = nullptr;
        if (s.inWorld) s.pairDirty = true;
        s.inWorld = false;
        s.shiftedWith = nullptr;
        slot.dirty = true;
    }

    template <class Test>
    std::vector<ColliderState*> Find(const b2AABB& box, const Test& test) const {
        std::vector<ColliderState*> found;
        Gather<Test> gather(test, found);
        world.QueryAABB(&gather, box);
        return found;
    }

    static std::vector<Collider2D*> NearestFirst(std::vector<ColliderState*> found) {
        std::sort(found.begin(), found.end(), [](const ColliderState* a, const ColliderState* b) {
            return a->z != b->z ? a->z < b->z : a->order < b->order;
        });
        std::vector<Collider2D*> out;
        out.reserve(found.size());
        for (ColliderState* s : found) out.push_back(s->collider);
        return out;
    }

    void Simulate(float dt) {
        const bool anyMoving = std::any_of(bodies.begin(), bodies.end(), [](const auto& s) {
            return s->rigidbody->m_body && s->rigidbody->m_body->GetType() != b2_staticBody;
        });
        if (dt <= 0 || !anyMoving) return;
        const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep)));
        for (int i = 0; i < steps; ++i) world.Step(dt / static_cast<float>(steps), 8, 3);
        for (auto& state : bodies) {
            BodyState& s = *state;
            b2Body* body = s.rigidbody->m_body;
            if (!body || body->GetType() == b2_staticBody) continue;
            const b2Vec2 position = body->GetPosition();
            const float angle = body->GetAngle();
            if (position == s.position && angle == s.angle) continue;
            Transform& t = s.rigidbody->transform();
            t.SetPosition({position.x, position.y, t.position().z});
            if (angle != s.angle) {
                const Vec3 euler = t.eulerAngles();
                t.SetEulerAngles({euler.x, euler.y, angle * kRad2Deg});
            }
            s.position = position;
            s.angle = angle;
            s.chain.Record(t);
        }
        SyncColliders();
    }

    void UpdateTriggers() {
        if (std::none_of(slots.begin(), slots.end(), [](const Slot& slot) { return slot.state->pairDirty; })) return;
        std::vector<PairKey> ended;
        for (Slot& slot : slots) {
            ColliderState& s = *slot.state;
            if (!s.pairDirty) continue;
            for (ColliderState* o : s.partners)
                if (!SettledWithoutTest(s, *o) && !PairHolds(s, *o)) ended.push_back(KeyOf(s, *o));
        }
        std::sort(ended.begin(), ended.end());
        ended.erase(std::unique(ended.begin(), ended.end()), ended.end());
        std::vector<Report> reports;
        for (const PairKey& key : ended) {
            const Pair pair = pairs.at(key);
            if (pair.entered) reports.push_back({Ref<Collider2D>(pair.a->collider), Ref<Collider2D>(pair.b->collider), key, true});
            ErasePair(key);
        }
        std::vector<PairKey> entered;
        for (Slot& slot : slots) {
            ColliderState& s = *slot.state;
            if (!s.pairDirty || !s.inWorld) continue;
            // A pair that still exists was checked above.
            const auto partners = Find(s.aabb, [this, &s](const ColliderState& o) {
                return &o != &s && !SettledWithoutTest(s, o) && !pairs.contains(KeyOf(s, o)) && PairHolds(s, o);
            });
            for (ColliderState* o : partners) {
                ColliderState* first = s.order < o->order ? &s : o;
                ColliderState* second = first == &s ? o : &s;
                const PairKey key = KeyOf(s, *o);
                if (!pairs.try_emplace(key, Pair{first, second}).second) continue;
                s.partners.push_back(o);
                o->partners.push_back(&s);
                entered.push_back(key);
            }
        }
        for (Slot& slot : slots) {
            slot.state->pairDirty = false;
            slot.state->shiftedWith = nullptr;
        }
        std::sort(entered.begin(), entered.end());
        for (const PairKey& key : entered) {
            const Pair& pair = pairs.at(key);
            reports.push_back({Ref<Collider2D>(pair.a->collider), Ref<Collider2D>(pair.b->collider), key, false});
        }
        Deliver(std::move(reports));
    }

    // Whether s need not test its pair with o: both moved and o, which came first, tests it; or
    // both were shifted together, so that the pair is as it was.
    static bool SettledWithoutTest(const ColliderState& s, const ColliderState& o) {
        if (!o.inWorld) return false;
        return (o.pairDirty && o.order < s.order) || (s.shiftedWith && s.shiftedWith == o.shiftedWith && s.inWorld);
    }

    static PairKey KeyOf(const ColliderState& a, const ColliderState& b) {
        return a.order < b.order ? PairKey{a.order, b.order} : PairKey{b.order, a.order};
    }

    void ErasePair(const PairKey& key) {
        auto it = pairs.find(key);
        ColliderState* a = it->second.a;
        ColliderState* b = it->second.b;
        std::erase(a->partners, b);
        std::erase(b->partners, a);
        pairs.erase(it);
    }

    void Deliver(std::vector<Report> reports) {
        // Kept where RemoveCollider can see it: a collider destroyed by a handler settles its own
        // reports that are still waiting.
        delivering = std::move(reports);
        for (std::size_t i = 0; i < delivering.size(); ++i) {
            if (delivering[i].done) continue;
            delivering[i].done = true;
            const Report report = delivering[i];
            if (!report.exit) {
                auto it = pairs.find(report.key);
                if (it == pairs.end()) continue;
                it->second.entered = true;
            }
            Send(report.a, report.b, report.exit);
        }
        delivering.clear();
    }

    static void Send(const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool exit) {
        SendTo(a, b, exit);
        SendTo(b, a, exit);
    }

    static void SendTo(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool exit) {
        if (!self || !other) return;
        std::vector<Ref<Component>> targets;
        for (Component* c : self->gameObject().GetComponents<Component>()) targets.emplace_back(c);
        for (const Ref<Component>& target : targets) {
            Component* c = target.Get();
            Collider2D* o = other.Get();
            if (!c || !o || !self || BeingDestroyed(c->gameObject())) continue;
            if (exit)
                World::Guard("OnTriggerExit2D", *c, [c, o] { c->OnTriggerExit2D(*o); });
            else
                World::Guard("OnTriggerEnter2D", *c, [c, o] { c->OnTriggerEnter2D(*o); });
        }
    }

    void Remove(Collider2D& collider, bool reportExits) {
        ColliderState* s = collider.m_state;
        std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> exits;
        for (Report& r : delivering)
            if (!r.done && (r.a.Get() == &collider || r.b.Get() == &collider)) {
                r.done = true;
                if (r.exit) exits.emplace_back(r.a, r.b);
            }
        std::vector<PairKey> keys;
        for (const ColliderState* o : s->partners) keys.push_back(KeyOf(*s, *o));
        std::sort(keys.begin(), keys.end());
        for (const PairKey& key : keys) {
            const Pair& pair = pairs.at(key);
            if (pair.entered) exits.emplace_back(pair.a->collider, pair.b->collider);
            ErasePair(key);
        }
        const std::size_t index = s->slot;
        TakeOut(slots[index]);
        collider.m_state = nullptr;
        if (index + 1 != slots.size()) {
            slots[index] = std::move(slots.back());
            slots[index].state->slot = index;
        }
        slots.pop_back();
        // The pairs are gone already, so whatever a handler queries or changes sees a consistent world.
        if (reportExits)
            for (const auto& [a, b] : exits) Send(a, b, true);
    }
};

Physics2D::Physics2D(World& world) : WorldSystem(world), m_impl(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() {
    // The world ends its objects before its systems; anything left must not reach a dead system.
    for (Slot& slot : m_impl->slots) {
        slot.state->collider->m_physics = nullptr;
        slot.state->collider->m_state = nullptr;
    }
    for (auto& s : m_impl->bodies) {
        s->rigidbody->m_physics = nullptr;
        s->rigidbody->m_state = nullptr;
        s->rigidbody->m_body = nullptr;
    }
}

void Physics2D::Step() {
    m_impl->Sync();
    m_impl->Simulate(world().time().deltaTime);
    m_impl->UpdateTriggers();
}

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = m_impl->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
    m_impl->world.SetGravity(ToB2(gravity));
    for (auto& s : m_impl->bodies)
        if (s->rigidbody->m_body) s->rigidbody->m_body->SetAwake(true);
}

std::vector<Collider2D*> Physics2D::QueryCircle(Vec2 point, float radius) {
    assert(radius >= 0 && "a probe circle needs a radius of zero or more");
    m_impl->SyncForQuery();
    const b2Vec2 centre = ToB2(point);
    const b2AABB box{centre - b2Vec2(radius, radius), centre + b2Vec2(radius, radius)};
    return Impl::NearestFirst(m_impl->Find(box, [&](const ColliderState& s) {
        return b2TestOverlap(box, s.aabb) && ShapesOverlap(&centre, 1, radius, s.core.data(), s.coreCount, s.coreRadius);
    }));
}

std::vector<Collider2D*> Physics2D::QueryPoint(Vec2 point) { return QueryCircle(point, 0); }

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius) {
    return World::Current().GetSystem<Physics2D>().QueryCircle(point, radius);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    return World::Current().GetSystem<Physics2D>().QueryPoint(point);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    const std::vector<Collider2D*> found = OverlapPointAll(point);
    return found.empty() ? nullptr : found.front();
}

void Physics2D::AddCollider(Collider2D& collider) {
    m_impl->synced = false;
    Slot& slot = m_impl->slots.emplace_back();
    slot.transform = &collider.transform();
    slot.state = std::make_unique<ColliderState>();
    slot.state->collider = &collider;
    slot.state->order = m_impl->nextOrder++;
    slot.state->slot = m_impl->slots.size() - 1;
    collider.m_state = slot.state.get();
}

void Physics2D::SetColliderLive(Collider2D& collider, bool live) {
    m_impl->synced = false;
    Slot& slot = m_impl->slots[collider.m_state->slot];
    slot.live = live;
    slot.dirty = true;
}

void Physics2D::ColliderChanged(Collider2D& collider) {
    m_impl->synced = false;
    m_impl->slots[collider.m_state->slot].dirty = true;
}

void Physics2D::RemoveCollider(Collider2D& collider) {
    m_impl->synced = false;
    m_impl->Remove(collider, !world().IsEnding());
}

void Physics2D::AddBody(Rigidbody2D& body) {
    m_impl->synced = false;
    auto state = std::make_unique<BodyState>();
    state->rigidbody = &body;
    body.m_state = state.get();
    m_impl->bodies.push_back(std::move(state));
}

void Physics2D::SetBodyLive(Rigidbody2D& body, bool live) {
    m_impl->synced = false;
    body.m_state->live = live;
    ++m_impl->bodyEpoch;
}

void Physics2D::BodyChanged(Rigidbody2D& body) {
    m_impl->synced = false;
    if (body.m_body) {
        body.m_body->SetType(ToB2(body.bodyType()));
        body.m_body->SetGravityScale(body.gravityScale());
        body.m_body->SetAwake(true);
    }
    ++m_impl->bodyEpoch;
}

void Physics2D::RemoveBody(Rigidbody2D& body) {
    m_impl->synced = false;
    BodyState* s = body.m_state;
    if (body.m_body) m_impl->DestroyBody(*s);
    for (Slot& slot : m_impl->slots)
        if (slot.state->body == s) slot.state->body = nullptr;
    std::erase_if(m_impl->bodies, [s](const auto& state) { return state.get() == s; });
    body.m_state = nullptr;
    ++m_impl->bodyEpoch;
}

}  // namespace tt
