#include "story/minigames/story_game.hpp"

namespace tt {

RabbitJumpRig* StoryGame::Hero() {
    if (!hero) hero = RabbitJumpRig::Hero();
    return hero.Get();
}

void StoryGame::CheerAndIdle() {
    RabbitJumpRig* rig = Hero();
    if (!rig) return;
    rig->Jumpx2();
    m_idleReturn = StartCoroutine(IdleReturn(rig->GetLength_JumpX2()));
}

void StoryGame::StunnedToIdle() {
    RabbitJumpRig* rig = Hero();
    if (!rig) return;
    rig->Stunned();
    m_idleReturn = StartCoroutine(IdleReturn(rig->GetLength_Stunned()));
}

Coroutine StoryGame::IdleReturn(float seconds) {
    co_await WaitForSeconds(seconds);
    if (StaysPut()) co_return;
    if (RabbitJumpRig* rig = Hero()) rig->Idle_Loop();
}

}  // namespace tt
