/*
 * Maps names to callbacks so that an animation event can run code on the components of its object.
 * Of finds or creates the receiver, owners register with it, and Call runs the matching entries in
 * the order of registration through World::Guard.
 */
#include "platform/animation/animation_event_receiver.hpp"

#include <algorithm>
#include <utility>

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace tt {

AnimationEventReceiver& AnimationEventReceiver::Of(GameObject& object) {
    if (auto* receiver = object.GetComponent<AnimationEventReceiver>()) return *receiver;
    return object.AddComponent<AnimationEventReceiver>();
}

void AnimationEventReceiver::RegisterOperation(std::string name, Component& owner, std::function<void()> operation) {
    m_operations.push_back({std::move(name), Ref<Component>(owner), std::move(operation)});
}

bool AnimationEventReceiver::HasOperation(const std::string& name) const {
    return std::any_of(m_operations.begin(), m_operations.end(),
                       [&](const Registration& r) { return r.name == name && r.owner; });
}

bool AnimationEventReceiver::Call(const std::string& name) {
    std::erase_if(m_operations, [](const Registration& r) { return !r.owner; });
    // An operation may register more (or destroy owners), so run a copy of the matching entries.
    std::vector<Registration> matching;
    for (const Registration& r : m_operations)
        if (r.name == name) matching.push_back(r);
    bool called = false;
    for (const Registration& r : matching) {
        // Looked up per entry, since an operation run earlier in this loop may have destroyed this
        // owner.
        Component* owner = r.owner.Get();
        if (!owner) continue;
        // Set before the guarded run, so an operation that throws still counts as called.
        called = true;
        World::Guard("animation event", *owner, r.operation);
    }
    return called;
}

}  // namespace tt
