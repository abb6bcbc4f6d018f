#pragma once

#include <cstdint>
#include <cstddef>
#include <type_traits>

namespace tt {

// Base of everything a handle can point at: game objects and components. Each live object owns a
// slot in the registry; the slot's generation changes when the object goes, so stale handles read
// as absent instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t Slot() const { return m_slot; }
    std::uint32_t Generation() const { return m_generation; }

private:
    std::uint32_t m_slot;
    std::uint32_t m_generation;
};

namespace detail {
// The registry's slots as the handles read them: every handle's presence test goes through here,
// so it reads them inline rather than through a call.
struct RegistrySlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
inline constinit const RegistrySlot* g_registrySlots = nullptr;
inline constinit std::uint32_t g_registrySize = 0;

inline Object* ResolveObject(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0 || slot >= g_registrySize) return nullptr;
    const RegistrySlot& entry = g_registrySlots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}
}  // namespace detail

// Generation-checked handle to an Object (or a subclass). `if (ref)` is the presence test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_slot = static_cast<const Object*>(object)->Slot();
            m_generation = static_cast<const Object*>(object)->Generation();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        // The slot was filled by a T (or subclass) and the generation matches, so the cast is exact.
        return static_cast<T*>(detail::ResolveObject(m_slot, m_generation));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return m_slot == other.m_slot && m_generation == other.m_generation; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Checked downcast to a subclass; empty when the object is gone or of another type.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    void Reset() { m_slot = 0; m_generation = 0; }

private:
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

}  // namespace tt
