#pragma once

#include <optional>

#include "platform/math.hpp"
#include "platform/resources.hpp"

namespace tt {

class GameObject;
class Transform;

// The sparkle a build step leaves where its piece appears: a copy of `effect` under `parent`,
// placed at `localPosition` and sized `localScale` in the parent's own units (none: the
// template's own size); it clears itself after `kLandingSeconds`. Null when there is no template or no parent.
inline constexpr float kLandingSeconds = 1.0f;
GameObject* SpawnLanding(const Prefab& effect, Transform* parent, Vec3 localPosition, std::optional<Vec3> localScale);

}  // namespace tt
