/*
 * Runs a duel of plant against crystal on a self-renewing attack cycle. Attack sends attackObj
 * flying, Landed takes the hit off the bars and books the next Attack, and so on until a check at
 * the top of Attack ends the chain. Meanwhile carrots counted in the base class move plantCount
 * through the pictures, and the last picture wins. m_cycle, isLevelComplete and the two level
 * flags are what keep attacks, win and loss apart.
 */
#include "story/minigames/save_the_crystal.hpp"

#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"
#include "story/story_flow.hpp"

namespace tt {

void SaveTheCrystal::Awake() {
    instance = this;
    healthBar = hero_bars::Find();
    hero_bars::Show(healthBar, true);
}

void SaveTheCrystal::SpecialLevelStart() {
    isLevelComplete = false;
    Attack();
}

void SaveTheCrystal::ResumeAttacks(Suspension) {
    isLevelComplete = false;
    // A cycle that ended while the game stood still starts again: the plant is not beaten yet.
    if (!m_cycle) Attack();
}

void SaveTheCrystal::Attack() {
    // Cleared before the checks, so a refused attack leaves m_cycle false and ResumeAttacks can
    // start a new cycle. While a flight or a booked attack is pending it stays true, and resuming
    // then adds no second cycle.
    m_cycle = false;
    if (story::Decided() || isLevelComplete || levelFailed || !attackObj || !endPos) return;
    m_cycle = true;
    attackObj->SetActive(true);
    if (plantCount <= 2 && attacker_plant && plantCount < static_cast<int>(animatedSprites.size())) {
        const SpritePtr previous = attacker_plant->sprite;
        attacker_plant->sprite = animatedSprites[static_cast<std::size_t>(plantCount)];
        // The pose lasts 0.25 s and the flight alone 0.8 s, so the old picture is back before the
        // next attack of the cycle reads it as previous.
        StartCoroutine(Pose(previous));
    }
    Ref<SaveTheCrystal> self(this);
    DOLocalMove(attackObj->transform(), endPos->localPosition(), kFlightSeconds).OnComplete([self] {
        if (self) self->Landed();
    });
}

Coroutine SaveTheCrystal::Pose(SpritePtr previous) {
    co_await WaitForSeconds(kPoseSeconds);
    if (attacker_plant) attacker_plant->sprite = previous;
}

void SaveTheCrystal::Landed() {
    if (!attackObj) return;
    attackObj->SetActive(false);
    hero_bars::HitEvery(healthBar, &HealthBarCut::ApplyDamage);
    // Moved back while hidden, ready for the next flight, which starts from wherever attackObj
    // stands.
    if (startPos) attackObj->transform().SetLocalPosition(startPos->localPosition());
    if (attackParticle && crystalObject)
        if (GameObject* burst = Instantiate(attackParticle, attackParticleParent.Get())) {
            burst->transform().SetPosition(crystalObject->transform().position());
            burst->transform().SetLocalScale({0, 0, 0});
            DOScale(burst->transform(), 1, 0.1f);
            Destroy(*burst, 0.6f);
        }
    Invoke("Attack", [this] { Attack(); }, Random::Range(kMinPause, kMaxPause));
}

void SaveTheCrystal::NextStage() {
    if (plantCount >= LastStage()) return;
    plantCount += 1;
    if (plantObject) plantObject->sprite = plantObjectsSprites[static_cast<std::size_t>(plantCount)];
    story::PlaySound(&SoundController::attackTileEffect);
}

void SaveTheCrystal::CarrotCounted() {
    // With four pictures LastStage() is 3, so the ninth carrot wins. A loss also sets levelPassed,
    // which stops later carrots from winning.
    if (levelPassed || plantCount != LastStage()) return;
    levelPassed = true;
    story::PlaySound(&SoundController::happyBunny);
    isLevelComplete = true;
    DeclareWin();
}

Coroutine SaveTheCrystal::WinSequence() {
    co_await WaitForSeconds(kWinWait);
    story::EndWithWinPopup();
}

void SaveTheCrystal::LoseAnimation() {
    if (!levelFailed) StartCoroutine(LoseSequence());
}

Coroutine SaveTheCrystal::LoseSequence() {
    levelFailed = true;
    if (crystalObject) crystalObject->sprite = brokenCrystal;
    levelPassed = true;
    co_await WaitForSeconds(kLoseWait);
    story::SetGameState(GameState::GameOver);
}

}  // namespace tt
