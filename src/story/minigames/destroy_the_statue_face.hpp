#pragma once

#include <vector>

#include "platform/sprite.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class SpriteRenderer;

// The tiger's stone face: three carrot matches crumble it picture by picture. Its eyes' laser is
// this level's attack: it stops for the pause popup and a full tray like every villain's, and for
// good once the face is down.
class DestroyTheStatueFace : public StagedGame {
public:
    static inline Ref<DestroyTheStatueFace> instance;
    static constexpr int kStages = 3;

    std::vector<SpritePtr> statueObject;
    int statueCount = 0;
    Ref<SpriteRenderer> statue;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::DestroyTheStatueFace; }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    bool HoldsFire() const override { return Won() || isLevelComplete; }

private:
    void NextStage() override;
    Coroutine WinSequence();
};

}  // namespace tt
