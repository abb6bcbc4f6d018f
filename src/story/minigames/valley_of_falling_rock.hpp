#pragma once

#include <vector>

#include "platform/math.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class CircleCollider2D;
class SpriteRenderer;

// Rocks tumble into the valley every 2 s, 2 off the bar for each that lands on the hero; formation
// matches form a shield over him picture by picture, and the whole shield wins.
class ValleyOfFallingRock : public StagedGame {
public:
    static inline Ref<ValleyOfFallingRock> instance;
    static constexpr float kRockPeriod = 2;
    static constexpr Vec3 kLandingAt{0, 0.15f, 0};
    static constexpr float kLandingScale = 0.8f;

    // One is picked at random for each rock; each falls its own way.
    std::vector<Prefab> rocks;
    Ref<Transform> rockHolder;
    Ref<SpriteRenderer> shield;
    // The shield's round area: rocks break on it once it is whole.
    Ref<CircleCollider2D> shieldArea;
    std::vector<SpritePtr> shields;
    int shieldCount = 0;
    bool levelFailed = false;
    Prefab particleObjects;
    Prefab particleTrail;
    Ref<Transform> targetPos;
    std::vector<Ref<HealthBarCut>> healthBar;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { hero_bars::Show(healthBar, false); }

    MiniGameKind Kind() const override { return MiniGameKind::ValleyOfFallingRock; }
    void SpecialLevelStart() override;
    // The whole shield stops the rocks for good; the pause popup's close cannot start them again.
    void ResumeAttacks(Suspension) override;
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    void LoseAnimation() override;
    std::optional<CarrotFlight> AimBuild() override;

    std::vector<Ref<HealthBarCut>> ShotBars() const override { return healthBar; }
    // A rock on the hero stuns him only when he stands idle: a jumping or stunned hero just takes
    // the knock.
    void StunnedToIdle() override;
    // The rocks keep falling behind the lose card: only the shield or a pause stops them.
    bool HoldsFire() const override { return !m_started || isLevelComplete; }

protected:
    bool StaysPut() const override { return levelFailed || Won(); }

private:
    Coroutine BuildPiece() override;
    Coroutine RockCycle();
    Coroutine WinSequence();
    Coroutine Stun();
    bool m_started = false;
};

}  // namespace tt
