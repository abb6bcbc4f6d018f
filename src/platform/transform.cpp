/*
 * Places transforms in a tree and derives world placement from local position, Euler angles and
 * scale. Points go through a world matrix rebuilt on demand, parent first, while rotation and
 * scale are composed by walking up the parents. World setters convert into the parent's space and
 * store the result through the local setters. Changes of parent or order edit the parent's child
 * list, or the world's root list for a transform without a parent.
 */
#include "platform/transform.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace tt {

Vec3 Transform::Affine::Apply(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + t.x, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + t.y,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + t.z};
}

// The product applies `o` first, then this one, so a world matrix is parent * local. The origin of
// `o` lies at o.t, which is why its translation goes through the full Apply.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = Apply(o.t);
    return r;
}

// Undoes Apply by subtracting the translation, then multiplying by the inverse 3x3 part (adjugate
// over determinant).
Vec3 Transform::Affine::InverseApply(Vec3 p) const {
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // A flattened matrix has no inverse, so a default Vec3 comes back. The determinant is the
    // product of the scales: a uniform scale of 0.00001 gives about 1e-15 and counts as flat.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    float n[3][3];
    n[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    n[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    n[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    n[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    n[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    n[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    n[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    n[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    n[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    const Vec3 d = p - t;
    return {n[0][0] * d.x + n[0][1] * d.y + n[0][2] * d.z, n[1][0] * d.x + n[1][1] * d.y + n[1][2] * d.z,
            n[2][0] * d.x + n[2][1] * d.y + n[2][2] * d.z};
}

// Each column is where one scaled axis lands after rotation, so a point is scaled, then rotated,
// then moved.
Transform::Affine Transform::Affine::Trs(Vec3 position, Quat rotation, Vec3 scale) {
    Affine a;
    const Vec3 cols[3] = {rotation.Rotate({scale.x, 0, 0}), rotation.Rotate({0, scale.y, 0}),
                          rotation.Rotate({0, 0, scale.z})};
    for (int j = 0; j < 3; ++j) {
        a.m[0][j] = cols[j].x;
        a.m[1][j] = cols[j].y;
        a.m[2][j] = cols[j].z;
    }
    a.t = position;
    return a;
}

const Transform::Affine& Transform::WorldMatrix() const {
    // Nothing anywhere moved since the last look: the matrix stands.
    if (m_checkedAt == s_placementVersion) return m_worldMatrix;
    // This call must come before the parent's stamp is read, because it may rebuild the parent's
    // matrix and change that stamp.
    const Affine* parentMatrix = m_parent ? &m_parent->WorldMatrix() : nullptr;
    const std::uint64_t parentStamp = m_parent ? m_parent->m_matrixStamp : 0;
    if (m_madeFromOwn != m_ownVersion || m_madeFromParent != parentStamp) {
        const Affine local = Affine::Trs(m_localPosition, Quat::Euler(m_localEuler), m_localScale);
        m_worldMatrix = parentMatrix ? *parentMatrix * local : local;
        // The counter is shared by all transforms, so each rebuild gets a new stamp. Children
        // compare it with the one they were built from, which also exposes a switch to another
        // parent.
        m_matrixStamp = ++s_worldMatricesMade;
        m_madeFromOwn = m_ownVersion;
        m_madeFromParent = parentStamp;
    }
    m_checkedAt = s_placementVersion;
    return m_worldMatrix;
}

// Uses the parent's matrix only: a transform's own rotation and scale do not move its origin.
Vec3 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat local = Quat::Euler(m_localEuler);
    return m_parent ? m_parent->rotation() * local : local;
}

// rotation() is parent * local, so the parent's inverse goes on the left to isolate the local
// part.
void Transform::SetRotation(Quat world) {
    SetLocalEulerAngles((m_parent ? m_parent->rotation().Inverse() * world : world).ToEuler());
}

// Multiplies scales per axis and ignores rotation. Under a parent scaled {2, 1, 1}, an unscaled
// child turned 90 degrees about z reports {2, 1, 1}, although the matrix stretches its y axis.
Vec3 Transform::lossyScale() const {
    return m_parent ? Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return WorldMatrix().InverseApply(world); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    assert(newParent != this && !(newParent && newParent->IsChildOf(*this)) && "a transform cannot be its own ancestor");
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    // World values and the active state must be read before relinking, since they depend on the
    // old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();

    World& w = world();
    const int rects = m_rectsBelow;
    // The subtree's count leaves the old ancestors while m_parent still points at them, and joins
    // the new ones after the link changes.
    if (m_parent) m_parent->CountRects(-rects);
    auto& oldSiblings = m_parent ? m_parent->m_children : w.m_roots;
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    m_parent = newParent;
    (newParent ? newParent->m_children : w.m_roots).push_back(this);
    if (newParent) newParent->CountRects(rects);
    World::HierarchyChanged();
    Moved();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is world scale over parent scale: 2 under a parent of 4 becomes 0.5. On an
        // axis where the parent is about 0, the world value is stored undivided.
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::One();
        auto divide = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Left until placement is final, so ActivationChanged runs with the transform already in its
    // new place, and only if the state flipped.
    gameObject().RefreshActiveInHierarchy();
    const bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) w.ActivationChanged(gameObject(), nowActive);
}

// Adds to this transform and every ancestor; a negative count subtracts.
void Transform::CountRects(int count) {
    if (count == 0) return;
    for (Transform* t = this; t; t = t->m_parent) t->m_rectsBelow += count;
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "child index out of range");
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// Follows child indices downwards: {1, 0} is the first child of the second child, and an empty
// path gives this transform. A bad index logs the whole path with the failing step, counted from
// 1, and returns nullptr.
Transform* Transform::ChildAtPath(std::initializer_list<int> path) const {
    const Transform* at = this;
    int depth = 0;
    for (int index : path) {
        if (index < 0 || index >= at->childCount()) {
            std::string steps;
            for (int step : path) steps += (steps.empty() ? "" : ", ") + std::to_string(step);
            Log::Error("'", gameObject().name, "' has no child {", steps, "}: '", at->gameObject().name, "' (step ",
                       depth + 1, ") has ", at->childCount(), " children, none at ", index);
            return nullptr;
        }
        at = at->m_children[static_cast<std::size_t>(index)];
        ++depth;
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : world().m_roots;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = m_parent ? m_parent->m_children : world().m_roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the size is the last valid slot: with three siblings, index 5
    // becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    World::HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    const auto& siblings = m_parent ? m_parent->m_children : world().m_roots;
    // One past the last slot once this transform is taken out; SetSiblingIndex clamps it to the
    // end.
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

// A transform counts as its own child here, and SetParent relies on the walk to refuse cycles.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

// Matches names level by level, separated by '/'. The first child with a matching name is taken
// without backtracking: if two are called "A" and only the second holds "B", "A/B" gives nullptr.
// An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->gameObject().name == step) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

}  // namespace tt
