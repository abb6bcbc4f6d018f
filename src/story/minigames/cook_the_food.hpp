#pragma once

#include <optional>
#include <vector>

#include "platform/coroutine.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class SpriteRenderer;
class Transform;

// Three formation matches light the cooking fire a picture further each; the third cooks the meal
// and wins. Matches after the third leave the fire as it is.
class CookTheFood : public StagedGame {
public:
    static inline Ref<CookTheFood> instance;
    static constexpr int kFiresToWin = 3;
    // The landing puff rises from the flames.
    static constexpr Vec3 kEffectOffset{0, 0.3f, 0};
    static constexpr float kEffectScale = 1.7f;
    // From the third fire: the meal is ready, the hero is happy, then the win.
    static constexpr float kCookedWait = 1;
    static constexpr float kHappyWait = 0.5f;
    static constexpr float kWinPopupWait = 0.3f;

    // The fire's picture, and its pictures from cold (0) to cooked (kFiresToWin).
    Ref<SpriteRenderer> fireObject;
    std::vector<SpritePtr> fire_obj;
    int fireCount = 0;
    Prefab particleObjects;
    Prefab particleTrail;
    Ref<Transform> targetPos;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::CookTheFood; }
    std::optional<CarrotFlight> AimBuild() override;
    void WinAnimationStart() override;

private:
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
    bool m_popupComing = false;
};

}  // namespace tt
