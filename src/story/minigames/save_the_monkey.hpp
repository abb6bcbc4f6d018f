#pragma once

#include <vector>

#include "platform/coroutine.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class GameObject;
class SpriteRenderer;
class Transform;

// Snakes keep the hero from the monkey: each carrot match drives one off, each enemy match calls
// one more in; once they are gone the hero walks to the monkey, and the walk's last event wins.
class SaveTheMonkey : public StagedGame {
public:
    static inline Ref<SaveTheMonkey> instance;
    static constexpr float kEnemyWait = 1.5f;
    static constexpr float kMonkeyWait = 1.5f;
    static constexpr float kMonkeyFrameSeconds = 0.5f;

    std::vector<Ref<GameObject>> enemyList;
    int enemyCount = 0;
    std::vector<Ref<Transform>> enamyPositions;
    Ref<Transform> targetPosition;
    Ref<GameObject> characterReference;
    // Whose animator walks the hero to the monkey.
    Ref<GameObject> animator;
    Prefab particleTrail;
    Ref<Transform> destinationPosition;
    Prefab enemyParticle;
    Ref<Transform> particleParentObject;
    int GenerateEnamyFrom = 3;
    int totalEnemy = 3;
    std::vector<SpritePtr> monkeyAnimFrame;
    Ref<SpriteRenderer> monkeyImage;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::SaveTheMonkey; }
    std::optional<CarrotFlight> AimCarrot() override;
    void EnemyCalled() override { StartCoroutine(GenerateEnemy()); }
    std::optional<CarrotFlight> AimEnemy() override;
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

    Coroutine GenerateEnemy();

private:
    void NextStage() override;
    void CarrotCounted() override;
    Coroutine MonkeyAnimation();
    Coroutine WinSequence();
    bool m_walking = false;
};

}  // namespace tt
