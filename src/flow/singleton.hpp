#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/object.hpp"
#include "platform/world.hpp"

namespace tt {

namespace singleton_detail {

// The unqualified class name ("CanvasManager"), for the objects a singleton names after its type.
template <class T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace singleton_detail

// A plain object made the first time the type is used and kept for the whole run.
template <class T>
class Singleton {
public:
    static T& instance() {
        static T theInstance;
        return theInstance;
    }
    static T& I() { return instance(); }

protected:
    Singleton() = default;
};

// A component found or made on first access: an existing T in the scene if there is one, else a new
// object "[@TypeName]" carrying a new T. The handle reads as empty once that object is destroyed, so
// the next access finds or makes another. A T that needs a RectTransform on its object declares
// `static constexpr bool kSingletonOnUiObject = true;`.
template <class T>
class SingletonMono : public Component {
public:
    static constexpr bool kSingletonOnUiObject = false;

    static T& instance() {
        if (!s_instance) {
            s_instance = World::Current().FindObjectOfType<T>();
            if (!s_instance) {
                GameObject& object =
                    GameObject::Create("[@" + singleton_detail::TypeName<T>() + "]", nullptr, T::kSingletonOnUiObject);
                s_instance = &object.AddComponent<T>();
            }
        }
        return *s_instance;
    }
    static T& I() { return instance(); }
    static bool IsInstanceValid() { return static_cast<bool>(s_instance); }

private:
    static inline Ref<T> s_instance;
};

// A component that registers itself when it is created, replacing any earlier instance. Derived
// types that do more on creation override Awake and call this one first.
template <class T>
class ManualSingleton : public Component {
public:
    static T* Instance() { return s_instance.Get(); }
    static T* I() { return Instance(); }

    void Awake() override { s_instance = static_cast<T*>(this); }

private:
    static inline Ref<T> s_instance;
};

// A component that registers itself on creation only when no instance is set. The registration
// reads as empty once that instance is destroyed, so the next one created takes its place.
template <class T>
class ManualSingletonMono : public Component {
public:
    static T* instance() { return s_instance.Get(); }
    static void SetInstance(T* value) { s_instance = value; }
    static T* I() { return instance(); }

    void Awake() override {
        if (!s_instance) s_instance = static_cast<T*>(this);
    }

private:
    static inline Ref<T> s_instance;
};

}  // namespace tt
