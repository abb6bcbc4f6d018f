/*
 * Puts a copy of an effect under a parent and schedules its removal at once, so callers need not
 * clean up and must not keep the pointer beyond kLandingSeconds.
 */
#include "story/minigames/landing_effect.hpp"

#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {

GameObject* SpawnLanding(const Prefab& effect, Transform* parent, Vec3 localPosition, std::optional<Vec3> localScale) {
    if (!effect || !parent) return nullptr;
    GameObject* copy = Instantiate(effect, parent);
    if (!copy) return nullptr;
    copy->transform().SetLocalPosition(localPosition);
    if (localScale) copy->transform().SetLocalScale(*localScale);
    Destroy(*copy, kLandingSeconds);
    return copy;
}

}  // namespace tt
