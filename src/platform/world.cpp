/*
 * Runs the frame for a tree of game objects and controls when they are started, called and
 * destroyed. Step advances the clocks, then runs systems, updates, invokes, coroutines and late
 * updates in a fixed order, and carries out queued destruction at the end. Callbacks may add or
 * cancel things while a list is being walked, so the loops go by index, entries are emptied rather
 * than erased, and compaction waits until the walk is over. Destruction goes through
 * ComponentDestroyed and DestroyTree, which also tell the systems.
 */
#include "platform/world.hpp"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace tt {
namespace {
World* g_current = nullptr;
}

// Worlds nest: the new one becomes current and remembers the one before, which the destructor puts
// back.
World::World() : m_previous(g_current) { g_current = this; }

World::~World() {
    // Objects go while the systems still exist, because DestroyTree reports to them. Each call
    // takes its root out of m_roots, which ends the loop.
    m_ending = true;
    while (!m_roots.empty()) DestroyTree(m_roots.back()->gameObject());
    m_systemIndex.clear();
    m_systems.clear();
    assert(g_current == this && "worlds must end in the reverse order of their creation");
    g_current = m_previous;
}

World& World::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

GameObject& World::CreateObject(std::string name, Transform* parent, bool rect) {
    // The object starts as a root and is parented afterwards. Its index into m_objects lets
    // DestroyTree find the owning pointer without a search.
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name), rect));
    GameObject& ref = *object;
    ref.m_objectIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    m_roots.push_back(&ref.transform());
    HierarchyChanged();
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void World::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // The delay counts in scaled time, so it stands still while timeScale is 0. The object
        // isn't marked as being destroyed until the delay is over.
        m_delayedDestroys.push_back({Ref<GameObject>(object), m_time.time + delay});
        return;
    }
    if (object.m_destroying) return;
    // The mark makes further calls do nothing, so an object is queued once.
    object.m_destroying = true;
    m_pendingDestroys.emplace_back(object);
}

void World::Destroy(Component& component) {
    assert(&component != &component.gameObject().transform() && "a transform goes only with its object");
    // Repeats the assert's test so that builds without asserts refuse a transform too. A component
    // queued twice does no harm: EndOfFrame skips the second entry.
    if (component.m_destroyed || &component == &component.gameObject().transform()) return;
    m_pendingComponentDestroys.emplace_back(component);
}

void World::DestroyImmediate(GameObject& object) { DestroyTree(object); }

void World::Step(float realDelta) {
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = realDelta;
    // At timeScale 0.5 a real step of 0.02 gives a deltaTime of 0.01; the unscaled clocks still
    // advance by 0.02.
    m_time.deltaTime = realDelta * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += realDelta;
    m_time.realtimeSinceStartup += realDelta;

    StepSystems(WorldSystem::Phase::Input);
    StepSystems(WorldSystem::Phase::Physics);
    RunBehaviours(false);
    RunInvokes();
    m_coroutines.Step();
    StepSystems(WorldSystem::Phase::AfterUpdate);
    RunBehaviours(true);
    // Late systems follow LateUpdate, so the UI layout picks up anchors and positions changed
    // there in the same frame.
    StepSystems(WorldSystem::Phase::Late);

    for (auto& delayed : m_delayedDestroys)
        if (delayed.object && m_time.time + kTimeTolerance >= delayed.due) {
            Destroy(*delayed.object);
            // Emptying the entry lets the erase below remove it, together with entries whose
            // object has gone in the meantime. The object itself goes in this frame's EndOfFrame.
            delayed.object.Reset();
        }
    std::erase_if(m_delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });
    EndOfFrame();
    if (m_settings) m_settings->Tick(realDelta);
}

void World::StepSystems(WorldSystem::Phase phase) {
    // The size is read anew each time, as a step may add a system; one added for this phase then
    // still runs in this pass.
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        if (m_systems[i]->FramePhase() == phase) m_systems[i]->Step();
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    // The index holds a plain pointer while m_systems owns the system; systems of one phase step
    // in the order they were added.
    m_systemIndex[type] = system.get();
    m_systems.push_back(std::move(system));
}

void World::RegisterComponent(Component& component, FrameCalls calls) {
    // This list serves the application messages and takes every registered component;
    // m_frameCallers takes just those with a Start, Update or LateUpdate to call, which keeps the
    // frame loops short.
    m_behaviours.emplace_back(component);
    if (calls.start || calls.update || calls.late) m_frameCallers.push_back({Ref<Component>(component), calls});
}

