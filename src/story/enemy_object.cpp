/*
 * One coroutine carries the effect from start to end: it asks the enemy game for a target, moves
 * there, sends a trail on to the end point and removes itself. The game is held by a reference
 * that is tested again after the waits.
 */
#include "story/enemy_object.hpp"

#include "flow/mini_game.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"
#include "story/trail_flight.hpp"
#include "story/weapon_carrot.hpp"

namespace tt {

Coroutine EnemyObject::Fly() {
    co_await WaitForSeconds(WeaponCarrot::kFindDelay);
    Ref<MiniGame> game(mini_games::Find(mini_game_order::kEnemy));
    std::optional<CarrotFlight> flight = game ? game->AimEnemy() : std::nullopt;
    // No enemy game, no aim from it or no place to move to all end the effect here.
    if (!flight || !flight->moveTo) {
        Destroy(gameObject());
        co_return;
    }
    DOMove(transform(), flight->moveTo->position(), WeaponCarrot::kFlySeconds);
    // The move is not awaited, so this time counts from its start and includes the flight.
    co_await WaitForSeconds(WeaponCarrot::kStaySeconds);
    if (!game) {
        Destroy(gameObject());
        co_return;
    }
    Ref<GameObject> trail = trail_flight::Launch(flight->trailTemplate, flight->impactTemplate, kImpactScale,
                                                 game->transform(), transform().position(), flight->endPoint);
    co_await WaitForSeconds(trail_flight::kFlightSeconds);
    // The trail is left to linger on its own after this object goes.
    if (trail) Destroy(*trail, trail_flight::kLingerSeconds);
    Destroy(gameObject());
    gameObject().SetActive(false);
}

}  // namespace tt
