/*
 * Runs a fired carrot from creation to destruction in one coroutine. The mini-game supplies the
 * flight plan, which decides whether the carrot moves, whether it leaves a trail and when it is
 * destroyed. The game is tested again after the waits, since it may be gone by then.
 */
#include "story/weapon_carrot.hpp"

#include "flow/mini_game.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"
#include "story/trail_flight.hpp"

namespace tt {

Coroutine WeaponCarrot::Fly() {
    co_await WaitForSeconds(kFindDelay);
    Ref<MiniGame> game(mini_games::Find(mini_game_order::kCarrot));
    std::optional<CarrotFlight> flight = game ? game->AimCarrot() : std::nullopt;
    if (!flight) {
        Destroy(gameObject());
        co_return;
    }
    if (flight->moveTo) {
        DOMove(transform(), flight->moveTo->position(), kFlySeconds);
        // Counted from the start of the move, so after 0.35 s of flight the carrot rests 0.05 s at
        // its target.
        co_await WaitForSeconds(kStaySeconds);
    }
    if (!game) {
        Destroy(gameObject());
        co_return;
    }
    if (!flight->trail) {
        game->CarrotHit(*flight);
        Destroy(gameObject());
        gameObject().SetActive(false);
        co_return;
    }
    const Prefab trail = flight->trailTemplate ? flight->trailTemplate : particleTrail;
    // The plan's own template wins over the carrot's; with no impact wanted, the empty prefab
    // makes the trail end without one.
    const Prefab impact = flight->impact ? (flight->impactTemplate ? flight->impactTemplate : explosionEffect) : Prefab{};
    Ref<GameObject> trailObject =
        trail_flight::Launch(trail, impact, 1.0f, game->transform(), transform().position(), flight->endPoint);
    co_await WaitForSeconds(trail_flight::kFlightSeconds);
    // The trail needs 0.8 + 0.3 = 1.1 s to settle but this wait is 1 s. The extra 0.5 s keeps it
    // alive long enough to finish its move and set off the impact.
    if (trailObject) Destroy(*trailObject, trail_flight::kLingerSeconds);
    if (game) game->CarrotHit(*flight);
    if (flight->destroyAtHit) {
        Destroy(gameObject());
        co_return;
    }
    co_await WaitForSeconds(kAfterHitSeconds);
    Destroy(gameObject());
}

}  // namespace tt
