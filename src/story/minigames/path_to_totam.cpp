#include "story/minigames/path_to_totam.hpp"

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "story/minigames/landing_effect.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> PathToTotam::AimBuild() {
    CarrotFlight flight;
    flight.trailTemplate = particleTrail;
    flight.endPoint = destinationPosition;
    flight.impact = false;
    return flight;
}

Coroutine PathToTotam::BuildPiece() {
    Transform* anchors = parentObject.Get();
    // Past the fifth stone a match sparkles on the last one and lays nothing.
    const int at = stoneObjCount < kStones ? stoneObjCount : kStones - 1;
    Transform* anchor = anchors && at < anchors->childCount() ? anchors->GetChild(at) : nullptr;
    SpawnLanding(particleObjects, anchor, kLandingAt, kLandingScale);
    if (stoneObjCount >= kStones) co_return;
    if (GameObject* stone = StageAt(stoneObjs, stoneObjCount)) stone->SetActive(true);
    stoneObjCount += 1;
    co_await WaitForSeconds(kHopWait);
    // A quicker match may have laid the next stone meanwhile: the hop goes to the newest.
    if (characterAnimator) characterAnimator->SetTrigger(kJumpTrigger + std::to_string(stoneObjCount));
    if (stoneObjCount == kStones && WinOnce()) story::SetGameState(GameState::Win);
}

Coroutine PathToTotam::WinSequence() {
    story::PlaySound(&SoundController::happyBunny);
    co_await WaitForSeconds(kWinWait);
    story::EndWithWinPopup();
}

}  // namespace tt
