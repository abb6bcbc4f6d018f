#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/transform.hpp"

namespace tt {

class World;

// A node of the scene graph: a name, an active flag, a Transform and components. The world owns
// it; everyone else holds a Ref<GameObject>.
class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an object in the current world (under `parent` if given). `rect` gives it a
    // RectTransform for the UI.
    static GameObject& Create(std::string name, Transform* parent = nullptr, bool rect = false);

    std::string name;

    Transform& transform() const { return *m_transform; }
    World& world() const { return *m_world; }

    bool activeSelf() const { return m_activeSelf; }
    // Kept up to date as objects are activated and reparented, so asking costs nothing.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroying() const { return m_destroying; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), {RunsItsOwn(&T::Start), RunsItsOwn(&T::Update), RunsItsOwn(&T::LateUpdate)});
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = m_transform; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject(World& world, std::string objectName, bool rect);
    // Whether `T` has a frame call of its own (`call` names one of Component's): the frame loop
    // visits only the components that do, not the renderers and colliders of every tile.
    template <class Member>
    static constexpr bool RunsItsOwn(Member) {
        return !std::is_same_v<Member, void (Component::*)()>;
    }
    void Attach(std::unique_ptr<Component> component, FrameCalls calls);
    // Recomputes the kept flag from the parent's, and the children's when it changed.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_transform->children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    World* m_world;
    // Where the world keeps it, so that taking a board of tiles down costs as much as the board.
    std::size_t m_objectIndex = 0;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    bool m_torndown = false;
};

// These bodies stand here because they need the complete GameObject.
template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }

}  // namespace tt
