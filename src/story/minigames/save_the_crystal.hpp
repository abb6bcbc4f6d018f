#pragma once

#include <vector>

#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class SpriteRenderer;

// The tiger's plant attacks the crystal the hero guards, 10 off the bar a hit, every 2.8 to 3.8 s;
// carrot matches wither it stage by stage.
class SaveTheCrystal : public StagedGame {
public:
    static inline Ref<SaveTheCrystal> instance;
    static constexpr float kPoseSeconds = 0.25f;
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kMinPause = 2, kMaxPause = 3;
    static constexpr float kWinWait = 0.3f;
    static constexpr float kLoseWait = 0.5f;

    Ref<SpriteRenderer> attacker_plant;
    std::vector<SpritePtr> plantObjectsSprites;
    int plantCount = 0;
    Ref<SpriteRenderer> plantObject;
    Ref<SpriteRenderer> crystalObject;
    SpritePtr normalCrystal;
    SpritePtr brokenCrystal;
    bool levelPassed = false;
    bool levelFailed = false;
    Ref<Transform> startPos;
    Ref<Transform> endPos;
    Ref<GameObject> attackObj;
    Prefab attackParticle;
    Ref<Transform> attackParticleParent;
    // The plant's lunge, per damage stage.
    std::vector<SpritePtr> animatedSprites;
    std::vector<Ref<HealthBarCut>> healthBar;

    void Awake() override;
    void OnDestroy() override { hero_bars::Show(healthBar, false); }

    MiniGameKind Kind() const override { return MiniGameKind::SaveTheCrystal; }
    void SpecialLevelStart() override;
    void ResumeAttacks(Suspension) override;
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    void LoseAnimation() override;
    // The hero's friend throws at the cactus until the crystal is saved or broken.
    bool ThrowsOver() const override { return levelPassed || levelFailed; }

    // One attack of the plant; the next follows on its own until the cycle is stopped.
    void Attack();

private:
    void NextStage() override;
    void CarrotCounted() override;
    void Landed();
    Coroutine Pose(SpritePtr previous);
    Coroutine WinSequence();
    Coroutine LoseSequence();
    int LastStage() const { return static_cast<int>(plantObjectsSprites.size()) - 1; }
    // An attack is in the air or the next one is due.
    bool m_cycle = false;
};

}  // namespace tt
