/*
 * Carries a villain's shot from an animation event to its effect on the hero. FireLaser shows the
 * beam and tweens it to the target, Arrived deals the stun and the damage and puts the beam back,
 * and IdleReturn ends the stun. Start has to record the beam's resting place before the first shot
 * moves it.
 */
#include "story/shoot_laser.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/minigames/story_game.hpp"
#include "story/story_flow.hpp"

namespace tt {

void ShootLaser::Awake() {
    AnimationEventReceiver::Of(gameObject()).RegisterOperation("FireLaser", *this, &ShootLaser::FireLaser);
}

void ShootLaser::Start() {
    if (laserObject) startPosition = laserObject->transform().localPosition();
}

void ShootLaser::FireLaser() {
    if (!game || game->HoldsFire() || !laserObject || !targetPos) return;
    laserObject->SetActive(true);
    // The tween can outlive this component, so its callback holds a Ref and checks it before
    // landing the shot.
    Ref<ShootLaser> self(this);
    // Both positions are local, so the beam meets the target only if their parents share one
    // frame.
    DOLocalMove(laserObject->transform(), targetPos->localPosition(), kFlightSeconds).OnComplete([self] {
        if (self) self->Arrived();
    });
}

void ShootLaser::Arrived() {
    if (game)
        if (RabbitJumpRig* rig = game->Hero()) {
            rig->Stunned();
            StartCoroutine(IdleReturn(rig->GetLength_Stunned()));
        }
    if (!laserObject) return;
    laserObject->SetActive(false);
    if (game)
        for (const Ref<HealthBarCut>& bar : game->ShotBars())
            if (bar) bar->ApplyDamage();
    laserObject->transform().SetLocalPosition(startPosition);
}

Coroutine ShootLaser::IdleReturn(float seconds) {
    co_await WaitForSeconds(seconds);
    const GameState state = story::CurrentGameState();
    // Checked after the wait, since the level may be decided during the stun and idling would then
    // cut off the hero's win or lose pose.
    if (!game || game->HeroStaysPut() || state == GameState::Win || state == GameState::GameOver) co_return;
    if (RabbitJumpRig* rig = game->Hero()) rig->Idle();
}

}  // namespace tt
