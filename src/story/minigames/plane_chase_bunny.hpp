#pragma once

#include <vector>

#include "platform/coroutine.hpp"
#include "platform/sprite.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class Collider2D;
class SpriteRenderer;

// The hero's plane chases the tiger's: two carrot matches and one more stage on its own bring the
// tiger down; the tiger's guns cost 5 a volley, and the chase is lost if the countdown runs out.
class PlaneChaseBunny : public StagedGame {
public:
    static inline Ref<PlaneChaseBunny> instance;
    static constexpr int kStagesByCarrots = 2;
    static constexpr int kLastStage = 3;
    static constexpr float kAutoStageWait = 0.1f;
    static constexpr float kCrashFrameSeconds = 0.2f;
    static constexpr int kLastCrashFrame = 5;

    float timeToBeatTiger = 60;
    Ref<SpriteRenderer> tigerPlane;
    Ref<SpriteRenderer> bunnyPlane;
    std::vector<SpritePtr> tigerplaneCrash;
    std::vector<SpritePtr> bunnyplaneCrash;
    Ref<Transform> crashPosition;
    // The scrolling sky, started with the chase.
    Ref<GameObject> background;
    int tigerPlaneCount = 0;
    bool levelPassed = false;
    bool levelFailed = false;
    std::vector<Ref<GameObject>> planes;
    std::vector<Ref<HealthBarCut>> healthBar;
    // The next crash picture of the hero's and of the tiger's plane.
    int temp = 3;
    int temp2 = 3;

    PlaneChaseBunny() { hitWait = 0; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override { hero_bars::Show(healthBar, false); }

    MiniGameKind Kind() const override { return MiniGameKind::PlaneChaseBunny; }
    void SpecialLevelStart() override;
    void SuspendAttacks(Suspension) override { isLevelComplete = levelPassed = true; }
    void ResumeAttacks(Suspension) override { isLevelComplete = levelPassed = false; }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    void LoseAnimation() override;
    void HeroHealthThreshold(int stage) override;

    Coroutine BunnyPlaneCrash(int bunnyplaneCount);

private:
    void NextStage() override;
    void CarrotCounted() override;
    Coroutine FallsOnItsOwn();
    void ShowCrash(SpriteRenderer* plane, const std::vector<SpritePtr>& frames, int index);
    Coroutine WinSequence();
    Coroutine LoseSequence();
    // The countdown runs from the story's start.
    bool m_started = false;
    bool m_losing = false;
};

// A plane bobbing up and down ("bunnyPlane" starts up, "tigerPlane" down) until the chase is
// decided; an object named "propeller" spins through its pictures.
class PropellerAnimation : public Component {
public:
    static constexpr float kBob = 0.2f;
    static constexpr float kBobSeconds = 1.5f;
    static constexpr float kSpinFrameSeconds = 0.01f;

    std::vector<SpritePtr> animatedImages;

    void Start() override;
    void TigerAndBunnyAnimationStart();
    void MoveUp();
    void MoveDown();

private:
    Coroutine Spin();
    void Bob(float dy, bool upNext);
};

// The tiger plane's guns: a volley every 3 s, one bullet from each gun every half second; the
// hero's bar loses 5 once the last bullet has left.
class ShootPlane : public Component {
public:
    static constexpr float kPeriod = 3;
    static constexpr float kFirstShot = 0.1f;
    static constexpr float kBulletGap = 0.5f;
    static constexpr float kBulletSeconds = 0.4f;

    Vec3 startPosition1{}, startPosition2{};
    Ref<Transform> bulletObject1, bulletObject2;
    Ref<Transform> targetPos1, targetPos2;

    void Start() override;
    void FireLaser();

private:
    Coroutine Volley();
};

// A bullet: it vanishes when it meets the hero's plane (the area named "Player").
class bulletTrigger : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tt
