#pragma once

#include <vector>

#include "story/minigames/magic_picture_game.hpp"

namespace tt {

// Watermelons for the feast: each magic triple brings one more and the counter shows it; the
// last counter picture is the whole harvest and the level is won. A match after that leaves the
// counter at the harvest.
class CollectTheWatermelon : public MagicPictureGame {
public:
    static inline Ref<CollectTheWatermelon> instance;
    static constexpr float kWinPopupSeconds = 1.3f;

    // The counter's picture (the field keeps its first spelling).
    Ref<SpriteRenderer> watremelonCounter;
    // The counter from none (shown at the start) to the harvest.
    std::vector<SpritePtr> counterSprites;
    int watermelonCount = 0;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::CollectTheWatermelon; }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

private:
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
};

}  // namespace tt
