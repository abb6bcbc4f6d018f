#pragma once

#include <optional>
#include <vector>

#include "platform/coroutine.hpp"
#include "platform/resources.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class Animator;
class GameObject;
class Transform;

// Stepping stones over glowing coal: each formation match sets the next stone, and a second later
// the hero jumps onto it ("Jump" and the stone's number on his animator). The last stone wins.
// Matches after the last stone set none.
class CrossThePathOfCoal : public StagedGame {
public:
    static inline Ref<CrossThePathOfCoal> instance;
    static constexpr Vec3 kEffectAt{0, 0.15f, 0};
    static constexpr float kEffectScale = 0.8f;
    // From a stone set to the hero's jump onto it.
    static constexpr float kJumpWait = 1;
    static constexpr float kWinPopupWait = 4;
    static constexpr const char* kJumpTrigger = "Jump";

    std::vector<Ref<GameObject>> stones;
    // Where each stone's landing puff shows, one a stone.
    std::vector<Ref<Transform>> positionList;
    int stoneCount = 0;
    Ref<Animator> characterAnimator;
    Prefab particleObjects;
    Prefab particleTrail;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::CrossThePathOfCoal; }
    // A match's effects fly to the piece that match builds, even while an earlier step still waits.
    std::optional<CarrotFlight> AimBuild() override;
    void WinAnimationStart() override;

private:
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
    bool m_popupComing = false;
};

}  // namespace tt
