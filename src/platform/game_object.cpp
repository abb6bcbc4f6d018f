/*
 * Builds scene nodes, attaches components to them and keeps a cached active flag in step with the
 * ancestors. Attaching registers a component with the world first and wakes it only if the node is
 * active. Toggling a node settles the flags of its subtree before the world is told.
 */
#include "platform/game_object.hpp"

#include "platform/world.hpp"

namespace tt {

GameObject::GameObject(World& world, std::string objectName, bool rect)
    : name(std::move(objectName)), m_world(&world) {
    std::unique_ptr<Transform> transform = rect ? MakeRectTransform() : std::make_unique<Transform>();
    m_transform = transform.get();
    // The transform does not go through Attach, so its owner and awoken mark are set by hand.
    m_transform->m_gameObject = this;
    m_transform->m_awoken = true;
    m_transform->m_rectsBelow = rect ? 1 : 0;
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent, bool rect) {
    return World::Current().CreateObject(std::move(name), parent, rect);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform->parent();
    const bool now = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    // Children depend on this node only through this flag, so an unchanged value ends the walk.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    ++m_world->m_activityUpdates;
    for (Transform* child : m_transform->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    // The whole subtree reads its new state before any OnEnable / OnDisable runs.
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    if (was != now) m_world->ActivationChanged(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component, FrameCalls calls) {
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    World::HierarchyChanged();
    m_world->RegisterComponent(c, calls);
    if (!activeInHierarchy()) return;
    c.m_awoken = true;
    World::Guard("Awake", c, [&c] { c.Awake(); });
    // Awake may itself have disabled, destroyed, deactivated or enabled the component, so each
    // condition is checked after it.
    if (c.m_enabled && !c.m_destroyed && activeInHierarchy() && !c.m_enabledCalled) c.CallOnEnable();
}

}  // namespace tt
