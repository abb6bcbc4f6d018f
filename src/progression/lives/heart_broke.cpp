/*
 * Registers a handler for the animation event "Quit", which runs the quit action if one is set,
 * then stops the animator and puts the whole heart back.
 */
#include "progression/lives/heart_broke.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/image.hpp"

namespace tt {

void heartBroke::Awake() { AnimationEventReceiver::Of(gameObject()).RegisterOperation("Quit", *this, &heartBroke::Quit); }

void heartBroke::Quit() {
    if (quitAction) quitAction();
    // Off before the sprite changes, so the animation no longer drives the image.
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* image = GetComponent<Image>()) image->sprite = heartStart;
}

}  // namespace tt
