/*
 * Gives the build games their shared trail, landing puff and fill by scale.
 */
#include "story/minigames/build_pieces.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt::build_pieces {

CarrotFlight Flight(const Prefab& trail, const Ref<Transform>& endPoint) {
    CarrotFlight flight;
    flight.trailTemplate = trail;
    flight.impact = false;
    flight.endPoint = endPoint;
    return flight;
}

Ref<Transform> PointAt(const std::vector<Ref<Transform>>& points, int index) {
    // An empty list has to leave first: its upper bound would be -1, below the lower bound, which
    // std::clamp does not allow. With four points, index -1 gives the first and 6 the last.
    if (points.empty()) return {};
    return points[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(points.size()) - 1))];
}

GameObject* Land(const Prefab& effect, Transform* parent, Vec3 localPosition) {
    if (!effect || !parent) return nullptr;
    GameObject* puff = Instantiate(effect, parent);
    if (!puff) return nullptr;
    puff->transform().SetLocalPosition(localPosition);
    // The puff is already due to go when it is returned, so a caller must not hold the bare
    // pointer beyond kLandingSeconds.
    Destroy(*puff, kLandingSeconds);
    return puff;
}

GameObject* Land(const Prefab& effect, Transform* parent, Vec3 localPosition, Vec3 scale) {
    GameObject* puff = Land(effect, parent, localPosition);
    if (puff) puff->transform().SetLocalScale(scale);
    return puff;
}

void SetFill(Transform& piece, float amount) {
    Vec3 scale = piece.localScale();
    // Only x changes, so the piece keeps its height.
    scale.x = std::clamp(amount, 0.0f, 1.0f);
    piece.SetLocalScale(scale);
}

float FillOf(const Transform& piece) { return piece.localScale().x; }

}  // namespace tt::build_pieces
