/*
 * Turns a component's enabled state into attached event bindings and guarded callbacks, and hands
 * its timed work to the world. SetEnabled records the wish at once, but the callbacks follow only
 * when the component has awoken, is not destroyed and its object is active in the hierarchy.
 * m_enabledCalled tells whether the enable side is in force, so SetEnabled does not repeat either
 * callback.
 */
#include "platform/component.hpp"

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace tt {

// The bindings were detached when the world destroyed this component, while every event it
// listened to was still alive.
Component::~Component() = default;

void Component::AddBinding(std::unique_ptr<BindingBase> binding) {
    if (m_enabledCalled) binding->Attach();
    m_bindings.push_back(std::move(binding));
}

void Component::CallOnEnable() {
    // Set before OnEnable runs, so a Listen made inside it attaches at once, after the loop below
    // has passed.
    m_enabledCalled = true;
    for (auto& binding : m_bindings) binding->Attach();
    World::Guard("OnEnable", *this, [this] { OnEnable(); });
}

void Component::CallOnDisable() {
    m_enabledCalled = false;
    // The handlers are still attached while OnDisable runs, the reverse of enabling.
    World::Guard("OnDisable", *this, [this] { OnDisable(); });
    for (auto& binding : m_bindings) binding->Detach();
}

Transform& Component::transform() const { return m_gameObject->transform(); }

World& Component::world() const { return m_gameObject->world(); }

const std::string& Component::name() const { return m_gameObject->name; }

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // Raised even when the return below skips the callbacks, since the counter only promises that
    // an answer may have changed.
    ++s_activityVersion;
    if (!m_awoken || !m_gameObject->activeInHierarchy() || m_destroyed) return;
    if (value && !m_enabledCalled)
        CallOnEnable();
    else if (!value && m_enabledCalled)
        CallOnDisable();
}

bool Component::isActiveAndEnabled() const { return m_enabled && !m_destroyed && m_gameObject->activeInHierarchy(); }

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
    return world().coroutines().Start(*this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) { world().coroutines().Stop(handle); }

void Component::StopAllCoroutines() { world().coroutines().StopAll(*this); }

void Component::Invoke(std::string name, std::function<void()> call, float delay) {
    // The -1 fills the slot where InvokeRepeating passes its period, marking a call that runs
    // once.
    world().AddInvoke(*this, std::move(name), std::move(call), delay, -1);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delay, float period) {
    world().AddInvoke(*this, std::move(name), std::move(call), delay, period);
}

void Component::CancelInvoke() { world().CancelInvokes(*this, nullptr); }

void Component::CancelInvoke(const std::string& name) { world().CancelInvokes(*this, &name); }

bool Component::IsInvoking(const std::string& name) const { return world().IsInvoking(*this, name); }

}  // namespace tt
