/*
 * Counts the cannon ball's landings and turns the third into a win. An animation event calls
 * BlastTheBombAndChange, which shows the explosion, has the game fire again and moves the obstacle
 * to its next picture, until the last landing hands over to the Win coroutine.
 */
#include "story/fire_and_blast_cannon_ball.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "story/story_flow.hpp"

namespace tt {

void FireAndBlastCannonBall::Awake() {
    // The name must match the event in the animation, since landings arrive by it.
    AnimationEventReceiver::Of(gameObject())
        .RegisterOperation("BlastTheBombAndChange", *this, &FireAndBlastCannonBall::BlastTheBombAndChange);
}

void FireAndBlastCannonBall::BlastTheBombAndChange() {
    // Landings after the win find the obstacle down already.
    if (count >= kBlastsToWin || !game) return;
    count += 1;
    if (game->explosionEffect && ballFinalPos)
        if (GameObject* blast = Instantiate(game->explosionEffect)) {
            blast->transform().SetPosition(ballFinalPos->transform().position());
            Destroy(*blast, kExplosionSeconds);
        }
    game->StartCannonShooting();
    // count has already gone up, so landing 1 shows picture 0; a shorter list keeps its last
    // picture.
    if (brokenWoodenObj && count - 1 < static_cast<int>(brokenImage.size()))
        brokenWoodenObj->sprite = brokenImage[static_cast<std::size_t>(count - 1)];
    if (count != kBlastsToWin) return;
    if (game->cannonAnim) game->cannonAnim->SetEnabled(false);
    if (ballFinalPos) ballFinalPos->SetActive(false);
    game->StartCoroutine(Win());
}

Coroutine FireAndBlastCannonBall::Win() {
    float jump = 0;
    if (RabbitJumpRig* rig = game->Hero()) {
        rig->Jumpx3();
        jump = rig->GetLength_JumpX3();
    }
    // Holds the win back until the jump ends; without a hero the wait is 0.
    co_await WaitForSeconds(jump);
    story::PlaySound(&SoundController::happyBunny);
    story::SetGameState(GameState::Win);
}

}  // namespace tt
