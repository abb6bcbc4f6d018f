#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/world.hpp"

namespace tt {

// A multicast callback of an animation component. A listener bound to an owner component is
// dropped once that owner is destroyed, so a handler that uses its owner never outlives it.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Listener listener, Component* owner = nullptr) {
        m_entries.push_back({m_nextId, std::move(listener), Ref<Component>(owner), owner != nullptr});
        return m_nextId++;
    }
    void Remove(int id) {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }
    bool Empty() const { return m_entries.empty(); }

    // Calls every live listener; `context` names the component for the log if a listener throws.
    // Listeners may add or remove listeners while this runs: those added wait for the next call.
    void Raise(const Component& context, Args... args) {
        std::erase_if(m_entries, [](const Entry& e) { return e.bound && !e.owner; });
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot) {
            if (entry.bound && !entry.owner) continue;
            const bool stillListed = std::any_of(m_entries.begin(), m_entries.end(),
                                                 [&](const Entry& e) { return e.id == entry.id; });
            if (!stillListed) continue;
            World::Guard("animation listener", entry.bound ? *entry.owner : context,
                         [&] { entry.listener(args...); });
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
        Ref<Component> owner;
        bool bound;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

}  // namespace tt
