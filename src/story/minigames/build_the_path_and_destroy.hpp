#pragma once

#include <optional>
#include <vector>

#include "platform/coroutine.hpp"
#include "platform/resources.hpp"
#include "story/fire_and_blast_cannon_ball.hpp"

namespace tt {

class Animator;
class Transform;

// Four formation matches lay a path to the hero's cannon; on the fourth the hero walks it, turns
// and fires. Three cannon balls break the wooden obstacle a stage each, and the third wins (see
// FireAndBlastCannonBall).
class BuildThePathAndDestroy : public CannonGame {
public:
    static inline Ref<BuildThePathAndDestroy> instance;
    static constexpr int kPieces = 4;
    // The first three pieces make the hero jump.
    static constexpr int kLastJumpingPiece = 3;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kFillRunSeconds = 1.0f;
    // The landing puff sits this far over the piece, at this size.
    static constexpr float kEffectRise = 0.2f;
    static constexpr float kEffectScale = 1.2f;
    static constexpr float kWinPopupWait = 0.3f;
    // The walk, the hero object's default state; it ends with the event StartCannonShooting.
    static constexpr const char* kWalkState = "Walk";
    static constexpr const char* kFireTrigger = "Fire";

    // The path's pieces, hidden at the start; each one's child 0 is where its puff lands.
    std::vector<Ref<Transform>> pathObjs;
    // The walking hero, with the walk's animator.
    Ref<Animator> bunny;
    int bulletObjCount = 0;
    // One child a piece: the anchor of that piece's landing puff.
    Ref<Transform> parentObject;
    Prefab particleTrail;
    Ref<Transform> destinationPosition;
    Prefab particleObjects;
    std::vector<Ref<Transform>> destinationPoints;

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::BuildThePathAndDestroy; }
    // A match's effects fly to the piece that match builds, even while an earlier step still waits.
    std::optional<CarrotFlight> AimBuild() override;
    void WinAnimationStart() override;
    // The hero faces the obstacle and the cannon fires its next ball.
    void StartCannonShooting() override;

private:
    Coroutine BuildPiece() override;
    // The walk's end: the hero stands, then the shooting starts.
    void WalkEnded();
    Coroutine WinSequence();
    bool m_popupComing = false;
};

}  // namespace tt
