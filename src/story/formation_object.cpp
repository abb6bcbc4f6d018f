#include "story/formation_object.hpp"

#include "flow/mini_game.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "story/trail_flight.hpp"
#include "story/weapon_carrot.hpp"

namespace tt {

Coroutine FormationObject::Fly() {
    co_await WaitForSeconds(WeaponCarrot::kFindDelay);
    std::vector<Ref<MiniGame>> games;
    for (MiniGame* game : mini_games::FindAll(mini_game_order::kBuildFlight)) games.emplace_back(*game);
    for (const Ref<MiniGame>& game : games) {
        // Each game says where its trail goes as the trail leaves: its step counter is read now,
        // before the step (which waits 1.1 s) moves it on.
        std::optional<CarrotFlight> flight = game ? game->AimBuild() : std::nullopt;
        if (!flight) continue;
        Ref<GameObject> trail;
        if (flight->trailTemplate)
            trail = trail_flight::Launch(flight->trailTemplate, {}, 1.0f, game->transform(), transform().position(),
                                         flight->endPoint);
        co_await WaitForSeconds(trail_flight::kFlightSeconds);
        if (trail) Destroy(*trail, trail_flight::kLingerSeconds);
    }
    co_await WaitForSeconds(kEndWait);
    Destroy(gameObject());
}

}  // namespace tt
