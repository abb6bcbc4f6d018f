/*
 * Builds scene objects and decides when their components wake. The constructor installs the
 * Transform itself, while other components go through Attach, which registers them with the world
 * and wakes them only under an active hierarchy.
 */
#include "platform/game_object.hpp"

#include "platform/world.hpp"

namespace tt {

GameObject::GameObject(World& world, std::string objectName, bool rect)
    : name(std::move(objectName)), m_world(&world) {
    std::unique_ptr<Transform> transform = rect ? MakeRectTransform() : std::make_unique<Transform>();
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    m_transform->m_awoken = true;
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent, bool rect) {
    return World::Current().CreateObject(std::move(name), parent, rect);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (!t->gameObject().m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Compared before and after, because under an inactive parent flipping the own flag changes
    // nothing the world must hear about.
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    const bool now = activeInHierarchy();
    if (was != now) m_world->ActivationChanged(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world->RegisterComponent(c);
    if (!activeInHierarchy()) return;
    c.m_awoken = true;
    World::Guard("Awake", c, [&c] { c.Awake(); });
    // Awake may have disabled or destroyed the component, deactivated the object or already
    // triggered OnEnable, so each condition is read afresh here.
    if (c.m_enabled && !c.m_destroyed && activeInHierarchy() && !c.m_enabledCalled) c.CallOnEnable();
}

}  // namespace tt
