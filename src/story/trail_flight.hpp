#pragma once

#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace tt {

class GameObject;
class Transform;

// The trail every carrot, build effect and enemy effect leaves on its way into a story scene: a
// copy of `trail` under the receiving game's object at `from`, spiralling for 0.8 s, then settling
// on `endPoint` in 0.3 s, where a copy of `impact` (if any) grows to `impactScale` in 0.1 s and
// fades out half a second later. The caller ends the trail itself, half a second after its 1 s wait.
namespace trail_flight {
inline constexpr float kSpiralSeconds = 0.8f;
inline constexpr float kSettleSeconds = 0.3f;
inline constexpr float kImpactGrowSeconds = 0.1f;
// The flying object waits this long from the spiral's start, then ends trail and impact.
inline constexpr float kFlightSeconds = 1.0f;
inline constexpr float kLingerSeconds = 0.5f;

Ref<GameObject> Launch(const Prefab& trail, const Prefab& impact, float impactScale, Transform& owner, Vec3 from,
                       const Ref<Transform>& endPoint);
}  // namespace trail_flight

}  // namespace tt
