/*
 * Gives each carrot a wall piece of its own to fly at and takes that piece down when the carrot
 * lands. AimCarrot picks at launch and CarrotHit finds the piece again by its transform; both pass
 * on to behindTheWall when the wall has nothing for them.
 */
#include "story/minigames/destroy_wall_with_carrot.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/transform.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> DestroyWallwithCarrot::AimCarrot() {
    std::vector<Ref<GameObject>> free;
    for (const Ref<GameObject>& piece : wall)
        if (piece && std::find(usedwall.begin(), usedwall.end(), piece) == usedwall.end()) free.push_back(piece);
    // Drawing among the pieces still standing: the same odds as drawing again, without the risk
    // of drawing for ever once every piece is down.
    if (free.empty()) {
        return behindTheWall ? behindTheWall->AimCarrot() : std::nullopt;
    }
    const Ref<GameObject> piece = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    // Taken at launch, not at the hit, so two carrots in the air never share a piece. usedwall can
    // therefore hold pieces that are still standing.
    usedwall.push_back(piece);
    CarrotFlight flight;
    flight.moveTo = &piece->transform();
    flight.trail = false;
    return flight;
}

void DestroyWallwithCarrot::CarrotHit(const CarrotFlight& flight) {
    for (const Ref<GameObject>& piece : wall)
        if (piece && flight.moveTo && &piece->transform() == flight.moveTo.Get()) {
            piece->SetActive(false);
            return;
        }
    // A target that is no piece of the wall was aimed by the game behind, so that game gets the
    // hit.
    if (behindTheWall) behindTheWall->CarrotHit(flight);
}

void DestroyWallwithCarrot::AnimationStart() { StartCoroutine(WinSequence()); }

Coroutine DestroyWallwithCarrot::WinSequence() {
    co_await WaitForSeconds(kWinWait);
    story::PushWinPopup();
}

}  // namespace tt
