/*
 * Gives each live object a registry slot and a generation number, and recycles slots so that
 * handles to a former occupant no longer match.
 */
#include "platform/object.hpp"

#include <cassert>
#include <vector>

namespace tt {
namespace {

using Entry = detail::RegistrySlot;

// Slot 0 stays empty so that a default handle never resolves.
struct Registry {
    std::vector<Entry> entries{Entry{}};
    std::vector<std::uint32_t> freeSlots;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    if (registry.freeSlots.empty()) {
        m_slot = static_cast<std::uint32_t>(registry.entries.size());
        registry.entries.push_back({});
        // Growing the vector may move its storage, so the pointer and size that handles read
        // inline are refreshed; reusing a slot needs neither.
        detail::g_registrySlots = registry.entries.data();
        detail::g_registrySize = static_cast<std::uint32_t>(registry.entries.size());
    } else {
        m_slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    }
    Entry& entry = registry.entries[m_slot];
    entry.object = this;
    // Odd while occupied, even while free: a new slot's first object gets 1, its destruction
    // leaves 2, the next occupant gets 3.
    m_generation = ++entry.generation;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Entry& entry = registry.entries[m_slot];
    assert(entry.object == this);
    entry.object = nullptr;
    ++entry.generation;
    registry.freeSlots.push_back(m_slot);
}

}  // namespace tt
