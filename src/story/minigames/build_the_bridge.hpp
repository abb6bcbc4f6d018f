#pragma once

#include <optional>
#include <vector>

#include "platform/coroutine.hpp"
#include "platform/resources.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class Animation;
class Transform;

// Four formation matches lay the four planks of a bridge over the gorge; the fourth sends the hero
// across, and the crossing wins. Each plank fills in from the near side over half a second while
// its landing puff shows on it.
class BuildTheBridge : public StagedGame {
public:
    static inline Ref<BuildTheBridge> instance;
    static constexpr int kPlanks = 4;
    // The first three planks make the hero jump.
    static constexpr int kLastJumpingPlank = 2;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kFillRunSeconds = 1.0f;
    // The landing puff sits this far over the plank, at this size.
    static constexpr float kEffectRise = 0.2f;
    static constexpr float kEffectScale = 3.2f;
    // The crossing wins this much before the hero's walk and triple jump would be over.
    static constexpr float kCrossingShortfall = 2;
    static constexpr float kWinPopupWait = 5;
    static constexpr const char* kCrossingClip = "CrossTheBridge";

    // The planks, hidden at the start; each one's child 0 is its board, where its puff lands.
    std::vector<Ref<Transform>> bridgeObjsUI;
    int bridgeObjCount = 0;
    Prefab particleObjects;
    // One child a plank: the anchor of that plank's landing puff.
    Ref<Transform> parentObject;
    Prefab particleTrail;
    Ref<Transform> destinationPosition;
    // Where each plank's build effects fly, one a plank.
    std::vector<Ref<Transform>> destinationPoints;
    // Plays the crossing.
    Ref<Animation> animationComponenet;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::BuildTheBridge; }
    // A match's effects fly to the piece that match builds, even while an earlier step still waits.
    std::optional<CarrotFlight> AimBuild() override;
    void WinAnimationStart() override;
    // Lays the next plank as a formation match would (a hook for a test button).
    void TestBridge() { BuildStep(); }

private:
    Coroutine BuildPiece() override;
    Coroutine Crossing();
    Coroutine WinSequence();
    bool m_popupComing = false;
};

}  // namespace tt
