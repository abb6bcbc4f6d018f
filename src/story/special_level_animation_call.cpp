/*
 * Passes animation events on to the hero's rig, and with the last of them ends the monkey level.
 * The hero is named by the scene; without one the moves are skipped, but the win still goes
 * through.
 */
#include "story/special_level_animation_call.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "story/minigames/save_the_monkey.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "story/story_flow.hpp"

namespace tt {

void SpecialLevelAnimationCall::Awake() {
    auto& receiver = AnimationEventReceiver::Of(gameObject());
    // The strings are the names the events are looked up by, so renaming a method does not rename
    // its event.
    receiver.RegisterOperation("SetRun", *this, &SpecialLevelAnimationCall::SetRun);
    receiver.RegisterOperation("SetIdle", *this, &SpecialLevelAnimationCall::SetIdle);
    receiver.RegisterOperation("SetX3Jump", *this, &SpecialLevelAnimationCall::SetX3Jump);
    receiver.RegisterOperation("SetX3JumpChapter3", *this, &SpecialLevelAnimationCall::SetX3JumpChapter3);
}

void SpecialLevelAnimationCall::SetRun() {
    if (hero) hero->Walking();
}

void SpecialLevelAnimationCall::SetIdle() {
    if (hero) hero->Idle_Loop();
}

void SpecialLevelAnimationCall::SetX3Jump() {
    if (hero) hero->Jumpx3();
}

void SpecialLevelAnimationCall::SetX3JumpChapter3() {
    if (hero) hero->Jumpx3();
    story::PlaySound(&SoundController::happyBunny);
    // Win is set before the monkey's sequence starts, so code that asks for the state during it,
    // such as a laser's return to idle, finds the level decided.
    story::SetGameState(GameState::Win);
    if (auto* monkey = SaveTheMonkey::instance.Get()) monkey->WinAnimationStart();
}

}  // namespace tt
