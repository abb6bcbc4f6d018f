#pragma once

#include <vector>

#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class GameObject;
class SpriteRenderer;
class Transform;

// The tiger's catapult: three carrot matches break it stage by stage and win; its fireballs wear
// the hero's bar down by 7 a hit, and the hero's shield gives out when the bar is empty.
class DestroyCatapult : public StagedGame {
public:
    static inline Ref<DestroyCatapult> instance;
    static constexpr int kStagesToWin = 3;

    Ref<SpriteRenderer> shieldObjects;
    std::vector<SpritePtr> shield_sprites;
    // The catapult's stages, 0 intact; each carries the animator that fires.
    std::vector<Ref<GameObject>> catapultObjects;
    int catapultCount = 0;
    int shieldCount = 0;
    float remainSec = 0;
    bool levelPassed = false;
    bool levelFailed = false;
    // Where the fireball rests in the scene, so it comes back there however the scene moved in.
    Vec3 fireballStartPos{};
    Ref<GameObject> fireballObj;
    Ref<SpriteRenderer> damageValue;
    std::vector<Ref<HealthBarCut>> healthbar;

    // The catapult waits for the story to start: its attacks start suspended.
    DestroyCatapult() { isLevelComplete = true; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override { hero_bars::Show(healthbar, false); }

    MiniGameKind Kind() const override { return MiniGameKind::DestroyCatapult; }
    void SpecialLevelStart() override { isLevelComplete = false; }
    void WinAnimationStart() override;
    void LoseAnimation() override;
    // The bar's marks; a landing on an empty bar after the loss changes nothing more.
    void HeroHealthThreshold(int) override {
        if (!levelFailed) AttackOnShield();
    }
    void AttackOnShield();

protected:
    bool StaysPut() const override { return levelPassed || levelFailed; }

private:
    void NextStage() override;
    void CarrotCounted() override;
    Coroutine WinSequence();
    Coroutine LoseSequence();
};

// The catapult's firing, called by its animation: Fire at the throw, BallDamage at the landing.
class CatapultFire : public Component {
public:
    static constexpr float kFlightSeconds = 0.9f;
    // The fireball; this object when none is named.
    Ref<GameObject> fireball;
    // Where the fireball lands (the hero's shield).
    Ref<Transform> landing;

    void Awake() override;
    void Fire();
    void BallDamage();
};

}  // namespace tt
