/*
 * Flies a trail into a story scene as a chain of tweens: a spiral, a straight move to the end
 * point, then a growing impact. Each stage starts when the one before completes and first checks
 * that what it needs still exists, so a lost object just ends the chain.
 */
#include "story/trail_flight.hpp"

#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"

namespace tt::trail_flight {

Ref<GameObject> Launch(const Prefab& trail, const Prefab& impact, float impactScale, Transform& owner, Vec3 from,
                       const Ref<Transform>& endPoint) {
    GameObject* made = Instantiate(trail, &owner);
    if (!made) return {};
    Transform& t = made->transform();
    t.SetPosition(from);
    Ref<Transform> trailRef(t);
    Ref<Transform> ownerRef(owner);
    // The spiral turns in the screen's plane and swings in depth, so it reads as a loop in flight.
    DOSpiral(t, kSpiralSeconds, {0, 0, 1}, 1, 7, 7).OnComplete([trailRef, ownerRef, endPoint, impact, impactScale] {
        if (!trailRef || !endPoint) return;
        // Read once, when the spiral ends: a target that moved during the spiral is still met,
        // later moves are not followed, and the impact appears at this same point.
        const Vec3 to = endPoint->position();
        DOMove(*trailRef, to, kSettleSeconds).OnComplete([ownerRef, to, impact, impactScale] {
            if (!ownerRef || !impact) return;
            GameObject* hit = Instantiate(impact, ownerRef.Get());
            if (!hit) return;
            hit->transform().SetPosition(to);
            hit->transform().SetLocalScale(Vec3{0, 0, 0});
            DOScale(hit->transform(), impactScale, kImpactGrowSeconds);
            // Counted from the impact's creation: 0.1 s of growth and 0.5 s of lingering make 0.6
            // s.
            Destroy(*hit, kImpactGrowSeconds + kLingerSeconds);
        });
    });
    return Ref<GameObject>(*made);
}

}  // namespace tt::trail_flight
