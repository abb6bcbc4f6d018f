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

// A rope path over a gap, six pieces long. The first formation match ties the rope on and lays two
// pieces, each later match one; the fifth completes the path and the hero walks it, then jumps to
// the far side, which wins. Matches after the sixth piece change nothing.
class CrossThePath : public StagedGame {
public:
    static inline Ref<CrossThePath> instance;
    static constexpr int kPieces = 6;
    // The landing puff shows this far over the middle of the rope, at this size.
    static constexpr float kEffectRise = 0.15f;
    static constexpr Vec3 kEffectScale{0.8f, 1, 1};
    // The final jump is this much shorter than the hero's jump in place.
    static constexpr float kFinalJumpShortfall = 0.5f;
    // The walk, the hero object's default state; it ends with the event StartFinalJump.
    static constexpr const char* kWalkState = "Walk";

    std::vector<Ref<GameObject>> pathObjs;
    int pathObjCount = 0;
    // The walking hero, with the walk's animator.
    Ref<Animator> charcterRef;
    Ref<Transform> finalPos;
    Prefab particleTrail;
    Prefab particleObjects;
    Ref<Transform> destinationPosition;
    Ref<Transform> parentObject;
    // The rope's glow, shown once the rope is tied on.
    Ref<GameObject> defaultParticlesForRope;

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::CrossThePath; }
    std::optional<CarrotFlight> AimBuild() override;
    void BuildStep() override { StartCoroutine(MakePath(false)); }
    void WinAnimationStart() override;
    void StartFinalJump();

private:
    // One piece: after the effects' flight, or one frame after the first piece for the second.
    Coroutine MakePath(bool secondOfTheFirst);
    Coroutine StartWalk();
    Coroutine WinSequence();
    bool m_jumping = false;
    bool m_popupComing = false;
};

}  // namespace tt
