/*
 * Lays a path piece by piece, then walks the hero along it to fire the cannon. AimBuild sends a
 * match's effects to its piece and BuildPiece lays it; the fourth piece starts the walk, whose
 * closing animation event calls WalkEnded and so the first shot. Start must have registered that
 * event, or the walk would end without a shot.
 */
#include "story/minigames/build_the_path_and_destroy.hpp"

#include <cmath>

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

void BuildThePathAndDestroy::Start() {
    if (bunny)
        AnimationEventReceiver::Of(bunny->gameObject())
            .RegisterOperation("StartCannonShooting", *this, &BuildThePathAndDestroy::WalkEnded);
}

std::optional<CarrotFlight> BuildThePathAndDestroy::AimBuild() {
    // buildStepsStarted counts from 1 and the list from 0: the first match aims at point 0, and a
    // fifth is held at the last point.
    destinationPosition = build_pieces::PointAt(destinationPoints, buildStepsStarted - 1);
    return build_pieces::Flight(particleTrail, destinationPosition);
}

Coroutine BuildThePathAndDestroy::BuildPiece() {
    // The path is whole after four: a later match lays nothing.
    if (bulletObjCount >= kPieces) co_return;
    // Taken as the effects arrive, so that a quick second match lays the next piece.
    const int piece = bulletObjCount++;
    Ref<Transform> stone = StageAt(pathObjs, piece);
    // Piece and anchor share an index; without an anchor the puff is left out but the piece is
    // still laid.
    if (stone && parentObject && piece < parentObject->childCount()) {
        Vec3 at = stone->childCount() > 0 ? stone->GetChild(0)->localPosition() : Vec3{};
        at.y += kEffectRise;
        build_pieces::Land(particleObjects, parentObject->GetChild(piece), at, {kEffectScale, kEffectScale, kEffectScale});
    }
    if (stone) stone->gameObject().SetActive(true);
    if (piece + 1 <= kLastJumpingPiece) CheerAndIdle();
    co_await FillPiece(stone, kFillSeconds, kFillRunSeconds);
    // The local piece number, not the shared count, is tested after the wait: when two matches
    // overlap, only the fourth piece's own coroutine starts the walk, and only once its fill is
    // over.
    if (piece + 1 == kPieces) {
        if (bunny) bunny->Play(kWalkState);
        if (RabbitJumpRig* rig = Hero()) rig->Walking();
    }
}

void BuildThePathAndDestroy::WalkEnded() {
    if (RabbitJumpRig* rig = Hero()) rig->Idle_Loop();
    StartCannonShooting();
}

void BuildThePathAndDestroy::StartCannonShooting() {
    if (bunny) {
        Transform& t = bunny->transform();
        Vec3 scale = t.localScale();
        // Taking the absolute value first keeps the hero facing the same way on repeated calls: 1
        // becomes -1, and -1 stays -1.
        scale.x = -std::fabs(scale.x);
        t.SetLocalScale(scale);
    }
    if (cannonAnim) cannonAnim->SetTrigger(kFireTrigger);
}

void BuildThePathAndDestroy::WinAnimationStart() {
    // The flag is never cleared, so repeated calls still bring a single popup.
    if (m_popupComing) return;
    m_popupComing = true;
    StartCoroutine(WinSequence());
}

Coroutine BuildThePathAndDestroy::WinSequence() {
    co_await WaitForSeconds(kWinPopupWait);
    story::EndWithWinPopup();
}

}  // namespace tt
