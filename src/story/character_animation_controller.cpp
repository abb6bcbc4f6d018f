/*
 * Plays a requested animation once, without looping, on track 0 of the assigned skeleton or,
 * failing that, the one Awake finds; with neither, requests do nothing.
 */
#include "story/character_animation_controller.hpp"

#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"

namespace tt {

void CharacterAnimationController::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
}

void CharacterAnimationController::PlayRabbitAnimation(const std::string& animationName) {
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, animationName, false);
}

}  // namespace tt
