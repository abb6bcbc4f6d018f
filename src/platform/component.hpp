#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/coroutine.hpp"
#include "platform/event.hpp"
#include "platform/object.hpp"

namespace tt {

class Collider2D;
class GameObject;
class Transform;
class World;

// Which of Start, Update and LateUpdate a component's class has of its own.
struct FrameCalls {
    bool start = false;
    bool update = false;
    bool late = false;
};

// Base of every behaviour on a game object. Lifecycle: Awake when the object first becomes active
// (at once if it already is), OnEnable / OnDisable as it becomes active and enabled or stops being
// so, Start before its first Update, Update and LateUpdate every frame, OnDestroy when it goes.
// Sequences, delayed calls and tweens it owns end with it; sequences also end when its object is
// deactivated.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Raised whenever a component may have started or stopped being active and enabled, so that a
    // system can tell cheaply whether any isActiveAndEnabled() answer changed since it last looked.
    static std::uint64_t ActivityVersion() { return s_activityVersion; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Timed sequences owned by this component.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls in game time, owned by this component. A name lets a call be cancelled or
    // queried on its own.
    void Invoke(std::function<void()> call, float delay) { Invoke({}, std::move(call), delay); }
    void Invoke(std::string name, std::function<void()> call, float delay);
    void InvokeRepeating(std::string name, std::function<void()> call, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);

    // Keeps `handler` on `event` for as long as this component is enabled: attached now if it is,
    // and on every enable, detached on every disable and when it is destroyed. So no screen needs
    // its own enable/disable glue, and no handler outlives its owner. `event` must outlive this
    // component (a class-wide event, or one of this object's own); for another object's event, name
    // that object's component as `eventOwner`, and the handler stays off once it is gone.
    template <class... Args, class Handler>
    void Listen(UiEvent<Args...>& event, Handler handler) {
        AddBinding(std::make_unique<Binding<Args...>>(event, std::function<void(Args...)>(std::move(handler)), nullptr));
    }
    template <class... Args, class Handler>
    void Listen(Component& eventOwner, UiEvent<Args...>& event, Handler handler) {
        AddBinding(
            std::make_unique<Binding<Args...>>(event, std::function<void(Args...)>(std::move(handler)), &eventOwner));
    }
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Collision areas: this object's collider started / stopped overlapping `other`.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    // A press on this object's collider (when no UI element took it) and its release.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // The user asked to close the program (the window's close button). Return true to take the
    // request over, e.g. to ask the player first; the program then goes on until someone calls
    // World::RequestQuit. When no component takes it, the program quits at once.
    virtual bool OnQuitRequestedByUser() { return false; }

private:
    friend class GameObject;
    friend class World;

    struct BindingBase {
        virtual ~BindingBase() = default;
        virtual void Attach() = 0;
        virtual void Detach() = 0;
    };
    template <class... Args>
    struct Binding final : BindingBase {
        Binding(UiEvent<Args...>& e, std::function<void(Args...)> h, Component* owner)
            : event(e), handler(std::move(h)), eventOwner(owner), hasOwner(owner != nullptr) {}
        void Attach() override {
            if (id == 0 && (!hasOwner || eventOwner)) id = event.AddListener(handler);
        }
        void Detach() override {
            if (id != 0 && (!hasOwner || eventOwner)) event.RemoveListener(id);
            id = 0;
        }
        UiEvent<Args...>& event;
        std::function<void(Args...)> handler;
        Ref<Component> eventOwner;
        bool hasOwner;
        typename UiEvent<Args...>::ListenerId id = 0;
    };
    void AddBinding(std::unique_ptr<BindingBase> binding);
    // OnEnable and OnDisable as the engine calls them, with the bindings following.
    void CallOnEnable();
    void CallOnDisable();

    static inline std::uint64_t s_activityVersion = 0;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledCalled = false;
    bool m_started = false;
    bool m_destroyed = false;
    std::vector<std::unique_ptr<BindingBase>> m_bindings;
};

}  // namespace tt
