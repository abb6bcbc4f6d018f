#pragma once

#include <vector>

#include "story/minigames/staged_game.hpp"

namespace tt {

// Bear traps on the hero's path: each carrot match springs one, and the hero steps on to the next
// ("Step" + the traps sprung, on its animator); four matches clear the path.
class DestroyBearTraps : public StagedGame {
public:
    static inline Ref<DestroyBearTraps> instance;
    static constexpr int kTraps = 4;
    static constexpr float kWinWait = 1.5f;

    std::vector<Ref<GameObject>> trapsObject;
    int trapsCount = 0;
    // Where the carrot's trail lands on each trap.
    std::vector<Ref<Transform>> trapPositions;
    Ref<Transform> targetPosition;
    Ref<GameObject> characterReference;

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::DestroyBearTraps; }
    std::optional<CarrotFlight> AimCarrot() override;
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

private:
    void NextStage() override;
    void CarrotCounted() override;
    Coroutine WinSequence();
};

}  // namespace tt
