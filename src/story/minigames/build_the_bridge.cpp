#include "story/minigames/build_the_bridge.hpp"

#include "platform/animation/animation.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> BuildTheBridge::AimBuild() {
    destinationPosition = build_pieces::PointAt(destinationPoints, buildStepsStarted - 1);
    return build_pieces::Flight(particleTrail, destinationPosition);
}

Coroutine BuildTheBridge::BuildPiece() {
    // A match after the fourth plank finds the bridge built: nothing more to lay.
    if (bridgeObjCount >= kPlanks) co_return;
    // The plank is taken as the effects arrive, so that a quick second match lays the next one
    // even while this one is still filling.
    const int plank = bridgeObjCount++;
    Ref<Transform> board = StageAt(bridgeObjsUI, plank);
    if (board && parentObject && plank < parentObject->childCount()) {
        Vec3 at = board->childCount() > 0 ? board->GetChild(0)->localPosition() : Vec3{};
        at.y += kEffectRise;
        build_pieces::Land(particleObjects, parentObject->GetChild(plank), at,
                           {kEffectScale, kEffectScale, kEffectScale});
    }
    if (board) board->gameObject().SetActive(true);
    if (plank <= kLastJumpingPlank) CheerAndIdle();
    co_await FillPiece(board, kFillSeconds, kFillRunSeconds);
    if (plank == kPlanks - 1) StartCoroutine(Crossing());
}

Coroutine BuildTheBridge::Crossing() {
    if (animationComponenet) animationComponenet->Play(kCrossingClip);
    float walk = 0;
    if (RabbitJumpRig* rig = Hero()) {
        rig->Walking();
        walk = rig->GetLength_Walking() + rig->GetLength_JumpX3() - kCrossingShortfall;
    }
    if (walk > 0) co_await WaitForSeconds(walk);
    story::PlaySound(&SoundController::happyBunny);
    if (WinOnce()) story::SetGameState(GameState::Win);
}

void BuildTheBridge::WinAnimationStart() {
    if (m_popupComing) return;
    m_popupComing = true;
    StartCoroutine(WinSequence());
}

Coroutine BuildTheBridge::WinSequence() {
    co_await WaitForSeconds(kWinPopupWait);
    story::EndWithWinPopup();
}

}  // namespace tt