void World::RunBehaviours(bool late) {
    // The count is fixed up front, so a component added by one of these calls waits for a later
    // pass.
    const std::size_t count = m_frameCallers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A call may add components, moving the list: nothing of it is held across one.
        Component* c = m_frameCallers[i].component.Get();
        const FrameCalls calls = m_frameCallers[i].calls;
        if (!c || !c->isActiveAndEnabled()) continue;
        if (late) {
            // A component whose Start hasn't run yet gets no LateUpdate, for example one added
            // during this frame's updates.
            if (c->m_started && calls.late) Guard("LateUpdate", *c, [c] { c->LateUpdate(); });
            continue;
        }
        if (!c->m_started) {
            // Set before the call, so that StartNewBehaviours run from inside Start doesn't start
            // it a second time.
            c->m_started = true;
            Guard("Start", *c, [c] { c->Start(); });
            if (!calls.update && !calls.late) {
                // With only a Start to call, the entry has served its purpose. It is emptied, not
                // erased, to keep the indices of this loop valid.
                m_frameCallers[i].component.Reset();
                m_sweepBehaviours = true;
                continue;
            }
            // Start may have disabled the component or deactivated its object.
            if (!c->isActiveAndEnabled()) continue;
        }
        if (calls.update) Guard("Update", *c, [c] { c->Update(); });
    }
}

void World::StartNewBehaviours() {
    // Only the frame callers have a Start of their own; the list may grow as this goes.
    for (std::size_t i = 0; i < m_frameCallers.size(); ++i) {
        Component* c = m_frameCallers[i].component.Get();
        const FrameCalls calls = m_frameCallers[i].calls;
        if (!c || c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        Guard("Start", *c, [c] { c->Start(); });
        if (!calls.update && !calls.late) {
            m_frameCallers[i].component.Reset();
            m_sweepBehaviours = true;
        }
    }
}

void World::AddInvoke(Component& owner, std::string name, std::function<void()> call, float delay, float period) {
    // The due time is in scaled time; a negative period means the call runs once.
    m_invokes.push_back({Ref<Component>(owner), std::move(name), std::move(call), m_time.time + delay, period});
}

void World::CancelInvokes(const Component& owner, const std::string* name) {
    // Entries are emptied instead of erased because a running invocation may cancel others, or
    // itself, while RunInvokes walks the list. A null name cancels all of the owner's.
    for (Invocation& inv : m_invokes)
        if (inv.owner.Get() == &owner && (!name || inv.name == *name)) inv.call = nullptr;
}

bool World::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const Invocation& inv) {
        return inv.call && inv.owner.Get() == &owner && inv.name == name;
    });
}

void World::RunInvokes() {
    const std::size_t count = m_invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_invokes[i].call) continue;
        Component* owner = m_invokes[i].owner.Get();
        if (!owner || owner->m_destroyed) {
            m_invokes[i].call = nullptr;
            continue;
        }
        if (m_time.time + kTimeTolerance < m_invokes[i].due) continue;
        // The call may add invocations (reallocating the list), so it runs on a copy.
        std::function<void()> call = m_invokes[i].call;
        // Cleared before the call, so within a one-time invocation IsInvoking no longer counts it.
        if (m_invokes[i].period < 0)
            m_invokes[i].call = nullptr;
        else
            m_invokes[i].due += std::max(m_invokes[i].period, m_time.deltaTime);
        Guard("Invoke", *owner, call);
    }
    std::erase_if(m_invokes, [](const Invocation& inv) { return !inv.call; });
}

void World::ActivationChanged(GameObject& object, bool nowActive) {
    ++Component::s_activityVersion;
    // Only objects whose own flag is on follow their parent.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (c.m_destroyed || &c == object.m_transform) continue;
        if (nowActive) {
            // Awake comes once, on the first activation, even for a disabled component; OnEnable
            // needs it enabled.
            if (!c.m_awoken) {
                c.m_awoken = true;
                Guard("Awake", c, [&c] { c.Awake(); });
            }
            // Checked after Awake, which may have disabled the component, enabled it already or
            // deactivated the object.
            if (c.m_enabled && !c.m_enabledCalled && object.activeInHierarchy()) c.CallOnEnable();
        } else {
            if (c.m_enabledCalled) c.CallOnDisable();
            // Runs for disabled components too, as their coroutines also end with the object's
            // activity.
            m_coroutines.StopAll(c);
        }
    }
    // A copy, because the callbacks below may change the list of children.
    const std::vector<Transform*> children = object.m_transform->children();
    for (Transform* child : children)
        if (child->gameObject().m_activeSelf) ActivationChanged(child->gameObject(), nowActive);
}

void World::ComponentDestroyed(Component& c) {
    if (c.m_destroyed) return;
    // The callbacks come in pairs: OnDisable only after an OnEnable, OnDestroy only after an
    // Awake. m_destroyed is set after them.
    if (c.m_enabledCalled) c.CallOnDisable();
    for (auto& binding : c.m_bindings) binding->Detach();
    if (c.m_awoken) Guard("OnDestroy", c, [&c] { c.OnDestroy(); });
    c.m_destroyed = true;
    m_sweepBehaviours = true;
    HierarchyChanged();
    ++Component::s_activityVersion;
    m_coroutines.StopAll(c);
    CancelInvokes(c, nullptr);
    for (auto& system : m_systems) system->OnComponentDestroyed(c);
}

