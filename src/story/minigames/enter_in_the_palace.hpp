#pragma once

#include <vector>

#include "platform/math.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class SpriteRenderer;

// Formation matches raise a palace picture by picture; with the last picture the hero jumps for
// joy and walks in.
class EnterInThePalace : public StagedGame {
public:
    static inline Ref<EnterInThePalace> instance;
    // The step's sparkle lies this far below `targetPos` (under it, before its x offset).
    static constexpr float kLandingDrop = -3;
    static constexpr float kLandingHeight = 1.9f;
    static constexpr float kWinWait = 1;

    // The sparkle's x offset (b) and x scale (a) by the pictures raised before the step; from the
    // fourth step on it keeps `targetPos`'s place and the template's own size.
    struct Landing {
        float xScale;
        float xOffset;
    };
    static constexpr Landing kLandings[] = {{2.1f, 0.7f}, {2.9f, 0.2f}, {3.4f, 0.1f}};

    Ref<SpriteRenderer> palace;
    std::vector<SpritePtr> palaceSprites;
    int palaceCount = 0;
    Prefab particleObjects;
    Prefab particleTrail;
    Ref<Transform> targetPos;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::EnterInThePalace; }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    std::optional<CarrotFlight> AimBuild() override;

    // The sparkle a step lands with, by the pictures raised before it: null without a template.
    GameObject* Land(int before);

protected:
    bool StaysPut() const override { return Won(); }

private:
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
    int LastPicture() const { return static_cast<int>(palaceSprites.size()) - 1; }
};

}  // namespace tt
