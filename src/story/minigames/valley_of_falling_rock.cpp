/*
 * Pits a steady fall of rocks against a shield built from matched triples. RockCycle runs from
 * Start for the life of the game and asks HoldsFire before each rock, while BuildPiece adds one
 * shield picture per triple and wins on the last. Win and loss shut each other out through Won()
 * and levelFailed, which the stun and resume paths also consult.
 */
#include "story/minigames/valley_of_falling_rock.hpp"

#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/rock.hpp"
#include "story/story_flow.hpp"

namespace tt {

void ValleyOfFallingRock::Awake() {
    instance = this;
    healthBar = hero_bars::Find();
    hero_bars::Show(healthBar, true);
}

void ValleyOfFallingRock::Start() { StartCoroutine(RockCycle()); }

void ValleyOfFallingRock::SpecialLevelStart() {
    m_started = true;
    isLevelComplete = false;
}

void ValleyOfFallingRock::ResumeAttacks(Suspension) {
    // After a win the attacks stay suspended, even when a popup closes and resumes the game.
    if (!Won()) isLevelComplete = false;
}

std::optional<CarrotFlight> ValleyOfFallingRock::AimBuild() {
    return build_pieces::Flight(particleTrail, targetPos);
}

Coroutine ValleyOfFallingRock::RockCycle() {
    while (true) {
        co_await WaitForSeconds(kRockPeriod);
        // A held or empty turn is skipped, not postponed: the next chance comes a full kRockPeriod
        // later.
        if (HoldsFire() || rocks.empty()) continue;
        const Prefab& pick = rocks[static_cast<std::size_t>(Random::Range(0, static_cast<int>(rocks.size())))];
        if (GameObject* rock = Instantiate(pick, rockHolder.Get()))
            if (Rock* falling = rock->GetComponent<Rock>()) falling->game = this;
    }
}

void ValleyOfFallingRock::StunnedToIdle() {
    RabbitJumpRig* rig = Hero();
    // Only an idling hero can be stunned, so a hit during a stun or a jump neither restarts the
    // clip nor queues a second return to idle.
    if (!rig || !rig->skeletonAnimation || rig->skeletonAnimation->CurrentClipName() != RabbitJumpRig::kIdle) return;
    StartCoroutine(Stun());
}

Coroutine ValleyOfFallingRock::Stun() {
    RabbitJumpRig* rig = Hero();
    if (!rig) co_return;
    rig->Stunned();
    co_await WaitForSeconds(rig->GetLength_Stunned());
    // A loss during the stun has put the hero into the looping stun, which idling would replace.
    if (levelFailed) co_return;
    if (RabbitJumpRig* again = Hero()) again->Idle_Loop();
}

Coroutine ValleyOfFallingRock::BuildPiece() {
    build_pieces::Land(particleObjects, targetPos.Get(), kLandingAt, {kLandingScale, kLandingScale, kLandingScale});
    // A match after the shield is whole sparkles on it and changes nothing.
    if (shieldCount >= static_cast<int>(shields.size())) co_return;
    if (shield) {
        shield->gameObject().SetActive(true);
        // The count is still the old one here, so the first triple shows picture 0; with three
        // pictures the third triple completes the shield.
        shield->sprite = shields[static_cast<std::size_t>(shieldCount)];
    }
    shieldCount += 1;
    // WinOnce comes last because calling it uses up the single win; a lost game or an unfinished
    // shield must not reach it.
    if (shieldCount == static_cast<int>(shields.size()) && !levelFailed && WinOnce()) {
        if (shieldArea) shieldArea->SetEnabled(true);
        WinAnimationStart();
    }
}

Coroutine ValleyOfFallingRock::WinSequence() {
    isLevelComplete = true;
    story::SetGameState(GameState::Win);
    story::PlaySound(&SoundController::happyBunny);
    RabbitJumpRig* rig = Hero();
    if (rig) rig->Jumpx3();
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
    story::EndWithWinPopup();
}

void ValleyOfFallingRock::LoseAnimation() {
    // A bolt or rock still in the air when the level was won cannot lose it.
    if (levelFailed || Won()) return;
    levelFailed = true;
    story::SetGameState(GameState::GameOver);
    if (RabbitJumpRig* rig = Hero()) rig->Stunned_Looping();
}

}  // namespace tt
