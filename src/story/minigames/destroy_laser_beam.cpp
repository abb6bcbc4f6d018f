#include "story/minigames/destroy_laser_beam.hpp"

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

void DestroyLaserBeam::Awake() {
    instance = this;
    healthBar = hero_bars::Find();
    hero_bars::Show(healthBar, true);
}

void DestroyLaserBeam::SpecialLevelStart() {
    m_started = true;
    isLevelComplete = false;
}

bool DestroyLaserBeam::HoldsFire() const {
    return !m_started || isLevelComplete || isThisLevelComplete || levelFailed || story::Decided();
}

std::optional<CarrotFlight> DestroyLaserBeam::AimBuild() {
    return build_pieces::Flight(particleTrail, destinationPosition);
}

Coroutine DestroyLaserBeam::BuildPiece() {
    build_pieces::Land(particleObjects, parentObject.Get(), kLandingAt, kLandingScale);
    // A match made after the beam is covered sparkles on the last piece and covers nothing more.
    if (formationCount >= kPieces) co_return;
    if (GameObject* piece = StageAt(formationObjects, formationCount)) piece->SetActive(true);
    formationCount += 1;
    if (formationCount <= 2) CheerAndIdle();
    if (formationCount != kPieces) co_return;
    if (beamObject) beamObject->SetActive(false);
    for (const Ref<SpriteRenderer>& statue : statueObjects)
        if (statue) statue->SetEnabled(false);
    co_await WaitForSeconds(kStopWait);
    isThisLevelComplete = true;
    StartCoroutine(Completion());
}

Coroutine DestroyLaserBeam::Completion() {
    // A shot that emptied the bar while the beam was being covered has lost the level already.
    if (levelFailed || story::Decided() || !WinOnce()) co_return;
    story::PlaySound(&SoundController::happyBunny);
    RabbitJumpRig* rig = Hero();
    if (rig) rig->Jumpx3();
    co_await WaitForSeconds((rig ? rig->GetLength_JumpX3() : 0.0f) + kWinWait);
    story::SetGameState(GameState::Win);
    story::PushWinPopup();
}

void DestroyLaserBeam::LoseAnimation() {
    // A bolt or rock still in the air when the level was won cannot lose it.
    if (levelFailed || Won()) return;
    levelFailed = true;
    story::SetGameState(GameState::GameOver);
    if (RabbitJumpRig* rig = Hero()) rig->Stunned_Looping();
}

}  // namespace tt
