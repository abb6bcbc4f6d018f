#include "story/minigames/build_pieces.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/time.hpp"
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
    if (points.empty()) return {};
    return points[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(points.size()) - 1))];
}

GameObject* Land(const Prefab& effect, Transform* parent, Vec3 localPosition, Vec3 scale) {
    if (!effect || !parent) return nullptr;
    GameObject* puff = Instantiate(effect, parent);
    if (!puff) return nullptr;
    puff->transform().SetLocalPosition(localPosition);
    puff->transform().SetLocalScale(scale);
    Destroy(*puff, kLandingSeconds);
    return puff;
}

void SetFill(Transform& piece, float amount) {
    Vec3 scale = piece.localScale();
    scale.x = std::clamp(amount, 0.0f, 1.0f);
    piece.SetLocalScale(scale);
}

float FillOf(const Transform& piece) { return piece.localScale().x; }

Coroutine FillPiece(Ref<Transform> piece, float fillSeconds, float runSeconds) {
    float elapsed = 0;
    if (piece) SetFill(*piece, 0);
    while (elapsed < runSeconds) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        if (piece) SetFill(*piece, elapsed / fillSeconds);
    }
}

}  // namespace tt::build_pieces
