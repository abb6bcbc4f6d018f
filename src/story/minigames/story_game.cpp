/*
 * Gives the story games their hero's reactions: a clip is played, its length waited out, and the
 * hero idled unless the game has settled by then.
 */
#include "story/minigames/story_game.hpp"

#include <array>

#include "platform/random.hpp"

namespace tt {

int HeroSkinIndex(const std::string& skinId) {
    static constexpr std::array<const char*, 6> kSkins = {"Zavodid Izevir", "Arab", "Chinese", "Egyptian", "Hipster", "Indiana"};
    for (std::size_t i = 0; i < kSkins.size(); ++i)
        if (skinId == kSkins[i]) return static_cast<int>(i);
    return -1;
}

RabbitJumpRig* StoryGame::Hero() {
    if (!hero) hero = RabbitJumpRig::Hero();
    return hero.Get();
}

void StoryGame::CheerAndIdle() {
    RabbitJumpRig* rig = Hero();
    if (!rig) return;
    rig->Jumpx2();
    // The handle is kept so that a game can cancel the return when it starts another hero
    // movement.
    m_idleReturn = StartCoroutine(IdleReturn(rig->GetLength_JumpX2()));
}

Coroutine StoryGame::JumpForJoy(RabbitJumpRig* rig) {
    if (rig) rig->Jumpx3();
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
}

float StoryGame::ThrowPause() const {
    // Two draws widen the spread: a in [1, 2], b in [5, 6], the pause in [a, b).
    const int a = Random::Range(1, 3);
    const int b = Random::Range(5, 7);
    // The upper end is excluded: a = 1 and b = 6 give 1 to 5, a = 2 and b = 5 give 2 to 4.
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
    if (StaysPut()) co_return;
    if (RabbitJumpRig* rig = Hero()) rig->Idle_Loop();
}

}  // namespace tt
