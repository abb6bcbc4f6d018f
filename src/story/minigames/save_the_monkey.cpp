/*
 * Plays a tug of war between two counters: enemyCount rises as carrots drive enemies off,
 * totalEnemy as enemy matches add them. When they meet, the hero's walk starts and m_walking
 * closes the game to newcomers. WinSequence is separate: it is entered through WinAnimationStart,
 * not from the carrot count.
 */
#include "story/minigames/save_the_monkey.hpp"

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> SaveTheMonkey::AimCarrot() {
    CarrotFlight flight;
    if (GameObject* enemy = StageAt(enemyList, enemyCount)) flight.moveTo = &enemy->transform();
    // Without a position for this index, the previous targetPosition stays in use as the end
    // point.
    if (Transform* at = StageAt(enamyPositions, enemyCount)) targetPosition = at;
    flight.endPoint = targetPosition;
    return flight;
}

std::optional<CarrotFlight> SaveTheMonkey::AimEnemy() {
    // GenerateEnemy moves this index on only after its wait, so the effect flies to the enemy
    // about to appear.
    GameObject* next = StageAt(enemyList, GenerateEnamyFrom);
    Transform* at = StageAt(enamyPositions, GenerateEnamyFrom);
    // Every enemy of the scene has been called in already.
    if (!next || !at) return std::nullopt;
    CarrotFlight flight;
    flight.moveTo = &next->transform();
    targetPosition = at;
    flight.trailTemplate = particleTrail;
    flight.impactTemplate = enemyParticle;
    flight.endPoint = targetPosition;
    return flight;
}

Coroutine SaveTheMonkey::GenerateEnemy() {
    co_await WaitForSeconds(kEnemyWait);
    // Tested after the wait, because the hero may have set off or the list may have run out
    // meanwhile.
    if (GenerateEnamyFrom == static_cast<int>(enemyList.size()) || m_walking) co_return;
    story::PlaySound(&SoundController::enemyTileEffect);
    if (GameObject* enemy = StageAt(enemyList, GenerateEnamyFrom)) enemy->SetActive(true);
    GenerateEnamyFrom += 1;
    totalEnemy += 1;
}

void SaveTheMonkey::NextStage() {
    if (enemyCount >= totalEnemy) return;
    story::PlaySound(&SoundController::attackTileEffect);
    if (GameObject* enemy = StageAt(enemyList, enemyCount)) enemy->SetActive(false);
    enemyCount += 1;
    if (enemyCount != static_cast<int>(enemyList.size())) CheerAndIdle();
}

void SaveTheMonkey::CarrotCounted() {
    // Starting from 3 enemies, nine carrots end it; one enemy called in makes totalEnemy 4 and the
    // need twelve.
    if (enemyCount != totalEnemy || m_walking) return;
    m_walking = true;
    // NextStage may just have started a cheer, whose pending return to idle would cut into the
    // walk.
    StopCoroutine(m_idleReturn);
    if (RabbitJumpRig* rig = Hero()) rig->Walking();
    if (animator)
        if (auto* walk = animator->GetComponent<Animator>()) walk->SetEnabled(true);
    StartCoroutine(MonkeyAnimation());
}

Coroutine SaveTheMonkey::MonkeyAnimation() {
    co_await WaitForSeconds(kMonkeyWait);
    for (const SpritePtr& frame : monkeyAnimFrame) {
        if (monkeyImage) monkeyImage->sprite = frame;
        co_await WaitForSeconds(kMonkeyFrameSeconds);
    }
}

Coroutine SaveTheMonkey::WinSequence() {
    RabbitJumpRig* rig = Hero();
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
    if (animator)
        if (auto* walk = animator->GetComponent<Animator>()) walk->SetEnabled(false);
    story::EndWithWinPopup();
}

}  // namespace tt
