/*
 * Lays a rope path piece by piece, then walks the hero along it and jumps him to the far side.
 * MakePath adds the pieces and, at the last, awaits StartWalk; the StartFinalJump event,
 * registered in Start, begins the jump, whose end sets the win state. Overlapping MakePath
 * coroutines share pathObjCount.
 */
#include "story/minigames/cross_the_path.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

void CrossThePath::Start() {
    if (charcterRef)
        AnimationEventReceiver::Of(charcterRef->gameObject())
            .RegisterOperation("StartFinalJump", *this, &CrossThePath::StartFinalJump);
}

std::optional<CarrotFlight> CrossThePath::AimBuild() { return build_pieces::Flight(particleTrail, destinationPosition); }

Coroutine CrossThePath::MakePath(bool secondOfTheFirst) {
    // The second piece goes up a frame after the first, with no flight to wait for, since one
    // match brings both.
    if (secondOfTheFirst)
        co_await NextFrame();
    else
        co_await WaitForSeconds(kBuildFlightSeconds);
    // Checked after the wait, because another match's coroutine may have added pieces meanwhile.
    const int pieces = static_cast<int>(pathObjs.size());
    if (pathObjCount >= pieces) co_return;
    // Counts 0 and 1 are the two pieces of the first match, which appear without puff or sound;
    // from the third piece on both play.
    if (pathObjCount > 1) {
        if (destinationPosition) {
            Vec3 at = destinationPosition->localPosition();
            at.y += kEffectRise;
            build_pieces::Land(particleObjects, parentObject.Get(), at, kEffectScale);
        }
        story::PlaySound(buildSound);
    }
    if (GameObject* piece = StageAt(pathObjs, pathObjCount)) piece->SetActive(true);
    pathObjCount += 1;
    if (RabbitJumpRig* rig = Hero()) rig->Jumpx2();
    if (pathObjCount == 1) {
        if (defaultParticlesForRope) defaultParticlesForRope->SetActive(true);
        StartCoroutine(MakePath(true));
    }
    if (pathObjCount == pieces) co_await StartWalk();
    co_await WaitForSeconds(kBuildRestSeconds);
}

Coroutine CrossThePath::StartWalk() {
    RabbitJumpRig* rig = Hero();
    // Lets the double jump begun in MakePath play out before the walk takes over.
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX2() : 0.0f);
    if (charcterRef) charcterRef->Play(kWalkState);
    if (RabbitJumpRig* walker = Hero()) walker->Walking();
}

void CrossThePath::StartFinalJump() {
    if (m_jumping || !charcterRef || !finalPos) return;
    m_jumping = true;
    RabbitJumpRig* rig = Hero();
    // A 1.2-second jump in place gives a 0.7-second move; with no rig the result is -0.5, which
    // the call below raises to 0.
    const float seconds = (rig ? rig->GetLength_StartJump_SamePos() : 0.0f) - kFinalJumpShortfall;
    Ref<CrossThePath> self(this);
    DOLocalMove(charcterRef->transform(), finalPos->localPosition(), seconds > 0 ? seconds : 0.0f)
        .OnStart([self] {
            if (self)
                if (RabbitJumpRig* jumper = self->Hero()) jumper->StartJump_SamePos();
        })
        .OnComplete([self] {
            if (!self) return;
            story::PlaySound(&SoundController::happyBunny);
            if (RabbitJumpRig* jumper = self->Hero()) jumper->Jumpx3();
            if (self->WinOnce()) story::SetGameState(GameState::Win);
        });
}

void CrossThePath::WinAnimationStart() {
    if (m_popupComing) return;
    m_popupComing = true;
    StartCoroutine(WinSequence());
}

Coroutine CrossThePath::WinSequence() {
    RabbitJumpRig* rig = Hero();
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
    story::EndWithWinPopup();
}

}  // namespace tt
