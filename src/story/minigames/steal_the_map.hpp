#pragma once

#include <vector>

#include "platform/math.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

// The tiger's house hides the map: three carrot matches bring it down, a fourth stage follows on
// its own, and the hero (in the chosen skin's picture) picks the map up.
class StealTheMap : public StagedGame {
public:
    static inline Ref<StealTheMap> instance;
    static constexpr int kStagesByCarrots = 3;
    static constexpr float kPickFrameSeconds = 0.5f;
    static constexpr int kMapLeavesAtFrame = 3;

    std::vector<Ref<GameObject>> treeObject;
    int treeCount = 0;
    // One picture-animated hero per skin; its first child is the map it picks up.
    std::vector<Ref<GameObject>> bunnys;
    Ref<GameObject> currentBunny;
    Ref<GameObject> skeletalHero;
    Vec3 heroRestPosition{};

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::StealTheMap; }
    void WinAnimationStart() override;

protected:
    bool StaysPut() const override { return treeCount > 2; }

private:
    void NextStage() override;
    void CarrotCounted() override;
    Coroutine HouseFalls();
    Coroutine WinSequence();
};

}  // namespace tt
