/*
 * Brings enemies in one by one and knocks them out with carrots until none that came in is left;
 * then the hero walks and the win follows. GenerateEnamyFrom is the index of the next enemy to
 * call in, enemyCount that of the next to knock out, and totalEnemy the number to beat. Once
 * m_walking is set no more enemies come. SpecialLevelAnimationCall turns calls from an animation
 * into hero moves, and its SetX3JumpChapter3 sets the win state and calls WinAnimationStart.
 */
#include "story/minigames/save_the_monkey.hpp"

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "story/story_flow.hpp"

namespace tt {
namespace {

template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace

std::optional<CarrotFlight> SaveTheMonkey::AimCarrot() {
    CarrotFlight flight;
    if (GameObject* enemy = At(enemyList, enemyCount)) flight.moveTo = &enemy->transform();
    if (Transform* at = At(enamyPositions, enemyCount)) targetPosition = at;
    flight.endPoint = targetPosition;
    return flight;
}

// Unlike AimCarrot, this gives no flight unless both the enemy and its position exist.
std::optional<CarrotFlight> SaveTheMonkey::AimEnemy() {
    GameObject* next = At(enemyList, GenerateEnamyFrom);
    Transform* at = At(enamyPositions, GenerateEnamyFrom);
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
    // Read after the wait, because meanwhile the last enemy may have come in or the hero started
    // to walk.
    if (GenerateEnamyFrom == static_cast<int>(enemyList.size()) || m_walking) co_return;
    story::PlaySound(&SoundController::enemyTileEffect);
    if (GameObject* enemy = At(enemyList, GenerateEnamyFrom)) enemy->SetActive(true);
    GenerateEnamyFrom += 1;
    totalEnemy += 1;
}

Coroutine SaveTheMonkey::AttackEnemy() {
    co_await WaitForSeconds(kHitWait);
    tempcount += 1;
    // With totalEnemy at 2, hits 3 and 6 hide enemies 0 and 1, and the two counts meeting starts
    // the walk. An enemy called in before hit 6 raises the total to 3, and then hit 9 is needed.
    if (tempcount % 3 == 0 && enemyCount < totalEnemy) {
        story::PlaySound(&SoundController::attackTileEffect);
        if (GameObject* enemy = At(enemyList, enemyCount)) enemy->SetActive(false);
        enemyCount += 1;
        if (enemyCount != static_cast<int>(enemyList.size())) CheerAndIdle();
    }
    if (enemyCount == totalEnemy && !m_walking) {
        m_walking = true;
        // When some enemies of the list were not called in, the cheer above has only just started;
        // its return to idle would break off the walk.
        StopCoroutine(m_idleReturn);
        if (RabbitJumpRig* rig = Hero()) rig->Walking();
        if (animator)
            if (auto* walk = animator->GetComponent<Animator>()) walk->SetEnabled(true);
        StartCoroutine(MonkeyAnimation());
    }
}

Coroutine SaveTheMonkey::MonkeyAnimation() {
    co_await WaitForSeconds(kMonkeyWait);
    // Runs through the pictures once and leaves the last one up.
    for (const SpritePtr& frame : monkeyAnimFrame) {
        if (monkeyImage) monkeyImage->sprite = frame;
        co_await WaitForSeconds(kMonkeyFrameSeconds);
    }
}

// SetX3JumpChapter3 has started the jump, so this only waits for its end before it stops the walk
// animator.
Coroutine SaveTheMonkey::WinSequence() {
    RabbitJumpRig* rig = Hero();
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
    if (animator)
        if (auto* walk = animator->GetComponent<Animator>()) walk->SetEnabled(false);
    story::StopBackgroundMusic();
    story::PushWinPopup();
}

void SpecialLevelAnimationCall::Awake() {
    auto& receiver = AnimationEventReceiver::Of(gameObject());
    receiver.RegisterOperation("SetRun", *this, &SpecialLevelAnimationCall::SetRun);
    receiver.RegisterOperation("SetIdle", *this, &SpecialLevelAnimationCall::SetIdle);
    receiver.RegisterOperation("SetX3Jump", *this, &SpecialLevelAnimationCall::SetX3Jump);
    receiver.RegisterOperation("SetX3JumpChapter3", *this, &SpecialLevelAnimationCall::SetX3JumpChapter3);
}

void SpecialLevelAnimationCall::SetRun() {
    if (RabbitJumpRig* rig = RabbitJumpRig::Hero()) rig->Walking();
}

void SpecialLevelAnimationCall::SetIdle() {
    if (RabbitJumpRig* rig = RabbitJumpRig::Hero()) rig->Idle_Loop();
}

void SpecialLevelAnimationCall::SetX3Jump() {
    if (RabbitJumpRig* rig = RabbitJumpRig::Hero()) rig->Jumpx3();
}

void SpecialLevelAnimationCall::SetX3JumpChapter3() {
    if (RabbitJumpRig* rig = RabbitJumpRig::Hero()) rig->Jumpx3();
    story::PlaySound(&SoundController::happyBunny);
    story::SetGameState(GameState::Win);
    // With no monkey game the jump, sound and win state still happen, and only this ending is left
    // out.
    if (auto* monkey = SaveTheMonkey::instance.Get()) monkey->WinAnimationStart();
}

}  // namespace tt
