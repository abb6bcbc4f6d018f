#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tt {

// Placement in the scene graph: local position / Euler rotation (degrees) / scale, a parent and an
// ordered list of children. z is depth: a smaller world z lies nearer the viewer. Every object has
// exactly one; UI objects have the RectTransform subclass.
class RectTransform;

class Transform : public Component {
public:
    // This UI object's RectTransform, or null: what the layout and the UI walk ask of every
    // object each frame, so it costs a call, not a cast.
    virtual RectTransform* AsRect() { return nullptr; }
    virtual const RectTransform* AsRect() const { return nullptr; }

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) {
        if (p == m_localPosition) return;
        m_localPosition = p;
        Moved();
    }
    Vec3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vec3 degrees) {
        if (degrees == m_localEuler) return;
        m_localEuler = degrees;
        Moved();
    }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) {
        if (s == m_localScale) return;
        m_localScale = s;
        Moved();
    }
    // Raised by every change of a placement (a value set to what it was is none), so that a system
    // can tell cheaply whether anything moved since it last looked.
    static std::uint64_t PlacementVersion() { return s_placementVersion; }
    // How many world matrices were worked out since the program began: one for each transform
    // whose placement, or an ancestor's, changed since its matrix was last asked for.
    static std::uint64_t WorldMatricesMade() { return s_worldMatricesMade; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return m_parent; }
    // Re-parents (nullptr: to the scene root) as the last child. With worldPositionStays the world
    // placement is kept and the local values are recomputed; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    // The child reached by following child indexes ({0, 1, 0}: first child, its second child, its
    // first). Null when a step is missing; then an error names this object, the path and the
    // step that failed, in every build.
    Transform* ChildAtPath(std::initializer_list<int> path) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Finds a descendant by a name path such as "Panel/Buttons/Play" (each step among children).
    Transform* Find(std::string_view path) const;
    Transform& root();
    // Whether this transform or one below it is a RectTransform: the UI's walks pass by a world
    // subtree (a board of tiles) that holds none.
    bool HasRectBelow() const { return m_rectsBelow > 0; }

protected:
    friend class GameObject;
    friend class World;
    // World matrix of a transform: a 3x3 linear part (rotation and scale) and a translation.
    struct Affine {
        float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        Vec3 t{};

        Vec3 Apply(Vec3 v) const;
        Affine operator*(const Affine& o) const;
        // Inverse of the point mapping; a degenerate (zero-scale) matrix maps everything to the origin.
        Vec3 InverseApply(Vec3 p) const;
        static Affine Trs(Vec3 position, Quat rotation, Vec3 scale);
    };
    // Kept until this transform's placement or an ancestor's changes: a frame's drawing asks every
    // sprite's matrix, and one moving object must not make every tile's be worked out again.
    const Affine& WorldMatrix() const;
    // Marks this transform's own placement (or its parent) changed.
    void Moved() { m_ownVersion = ++s_placementVersion; }

    static inline std::uint64_t s_placementVersion = 0;
    Vec3 m_localPosition{};
    Vec3 m_localEuler{};
    Vec3 m_localScale = Vec3::One();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

private:
    // Adds `count` RectTransforms to the tallies of this transform and those above it.
    void CountRects(int count);

    static inline std::uint64_t s_worldMatricesMade = 0;
    int m_rectsBelow = 0;  // this one included
    // Stamps of the kept matrix: every one ever made has its own (`m_matrixStamp`), so a child
    // tells from its parent's stamp whether the matrix it was made from is still the parent's.
    std::uint64_t m_ownVersion = 0;
    mutable Affine m_worldMatrix;
    mutable std::uint64_t m_matrixStamp = 0;
    mutable std::uint64_t m_madeFromOwn = ~std::uint64_t{0};
    mutable std::uint64_t m_madeFromParent = 0;
    mutable std::uint64_t m_checkedAt = ~std::uint64_t{0};
};

// Made by the UI toolkit; objects created with rect = true get one.
std::unique_ptr<Transform> MakeRectTransform();

}  // namespace tt
