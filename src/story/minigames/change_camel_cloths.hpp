#pragma once

#include <vector>

#include "story/minigames/magic_picture_game.hpp"

namespace tt {

// The camel's old cloth: each magic triple weaves it into a finer one; the last picture is the
// festival cloth and the level is won. A match after that leaves the camel in its best.
class ChangeCamelCloths : public MagicPictureGame {
public:
    static inline Ref<ChangeCamelCloths> instance;
    static constexpr float kWinPopupSeconds = 1.3f;

    // The picture of the camel's cloth.
    Ref<SpriteRenderer> camel;
    // From the worn cloth (shown at the start) to the festival one.
    std::vector<SpritePtr> camelCloths;
    int clothCount = 0;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::ChangeCamelCloths; }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

private:
    Coroutine BuildPiece() override;
    Coroutine WinSequence();
};

}  // namespace tt
