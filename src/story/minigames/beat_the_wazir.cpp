#include "story/minigames/beat_the_wazir.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"
#include "story/story_flow.hpp"

namespace tt {

void BeatTheWazir::Start() {
    if (Transform* ground = StageAt(carpetNextLevels, 0); ground && carpet) carpet->SetLocalPosition(ground->localPosition());
}

std::optional<CarrotFlight> BeatTheWazir::AimBuild() {
    // The effects fly to the level the carpet is about to rise from; the top one once it is there.
    Transform* level = StageAt(carpetNextLevels, std::min(bunnyPosCount, kTopLevel));
    if (!level) return std::nullopt;
    destinationPosition = level;
    CarrotFlight flight;
    flight.trailTemplate = particleTrail;
    flight.endPoint = destinationPosition;
    return flight;
}

bool BeatTheWazir::ThrowsOver() const { return levelWin || story::Decided(); }

void BeatTheWazir::ThrowEnded() {
    // Any throw once the carpet is at the top, also after a surplus match has counted past it; a
    // throw that comes down while the tray is full or the game is paused wins nothing.
    if (bunnyPosCount >= kTopLevel && story::CurrentGameState() == GameState::Playing) levelWin = true;
}

Coroutine BeatTheWazir::BuildPiece() {
    if (particleObjects && destinationPosition)
        if (GameObject* landing = Instantiate(particleObjects, parentObject.Get())) {
            landing->transform().SetLocalPosition(destinationPosition->localPosition());
            Destroy(*landing, kLandingSeconds);
        }
    bunnyPosCount += 1;
    if (bunnyPosCount > kTopLevel) co_return;
    if (Transform* level = StageAt(carpetNextLevels, bunnyPosCount); level && carpet)
        DOLocalMove(*carpet, level->localPosition(), kLiftSeconds);
    if (bunnyPosCount != kTopLevel) co_return;
    co_await WaitUntil([this] { return levelWin; });
    if (wazir) wazir->SetActive(false);
    if (wazirStunned) wazirStunned->SetActive(true);
    if (WinOnce()) DeclareWin();
}

Coroutine BeatTheWazir::WinSequence() {
    if (bunny) bunny->SetActive(false);
    if (rabitAnimation) rabitAnimation->SetActive(true);
    co_await WaitForSeconds(kCheerDelay);
    RabbitJumpRig* rig = rabitAnimation ? rabitAnimation->GetComponent<RabbitJumpRig>() : nullptr;
    if (rig) rig->Jumpx3();
    story::PlaySound(&SoundController::happyBunny);
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
    story::PushWinPopup();
}

}  // namespace tt
