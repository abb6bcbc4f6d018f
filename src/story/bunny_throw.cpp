/*
 * A trigger starts the throw's animation, and an event in that animation calls back to end it. The
 * game is told first, then the object is destroyed.
 */
#include "story/bunny_throw.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

void BunnyThrow::Awake() {
    // The event finds its handler by this text, so it must match the name used in the animation.
    AnimationEventReceiver::Of(gameObject()).RegisterOperation("setDestroy", *this, &BunnyThrow::setDestroy);
}

void BunnyThrow::StartThrow() {
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(kThrowTrigger);
}

void BunnyThrow::setDestroy() {
    if (game) game->ThrowEnded();
    Destroy(gameObject());
}

}  // namespace tt
