#pragma once

#include <vector>

#include "platform/sprite.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

// One cage picture per stage, for one hero skin.
struct CageSkins {
    std::vector<SpritePtr> cageskin;
};

// A friend in a cage: three carrot matches crack it, then it falls apart on its own in two more
// stages (the board stops taking taps meanwhile) and the friend is free.
class BreakTheCage : public StagedGame {
public:
    static inline Ref<BreakTheCage> instance;
    static constexpr int kStagesByCarrots = 3;
    static constexpr int kLastStage = 5;

    std::vector<Ref<GameObject>> cageObject;
    std::vector<CageSkins> cageSkin;
    int cageCount = 0;
    // The freed friend, a hero rig of its own.
    Ref<GameObject> characterReference;
    int currentBunny = 0;

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::BreakTheCage; }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

private:
    void NextStage() override;
    void CarrotCounted() override;
    Coroutine WinSequence();
};

}  // namespace tt
