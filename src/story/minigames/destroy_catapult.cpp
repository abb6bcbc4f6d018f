/*
 * Plays a duel in which carrots break the catapult in stages while its fireballs hurt the hero.
 * DestroyCatapult holds the stage and shield counts and the pass and fail flags; CatapultFire
 * answers the animation events Fire and BallDamage and reaches the flags, the ball's start
 * position and the health bar through the static instance. Once isLevelComplete or levelFailed is
 * set, no new ball is thrown. Both endings run as coroutines that set the game state.
 */
#include "story/minigames/destroy_catapult.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/story_flow.hpp"

namespace tt {

void DestroyCatapult::Awake() {
    instance = this;
    healthbar = hero_bars::Find();
    hero_bars::Show(healthbar, true);
}

void DestroyCatapult::Start() {
    if (fireballObj) fireballStartPos = fireballObj->transform().localPosition();
}

void DestroyCatapult::NextStage() {
    catapultCount += 1;
    ShowOnlyStage(catapultObjects, catapultCount);
    story::PlaySound(&SoundController::attackTileEffect);
    // The breaking stage gets no cheer here, since WinSequence starts its own jump.
    if (catapultCount < kStagesToWin) CheerAndIdle();
}

void DestroyCatapult::CarrotCounted() {
    // A carrot of a match made while the win plays finds the catapult broken already.
    if (catapultCount != kStagesToWin || levelPassed) return;
    ShowOnlyStage(catapultObjects, kStagesToWin);
    isLevelComplete = true;
    WinAnimationStart();
}

void DestroyCatapult::WinAnimationStart() { StartCoroutine(WinSequence()); }

Coroutine DestroyCatapult::WinSequence() {
    // Set before the first wait so that a late carrot is turned away in CarrotCounted.
    levelPassed = true;
    levelFailed = false;
    RabbitJumpRig* rig = Hero();
    if (rig) rig->Jumpx3();
    story::SetGameState(GameState::Win);
    story::PlaySound(&SoundController::happyBunny);
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
    story::EndWithWinPopup();
}

void DestroyCatapult::AttackOnShield() {
    // Hits raise the count from 0 to 3 at most; a fourth does nothing.
    if (shieldCount > 2) return;
    shieldCount += 1;
    if (shieldObjects && shieldCount < static_cast<int>(shield_sprites.size()))
        shieldObjects->sprite = shield_sprites[static_cast<std::size_t>(shieldCount)];
    RabbitJumpRig* rig = Hero();
    if (!rig) return;
    rig->Stunned();
    // Hits one and two schedule the return to idle once the stun has played; the third schedules
    // none.
    if (shieldCount <= 2) m_idleReturn = StartCoroutine(IdleReturn(rig->GetLength_Stunned()));
}

void DestroyCatapult::LoseAnimation() {
    if (!levelFailed) StartCoroutine(LoseSequence());
}

Coroutine DestroyCatapult::LoseSequence() {
    // A pending return to idle would cut into the looping stun.
    StopCoroutine(m_idleReturn);
    RabbitJumpRig* rig = Hero();
    if (rig) rig->Stunned_Looping();
    for (const Ref<GameObject>& stage : catapultObjects)
        if (stage)
            if (auto* animator = stage->GetComponent<Animator>()) animator->SetEnabled(false);
    levelPassed = false;
    levelFailed = true;
    co_await WaitForSeconds(rig ? rig->GetLength_Stunned() : 0.0f);
    story::SetGameState(GameState::GameOver);
}

void CatapultFire::Awake() {
    if (!fireball) fireball = &gameObject();
    auto& receiver = AnimationEventReceiver::Of(gameObject());
    receiver.RegisterOperation("Fire", *this, &CatapultFire::Fire);
    receiver.RegisterOperation("BallDamage", *this, &CatapultFire::BallDamage);
}

void CatapultFire::Fire() {
    const DestroyCatapult* game = DestroyCatapult::instance.Get();
    if (!game || game->isLevelComplete || game->levelFailed || !fireball) return;
    fireball->SetActive(true);
    // The start is a local position, while the landing below is a world one, hence the two kinds
    // of move.
    fireball->transform().SetLocalPosition(game->fireballStartPos);
    if (landing) DOMove(fireball->transform(), landing->position(), kFlightSeconds).SetEase(Ease::InQuad);
}

void CatapultFire::BallDamage() {
    DestroyCatapult* game = DestroyCatapult::instance.Get();
    // A landing with no ball in the air hurts nobody: the throw was held back.
    if (!game || !fireball || !fireball->activeSelf()) return;
    fireball->transform().SetLocalPosition(game->fireballStartPos);
    // Hiding the ball before the damage makes a repeated event for the same throw fail the active
    // test above.
    fireball->SetActive(false);
    hero_bars::HitEvery(game->healthbar, &HealthBarCut::ApplyDamage_CatapultLevel);
}

}  // namespace tt
