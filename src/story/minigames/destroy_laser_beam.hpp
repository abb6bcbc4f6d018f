#pragma once

#include <vector>

#include "platform/resources.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class SpriteRenderer;

// Two statues guard the path with a laser beam and shoot at the hero (10 off the bar a shot);
// three formation matches cover the beam piece by piece, the statues go dark, and the hero runs
// through.
class DestroyLaserBeam : public StagedGame {
public:
    static inline Ref<DestroyLaserBeam> instance;
    static constexpr int kPieces = 3;
    // Where a step's sparkle lands under `parentObject`, and its size.
    static constexpr Vec3 kLandingAt{-1.9f, 1.5f, 0};
    static constexpr Vec3 kLandingScale{2.7f, 2, 3};
    // From the covering of the beam to the laser's stop.
    static constexpr float kStopWait = 0.5f;
    static constexpr float kWinWait = 0.3f;

    Ref<GameObject> beamObject;
    std::vector<Ref<GameObject>> formationObjects;
    int formationCount = 0;
    std::vector<Ref<SpriteRenderer>> statueObjects;
    Prefab particleObjects;
    Prefab particleTrail;
    Ref<Transform> parentObject;
    Ref<Transform> destinationPosition;
    bool isThisLevelComplete = false;
    bool levelFailed = false;
    std::vector<Ref<HealthBarCut>> healthBar;

    void Awake() override;
    void OnDestroy() override { hero_bars::Show(healthBar, false); }

    MiniGameKind Kind() const override { return MiniGameKind::DestroyLaserBeam; }
    void SpecialLevelStart() override;
    void LoseAnimation() override;
    std::optional<CarrotFlight> AimBuild() override;

    // The statues shoot once the story has started, until the beam is covered or the hero falls,
    // and stand still under the pause popup and a full tray.
    bool HoldsFire() const override;
    std::vector<Ref<HealthBarCut>> ShotBars() const override { return healthBar; }

protected:
    bool StaysPut() const override { return isThisLevelComplete || levelFailed; }

private:
    Coroutine BuildPiece() override;
    Coroutine Completion();
    bool m_started = false;
};

}  // namespace tt
