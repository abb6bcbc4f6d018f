#pragma once

#include <vector>

#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class GameObject;
class Transform;

// The hero stands on a magic carpet facing the wazir and throws at him on its own, 1 to 5 s apart.
// Each magic match lifts the carpet a level; once it is at the top, the next throw that comes
// down stuns the wazir and wins, and the hero jumps for joy on the carpet.
class BeatTheWazir : public StagedGame {
public:
    static inline Ref<BeatTheWazir> instance;
    // The carpet's top level: the lift that reaches it waits for the winning throw.
    static constexpr int kTopLevel = 2;
    static constexpr float kLiftSeconds = 0.5f;
    // From the wazir's fall to the hero's jump for joy.
    static constexpr float kCheerDelay = 0.5f;
    // How long a landing effect shows before it goes.
    static constexpr float kLandingSeconds = 1.0f;

    // The throwing hero picture, hidden at the win for the hero rig that jumps.
    Ref<GameObject> bunny;
    Ref<GameObject> wazir;
    Ref<GameObject> wazirStunned;
    Ref<Transform> carpet;
    bool levelWin = false;
    Ref<GameObject> rabitAnimation;
    int bunnyPosCount = 0;
    // The carpet's heights, from the ground up.
    std::vector<Ref<Transform>> carpetNextLevels;
    Prefab particleTrail;
    Ref<Transform> destinationPosition;
    Prefab particleObjects;
    Ref<Transform> parentObject;

    BeatTheWazir() { buildSound = &SoundController::magicTileEffect; }
    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::BeatTheWazir; }
    std::optional<CarrotFlight> AimBuild() override;
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

    // The hero's throws stop once the wazir is beaten, or the level is decided otherwise.
    bool ThrowsOver() const override;
    // A throw came down: with the carpet at the top it is the winning one.
    void ThrowEnded() override;

private:
    // One magic match (BunnyPosChange), after the effects' flight and the magic sound: the landing
    // effect and the next carpet level. A match once the carpet is at the top changes nothing.
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
};

}  // namespace tt
