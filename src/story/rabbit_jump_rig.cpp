/*
 * Turns the named moves of a story hero into clips on track 0 of a single skeleton view, so a new
 * move replaces the one still playing. Awake finds that view before anything else uses it; while
 * there is none, moves do nothing and lengths read 0. The skin follows the character chosen in
 * GameData, applied at Awake and again at each change.
 */
#include "story/rabbit_jump_rig.hpp"

#include "flow/game_data.hpp"
#include "flow/sound_controller.hpp"
#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace tt {

void RabbitJumpRig::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
    AnimationEventReceiver::Of(gameObject()).RegisterOperation("playWinSound", *this, &RabbitJumpRig::playWinSound);
    // Every hero in the scene changes with the player's choice, at once.
    Listen(GameData::OnCharacterChanged, [this] { UpdateCharacterSkin(); });
    // Applied once here too, so the hero need not wait for a change event to get its skin.
    UpdateCharacterSkin();
}

void RabbitJumpRig::Start() {
    if (isIdleAnimationStart) Idle_Loop();
}

// clearStartLoop resets the view's own loop flag, which is separate from the loop argument:
// Stunned_Looping clears the flag and still loops its clip.
void RabbitJumpRig::Play(const char* clip, bool loop, bool clearStartLoop) {
    if (!skeletonAnimation) return;
    if (clearStartLoop) skeletonAnimation->loop = false;
    skeletonAnimation->SetAnimation(0, clip, loop);
}

// Without a view the length is 0, so a caller that waits for the clip goes on almost at once.
float RabbitJumpRig::Length(const char* clip) const {
    return skeletonAnimation ? skeletonAnimation->ClipDuration(clip) : 0.0f;
}

void RabbitJumpRig::Idle_Loop() { Play(kIdle, true, false); }
void RabbitJumpRig::Idle() { Play(kIdle, false, false); }
void RabbitJumpRig::StartJump() { Play(kJump, false, true); }
void RabbitJumpRig::Jumpx2() { Play(kJumpX2, false, true); }
void RabbitJumpRig::Jumpx3() { Play(kJumpX3, false, true); }
void RabbitJumpRig::Sitting() { Play(kSitting, false, true); }
void RabbitJumpRig::Stunned() { Play(kStunned, false, true); }
void RabbitJumpRig::Stunned_Looping() { Play(kStunned, true, true); }
void RabbitJumpRig::Walking() { Play(kWalking, true, false); }
void RabbitJumpRig::StartJump_SamePos() { Play(kJumpSamePlace, false, false); }
void RabbitJumpRig::WaitingWithCarrot() { Play(kWaitingWithCarrot, true, false); }
void RabbitJumpRig::WaitingWithClock() { Play(kWaitingWithClock, false, false); }

void RabbitJumpRig::UpdateCharacterSkin() {
    skinName = GameData::SelectedCharacter();
    if (!skeletonAnimation) return;
    // A skin the skeleton lacks is reported by the view, which keeps the one it has.
    skeletonAnimation->SetSkin(skinName);
    // Has to follow SetSkin: the slots take their attachments from the skin now set.
    skeletonAnimation->SetToSetupPose();
}

void RabbitJumpRig::playWinSound() {
    if (auto* sound = SoundController::I.Get()) SoundExt::PlaySoundOne(sound->happyBunny, 0.1f);
}

// Null when no world is current or no rig is found, so callers check it before use.
RabbitJumpRig* RabbitJumpRig::Hero() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindObjectOfType<RabbitJumpRig>();
}

}  // namespace tt
