#pragma once

#include <vector>

#include "story/minigames/magic_picture_game.hpp"

namespace tt {

// A seed in the meadow: each magic triple grows it one stage, the second and third stages in two
// pictures 0.2 s apart; the third stage is the flower in bloom and the level is won. Matches
// after that change nothing.
class GrowTheFlower : public MagicPictureGame {
public:
    static inline Ref<GrowTheFlower> instance;
    static constexpr int kStagesToWin = 3;
    static constexpr float kSecondPictureSeconds = 0.2f;
    static constexpr float kWinPopupSeconds = 1.3f;

    // The first entry carries the flower's picture.
    std::vector<Ref<GameObject>> flowerObjs;
    int flowerObjCount = 0;
    SpritePtr stage0;
    // Two pictures each: the stage, then the stage opened out.
    std::vector<SpritePtr> stage1;
    std::vector<SpritePtr> stage2;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::GrowTheFlower; }
    // Started by the level's win chain.
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

private:
    Coroutine BuildPiece() override;
    Coroutine Grow(int stage);
    Coroutine WinSequence();
    void Show(const SpritePtr& picture);
};

}  // namespace tt
