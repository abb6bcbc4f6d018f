#pragma once

#include <vector>

#include "platform/math.hpp"
#include "platform/resources.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class Animator;

// Five formation matches lay five stepping stones to the totem; a second after each stone the
// hero hops on to the newest one ("Jump1" ... "Jump5"), and the fifth takes him to the totem.
class PathToTotam : public StagedGame {
public:
    static inline Ref<PathToTotam> instance;
    static constexpr int kStones = 5;
    static constexpr const char* kJumpTrigger = "Jump";
    // From a stone's showing to the hero's hop.
    static constexpr float kHopWait = 1;
    static constexpr float kWinWait = 9;
    static constexpr Vec3 kLandingAt{0, 0.45f, 0};
    static constexpr Vec3 kLandingScale{1.1f, 1, 1};

    std::vector<Ref<GameObject>> stoneObjs;
    int stoneObjCount = 0;
    // One child per stone: the anchor of that stone's sparkle.
    Ref<Transform> parentObject;
    Prefab particleObjects;
    Prefab particleTrail;
    Ref<Animator> characterAnimator;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::PathToTotam; }
    // The level manager's win chain, once the fifth hop has set Win.
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    std::optional<CarrotFlight> AimBuild() override;

private:
    // The anchor of stone `stone`, the last one past the end.
    Transform* Anchor(int stone) const;
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
};

}  // namespace tt
