/*
 * Runs a duel in which carrot matches knock out thieves in list order while the hero's bars take
 * the hits. thievesCount is the index of the next target: AimCarrot reads it, NextStage hides that
 * thief and moves it on, and CarrotCounted compares it with the list to choose between winning and
 * cheering.
 */
#include "story/minigames/beat_the_thieves.hpp"

#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/transform.hpp"
#include "story/character_animation_from_script.hpp"
#include "story/story_flow.hpp"

namespace tt {

void BeatTheThieves::Awake() {
    instance = this;
    healthBar = hero_bars::Find();
    hero_bars::Show(healthBar, true);
}

int BeatTheThieves::GetRandomNumber() {
    const int a = Random::Range(1, 3);
    const int b = Random::Range(5, 7);
    // The low end is at most 3 and the high end at least 5, so the range is never empty.
    return Random::Range(a, b);
}

void BeatTheThieves::SpecialLevelStart() {
    m_started = true;
    isLevelComplete = false;
    for (const Ref<GameObject>& thief : thieves)
        if (thief)
            if (auto* animation = thief->GetComponent<CharacterAnimationFromScript>()) animation->startAnimation();
}

std::optional<CarrotFlight> BeatTheThieves::AimCarrot() {
    const auto at = static_cast<std::size_t>(thievesCount);
    if (at >= thieves.size() || at >= particlePos.size()) return std::nullopt;
    CarrotFlight flight;
    if (thieves[at]) flight.moveTo = &thieves[at]->transform();
    targetPosition = particlePos[at];
    flight.endPoint = targetPosition;
    flight.impact = false;
    return flight;
}

void BeatTheThieves::NextStage() {
    // Stops at the last thief, and keeps the index below in range when the list is empty. With
    // three thieves the count goes 0, 1, 2 and stays; CarrotCounted wins at 2, after two
    // knockouts.
    if (thievesCount + 1 >= Thieves()) return;
    story::PlaySound(&SoundController::attackTileEffect);
    if (const Ref<GameObject>& thief = thieves[static_cast<std::size_t>(thievesCount)]) thief->SetActive(false);
    thievesCount += 1;
}

void BeatTheThieves::CarrotCounted() {
    if (thievesCount + 1 == Thieves()) {
        if (WinOnce()) StartCoroutine(WinSequence());
    } else if (!levelFailed) {
        CheerAndIdle();
    }
}

Coroutine BeatTheThieves::WinSequence() {
    story::SetGameState(GameState::Win);
    story::PlaySound(&SoundController::happyBunny);
    co_await JumpForJoy(Hero());
    story::EndWithWinPopup();
}

Coroutine BeatTheThieves::LoseSequence() {
    // From here on StaysPut and HoldsFire are true, and LoseAnimation starts no second sequence.
    levelFailed = true;
    story::SetGameState(GameState::GameOver);
    if (RabbitJumpRig* rig = Hero()) rig->Stunned_Looping();
    co_await WaitForSeconds(kLoseWait);
}

}  // namespace tt
