#pragma once

#include "platform/math.hpp"

namespace tt {

class StoryGame;
class Transform;

// A stone statue's laser, beside the scene that holds it: its eyes glow, then a bolt flies from
// `eyes` to the hero standing at `heroAt` (ShootLaser), once every `kGlareSeconds`, `fireAt`
// seconds into each glare. Statues that share a scene fire in turn by their own `fireAt`.
namespace story_laser {

inline constexpr float kGlareSeconds = 5;
inline constexpr float kFireAt = 4;

void AddStatueLaser(Transform& piece, StoryGame& game, Vec3 eyes, Vec3 heroAt, float fireAt = kFireAt,
                    float glareSeconds = kGlareSeconds);

}  // namespace story_laser

}  // namespace tt
