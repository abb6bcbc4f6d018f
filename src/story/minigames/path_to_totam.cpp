#include "story/minigames/path_to_totam.hpp"

#include <algorithm>
#include <string>

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

Transform* PathToTotam::Anchor(int stone) const {
    if (!parentObject || parentObject->childCount() == 0) return nullptr;
    return parentObject->GetChild(std::clamp(stone, 0, parentObject->childCount() - 1));
}

// The effects of a match fly to the stone that match lays (to the last one past the fifth).
std::optional<CarrotFlight> PathToTotam::AimBuild() {
    return build_pieces::Flight(particleTrail, Anchor(buildStepsStarted - 1));
}

Coroutine PathToTotam::BuildPiece() {
    // Past the fifth stone a match sparkles on the last one and lays nothing.
    build_pieces::Land(particleObjects, Anchor(stoneObjCount), kLandingAt, kLandingScale);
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
