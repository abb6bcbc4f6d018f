#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class SkeletonAnimation;

// The rabbit hero of a story level: the hero's animations by name on its skeleton view, their
// lengths, and the skin the player chose.
class RabbitJumpRig : public Component {
public:
    // The hero's clips.
    static constexpr const char* kIdle = "rabbit_idle";
    static constexpr const char* kJump = "rabbit_Jump";
    static constexpr const char* kJumpX2 = "rabbit_excited_jump_X2";
    static constexpr const char* kJumpX3 = "rabbit_excited_jump_X3";
    static constexpr const char* kSitting = "rabbit_sitting";
    static constexpr const char* kSittingLength = "Sitting";
    static constexpr const char* kStunned = "rabbit_stunned";
    static constexpr const char* kWalking = "rabbit_walking";
    static constexpr const char* kJumpSamePlace = "rabbit_jump_same_place";
    static constexpr const char* kWaitingWithCarrot = "rabbit_waiting_with_carrot";
    static constexpr const char* kWaitingWithClock = "rabbit_waiting_with_clock";

    // The skeleton view, the one on this object.
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string animationName;
    // Idles from the first time it is shown.
    bool isIdleAnimationStart = false;
    std::string skinName;
    bool ignoreSkinChange = false;

    void Awake() override;
    void Start() override;

    void Idle_Loop();
    void Idle();
    void StartJump();
    void Jumpx2();
    void Jumpx3();
    void Sitting();
    void Stunned();
    void Stunned_Looping();
    void Walking();
    void StartJump_SamePos();
    void WaitingWithCarrot();
    void WaitingWithClock();

    // Durations in seconds as the skeleton data has them, whatever the playback speed.
    float GetLength_Idle() const { return Length(kIdle); }
    float GetLength_StartJump() const { return Length(kJump); }
    float GetLength_JumpX2() const { return Length(kJumpX2); }
    float GetLength_JumpX3() const { return Length(kJumpX3); }
    float GetLength_Sitting() const { return Length(kSittingLength); }
    float GetLength_Stunned() const { return Length(kStunned); }
    float GetLength_Walking() const { return Length(kWalking); }
    float GetLength_StartJump_SamePos() const { return Length(kJumpSamePlace); }
    float GetLength_WaitingWithCarrot() const { return Length(kWaitingWithCarrot); }
    float GetLength_WaitingWithClock() const { return Length(kWaitingWithClock); }

    // The skin stored under "CharacterName", applied from the setup pose.
    void UpdateCharacterSkin();
    // An animation event of the win clips.
    void playWinSound();

    // The hero of the loaded scene: the first active rig.
    static RabbitJumpRig* Hero();

private:
    void Play(const char* clip, bool loop, bool clearStartLoop);
    float Length(const char* clip) const;
};

}  // namespace tt
