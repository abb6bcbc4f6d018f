#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/coroutine.hpp"
#include "platform/game_object.hpp"
#include "platform/time.hpp"
#include "platform/world_system.hpp"

namespace tt {

class Camera;
class IRenderer;
class SettingsStore;

// Runs the sequences started by components: resumes each one when its wait is over.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(World& world) : m_world(world) {}
    ~CoroutineScheduler();
    CoroutineHandle Start(Component& owner, Coroutine coroutine);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(CoroutineHandle handle) const;
    void Step();
    std::size_t Count() const { return m_running.size(); }

    // Called by the awaitables when a sequence starts to wait.
    void BeginWait(Coroutine::promise_type& promise, Coroutine::WaitKind kind, double seconds,
                   std::function<bool()> predicate);
    // Starts `child` under the owner of `parent`; false when the child already ended.
    bool StartChild(Coroutine::promise_type& parent, Coroutine child);

private:
    struct Running {
        std::uint64_t id;
        Ref<Component> owner;
        Coroutine::Handle handle;
        std::uint64_t parentId;  // 0 for a top-level sequence
        bool stopped = false;
    };
    CoroutineHandle Launch(Component& owner, Coroutine::Handle handle, std::uint64_t parentId);
    bool OwnerAlive(const Running& r) const;
    bool Ready(const Running& r) const;
    void Resume(std::uint64_t id);
    void MarkStopped(std::uint64_t id);
    void Sweep();
    Running* FindById(std::uint64_t id);
    const Running* FindById(std::uint64_t id) const;

    World& m_world;
    std::vector<Running> m_running;  // sorted by id
    std::uint64_t m_nextId = 1;
    int m_resumeDepth = 0;
};

// The scene: owns every game object, runs the frame loop and holds the clocks and systems.
// The most recently created world that is still alive is the current one.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // True while the world tears its objects down at its end: systems report nothing then.
    bool IsEnding() const { return m_ending; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr, bool rect = false);
    // Marks for destruction at the end of this frame, or after `delay` seconds of game time.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

    // Runs one frame of `realDelta` seconds (the headless backend passes a fixed step).
    void Step(float realDelta);
    // Starts every active behaviour that has not started yet, those its Starts create among them.
    // A scene that finishes loading calls it, so its first frame on screen is the one its Starts made.
    void StartNewBehaviours();

    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }
    CoroutineScheduler& coroutines() { return m_coroutines; }

    const std::vector<Transform*>& roots() const { return m_roots; }
    // An active object by name path from the scene root ("Canvas/Panel"), or nullptr.
    GameObject* Find(std::string_view path) const;
    // Walks of the whole scene (FindObjectOfType, FindObjectsOfType): each costs as much as the
    // scene is large, so a frame should make none that grow with it.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        ++m_sceneSearches;
        for (Transform* root : m_roots)
            if (auto* t = root->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        ++m_sceneSearches;
        std::vector<T*> out;
        for (Transform* root : m_roots)
            for (auto* t : root->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    template <class T>
    T& GetSystem() {
        auto it = m_systemIndex.find(std::type_index(typeid(T)));
        if (it != m_systemIndex.end()) return static_cast<T&>(*it->second);
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = m_systemIndex.find(std::type_index(typeid(T)));
        return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // What the scene costs to ask, summed since the world began: the whole-scene walks, and the
    // objects whose kept active-in-hierarchy flag changed (each a step of an activation's walk).
    std::uint64_t sceneSearches() const { return m_sceneSearches; }
    std::uint64_t activityUpdates() const { return m_activityUpdates; }
    // Raised whenever an object or a component comes or goes, or an object changes its place among
    // the others (parent, sibling order), in any world: a list of components in hierarchy order
    // made at one value still holds while it stands.
    static std::uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    static void HierarchyChanged() { ++s_hierarchyVersion; }
    // How many components the frame loop looks at each frame (those with a frame call of their own).
    std::size_t frameCallers() const { return m_frameCallers.size(); }

    // The cameras that are active and enabled, in the order they became so (Camera keeps it).
    const std::vector<Camera*>& enabledCameras() const { return m_cameras; }
    void CameraEnabled(Camera& camera) { m_cameras.push_back(&camera); }
    void CameraDisabled(Camera& camera) { std::erase(m_cameras, &camera); }

    // The backend's renderer while a backend runs this world (null otherwise).
    void SetRenderer(IRenderer* renderer) { m_renderer = renderer; }
    IRenderer* renderer() const { return m_renderer; }

    // The settings store written on pause, on quit and within a second of a change.
    void SetSettings(SettingsStore* settings) { m_settings = settings; }
    SettingsStore* settings() const { return m_settings; }

    // Application events, sent to every component of every active object.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    // Offers the user's close request to the active components, in creation order, until one
    // takes it; true when one did.
    bool SendQuitRequestedByUser();
    // Asks the backend to stop after the frame in progress (a finished script or bot, a quit
    // button). The backend then sends the quit message as for a closed window.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // Delayed calls (Component::Invoke and friends).
    void AddInvoke(Component& owner, std::string name, std::function<void()> call, float delay, float period);
    void CancelInvokes(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    // Runs a component callback, logging (not propagating) anything it throws.
    template <class Call>
    static void Guard(const char* what, const Component& component, Call&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportFailure(what, component, e.what());
        } catch (...) {
            ReportFailure(what, component, nullptr);
        }
    }
    static void ReportFailure(const char* what, const Component& component, const char* error);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct Invocation {
        Ref<Component> owner;
        std::string name;
        std::function<void()> call;
        double due;
        float period;  // < 0: once
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };

    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void StepSystems(WorldSystem::Phase phase);
    void RunInvokes();
    void RunBehaviours(bool late);
    void EndOfFrame();
    void RegisterComponent(Component& component, FrameCalls calls);
    void ComponentDestroyed(Component& component);
    void DestroyTree(GameObject& object);
    void ActivationChanged(GameObject& object, bool nowActive);
    void ChildrenChanged();

    TimeState m_time;
    CoroutineScheduler m_coroutines{*this};
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_roots;
    // Every component, in creation order (the application events go to all), and those of them
    // with a frame call of their own; one whose class has Start alone leaves once it started.
    std::vector<Ref<Component>> m_behaviours;
    struct FrameCaller {
        Ref<Component> component;
        FrameCalls calls;
    };
    std::vector<FrameCaller> m_frameCallers;
    // Something left either list this frame: they are swept at its end.
    bool m_sweepBehaviours = false;
    std::vector<Invocation> m_invokes;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<Ref<GameObject>> m_pendingDestroys;
    std::vector<Ref<Component>> m_pendingComponentDestroys;
    std::vector<std::unique_ptr<WorldSystem>> m_systems;
    std::unordered_map<std::type_index, WorldSystem*> m_systemIndex;
    SettingsStore* m_settings = nullptr;
    IRenderer* m_renderer = nullptr;
    std::vector<Camera*> m_cameras;
    static inline std::uint64_t s_hierarchyVersion = 0;
    mutable std::uint64_t m_sceneSearches = 0;
    std::uint64_t m_activityUpdates = 0;
    World* m_previous = nullptr;
    bool m_ending = false;
    bool m_quitRequested = false;
};

// Game-code shorthands on the current world.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);

}  // namespace tt
