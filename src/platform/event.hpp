#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tt {

// A multicast event: a button's onClick, a toggle's onValueChanged, and the game's own
// notifications (a life changed, the map state entered). Listeners run in the order they were
// added. A listener added or removed while the event runs takes effect from the next Invoke (a
// removed one does not run again in this one).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        m_listeners.push_back({++m_lastId, std::move(listener)});
        return m_lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = m_listeners;
        for (const Entry& entry : snapshot)
            if (Contains(entry.id)) entry.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    bool Contains(ListenerId id) const {
        for (const Entry& e : m_listeners)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> m_listeners;
    ListenerId m_lastId = 0;
};

}  // namespace tt
