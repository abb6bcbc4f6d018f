/*
 * Tests the pointer's last handled position against the UI; until a pointer event has been handled
 * the answer is false.
 */
#include "platform/input/event_system.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"

namespace tt {

bool EventSystem::IsPointerOverGameObject() {
    World& world = World::Current();
    const Input& input = world.GetSystem<Input>();
    return input.hasPointer() && world.GetSystem<UiSystem>().Raycast(input.pointerWindowPixel()).graphic != nullptr;
}

}  // namespace tt