void World::DestroyTree(GameObject& object) {
    if (object.m_torndown) return;
    // Children go first, so that a parent's OnDestroy still finds itself whole but its children gone,
    // and nothing below is left pointing at a destroyed parent.
    object.m_torndown = true;
    object.m_destroying = true;
    // Each call removes the child from m_children, so the loop takes the last one until none is
    // left.
    while (object.m_transform->childCount() > 0) {
        GameObject& child = object.m_transform->m_children.back()->gameObject();
        DestroyTree(child);
    }
    // Components go in reverse order of their adding; the transform is left out because the steps
    // below still need it.
    for (std::size_t i = object.m_components.size(); i-- > 0;)
        if (object.m_components[i].get() != object.m_transform) ComponentDestroyed(*object.m_components[i]);
    for (auto& system : m_systems) system->OnComponentDestroyed(*object.m_transform);

    HierarchyChanged();
    Transform* parent = object.m_transform->m_parent;
    // The ancestors' counts must drop as well, since HasRectBelow decides which branches the UI
    // walks enter.
    if (parent) parent->CountRects(-object.m_transform->m_rectsBelow);
    auto& siblings = parent ? parent->m_children : m_roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), object.m_transform));
    const std::size_t at = object.m_objectIndex;
    assert(at < m_objects.size() && m_objects[at].get() == &object);
    // The last object fills the hole, so removal needs no shifting: taking B from A B C D leaves A
    // D C, with D's index now 1. `doomed` frees the object on return, when the lists are in order
    // again.
    std::unique_ptr<GameObject> doomed = std::move(m_objects[at]);
    if (at + 1 < m_objects.size()) {
        m_objects[at] = std::move(m_objects.back());
        m_objects[at]->m_objectIndex = at;
    }
    m_objects.pop_back();
}

void World::EndOfFrame() {
    // Destruction may queue more destruction (an OnDestroy that destroys something else); those run
    // in the same pass, a bounded number of rounds.
    for (int round = 0; round < 8 && (!m_pendingDestroys.empty() || !m_pendingComponentDestroys.empty()); ++round) {
        // The queue is moved out first, so callbacks add to a fresh one, which the next round
        // handles. What remains after eight rounds waits for the next frame.
        std::vector<Ref<Component>> components = std::move(m_pendingComponentDestroys);
        m_pendingComponentDestroys.clear();
        for (Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || c->m_destroyed) continue;
            ComponentDestroyed(*c);
            auto& list = c->m_gameObject->m_components;
            // Erasing the owning pointer frees the component; up to here it was only marked.
            list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
        }
        std::vector<Ref<GameObject>> objects = std::move(m_pendingDestroys);
        m_pendingDestroys.clear();
        for (Ref<GameObject>& ref : objects)
            if (GameObject* o = ref.Get()) DestroyTree(*o);
    }
    if (m_sweepBehaviours) {
        std::erase_if(m_behaviours, [](const Ref<Component>& c) { return !c; });
        std::erase_if(m_frameCallers, [](const FrameCaller& f) { return !f.component; });
        m_sweepBehaviours = false;
    }
}

// For "A/B/C" a root named A is asked for "B/C". Roots may share a name, so the search goes on
// until one yields an object active in the hierarchy; inactive ones are passed over.
GameObject* World::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* root : m_roots) {
        if (root->gameObject().name != first) continue;
        Transform* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

void World::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        if (Component* c = m_behaviours[i].Get(); c && c->isActiveAndEnabled())
            Guard("OnApplicationPause", *c, [c, paused] { c->OnApplicationPause(paused); });
    // Saved after the callbacks, so settings they changed are included.
    if (paused && m_settings) m_settings->Save();
}

void World::SendApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        if (Component* c = m_behaviours[i].Get(); c && c->isActiveAndEnabled())
            Guard("OnApplicationFocus", *c, [c, focused] { c->OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        if (Component* c = m_behaviours[i].Get(); c && c->isActiveAndEnabled())
            Guard("OnApplicationQuit", *c, [c] { c->OnApplicationQuit(); });
    if (m_settings) m_settings->Save();
}

bool World::SendQuitRequestedByUser() {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Component* c = m_behaviours[i].Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        bool taken = false;
        Guard("OnQuitRequestedByUser", *c, [c, &taken] { taken = c->OnQuitRequestedByUser(); });
        // The first component to take the request ends the search; those registered later aren't
        // asked.
        if (taken) return true;
    }
    return false;
}

void World::ReportFailure(const char* what, const Component& component, const char* error) {
    if (error)
        Log::Error(what, " on '", component.name(), "' failed: ", error);
    else
        Log::Error(what, " on '", component.name(), "' failed with an unknown error");
}

// These go through the object's own world, which need not be the current one when worlds are
// nested.
void Destroy(GameObject& object, float delay) { object.world().Destroy(object, delay); }
void Destroy(Component& component) { component.world().Destroy(component); }
void DestroyImmediate(GameObject& object) { object.world().DestroyImmediate(object); }

}  // namespace tt
