/*
 * Plays a hero reaction, then idles the hero from a coroutine once the reaction's length has
 * passed; without a hero nothing plays.
 */
#include "story/minigames/story_game.hpp"

#include "platform/random.hpp"

namespace tt {

RabbitJumpRig* StoryGame::Hero() {
    // A hero the scene names is kept; otherwise the search repeats until one is found.
    if (!hero) hero = RabbitJumpRig::Hero();
    return hero.Get();
}

void StoryGame::CheerAndIdle() {
    RabbitJumpRig* rig = Hero();
    if (!rig) return;
    rig->Jumpx2();
    m_idleReturn = StartCoroutine(IdleReturn(rig->GetLength_JumpX2()));
}

float StoryGame::ThrowPause() const {
    // Two draws widen the spread: a in [1, 2], b in [5, 6], the pause in [a, b).
    const int a = Random::Range(1, 3);
    const int b = Random::Range(5, 7);
    return static_cast<float>(Random::Range(a, b));
}

void StoryGame::StunnedToIdle() {
    RabbitJumpRig* rig = Hero();
    if (!rig) return;
    rig->Stunned();
    m_idleReturn = StartCoroutine(IdleReturn(rig->GetLength_Stunned()));
}

Coroutine StoryGame::IdleReturn(float seconds) {
    co_await WaitForSeconds(seconds);
    // Asked after the wait, because the level can be decided during the reaction.
    if (StaysPut()) co_return;
    if (RabbitJumpRig* rig = Hero()) rig->Idle_Loop();
}

}  // namespace tt
