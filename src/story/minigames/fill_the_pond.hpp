#pragma once

#include <vector>

#include "story/minigames/magic_picture_game.hpp"

namespace tt {

// A dry pond: each magic triple fills it one picture further and the hero jumps for joy; the last
// picture is the full pond and the level is won. A match after that keeps the pond full.
class FillThePond : public MagicPictureGame {
public:
    static inline Ref<FillThePond> instance;
    static constexpr float kWinPopupAfterJumpSeconds = 1.0f;

    Ref<SpriteRenderer> pond;
    // From the dry bed (shown at the start) to the full pond.
    std::vector<SpritePtr> waterPond;
    int waterCount = 0;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::FillThePond; }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

private:
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
};

}  // namespace tt
