#pragma once

#include <optional>
#include <vector>

#include "flow/mini_game.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace tt {

class GameObject;
class Transform;

// What the build games share beyond the staged base: where a build effect's trail goes, the puff
// a piece lands with, and the pieces that fill in from their left edge.
namespace build_pieces {

// A landing puff shows this long, then goes.
inline constexpr float kLandingSeconds = 1.0f;

// The trail of one build effect: `trail` flying to `endPoint`, with no move and no impact.
CarrotFlight Flight(const Prefab& trail, const Ref<Transform>& endPoint);
// The entry `index` of the build games' end points, the last one for any index past the end (the
// effects of a surplus match fly to the finished piece); null for an empty list.
Ref<Transform> PointAt(const std::vector<Ref<Transform>>& points, int index);

// A copy of `effect` as a child of `parent`, at `localPosition` with `scale`; it goes after
// kLandingSeconds.
GameObject* Land(const Prefab& effect, Transform* parent, Vec3 localPosition, Vec3 scale);
// The same at the template's own size.
GameObject* Land(const Prefab& effect, Transform* parent, Vec3 localPosition);

// A piece that fills from its left edge: its x scale is the fill amount, 0 to 1.
void SetFill(Transform& piece, float amount);
float FillOf(const Transform& piece);

}  // namespace build_pieces

}  // namespace tt
