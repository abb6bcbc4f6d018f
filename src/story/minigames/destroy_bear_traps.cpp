/*
 * Hides one trap per carrot, steps the hero on with a numbered trigger and declares the win at
 * four. NextStage moves trapsCount, which AimCarrot uses to pick the landing point and
 * CarrotCounted to name the trigger.
 */
#include "story/minigames/destroy_bear_traps.hpp"

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "story/story_flow.hpp"

namespace tt {

void DestroyBearTraps::Start() {
    for (const Ref<GameObject>& trap : trapsObject)
        if (trap) trap->SetActive(true);
}

std::optional<CarrotFlight> DestroyBearTraps::AimCarrot() {
    CarrotFlight flight;
    if (GameObject* trap = StageAt(trapsObject, 0)) flight.moveTo = &trap->transform();
    // When there is no position for this count, the carrot keeps the previous target.
    if (Transform* at = StageAt(trapPositions, trapsCount)) targetPosition = at;
    flight.endPoint = targetPosition;
    return flight;
}

void DestroyBearTraps::NextStage() {
    // Stops the count at kTraps, so further carrots still meet the win test below and WinOnce
    // decides.
    if (trapsCount >= kTraps) return;
    if (GameObject* trap = StageAt(trapsObject, trapsCount)) trap->SetActive(false);
    trapsCount += 1;
}

void DestroyBearTraps::CarrotCounted() {
    if (characterReference)
        if (auto* animator = characterReference->GetComponent<Animator>()) animator->SetTrigger("Step" + std::to_string(trapsCount));
    if (trapsCount == kTraps && WinOnce()) DeclareWin();
}

Coroutine DestroyBearTraps::WinSequence() {
    co_await WaitForSeconds(kWinWait);
    story::PlaySound(&SoundController::happyBunny);
    co_await JumpForJoy(Hero());
    story::EndWithWinPopup();
}

}  // namespace tt
