#pragma once

#include <vector>
#include "platform/coroutine.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

class GameObject;

// A wall the carrots knock down piece by piece, each carrot one piece not yet taken. It never
// decides the level; when the level is won some other way, the win chain opens the popup. Once
// every piece is down the carrots fly on through the gap to the game behind the wall (the tiger's
// health), or, with none there, go without a hit.
class DestroyWallwithCarrot : public StoryGame {
public:
    static inline Ref<DestroyWallwithCarrot> instance;
    static constexpr float kWinWait = 1.35f;

    std::vector<Ref<GameObject>> wall;
    std::vector<Ref<GameObject>> usedwall;
    // The game the carrots reach once the wall is down, named by the scene.
    Ref<MiniGame> behindTheWall;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::DestroyWallwithCarrot; }
    // A piece not yet taken; once every piece is down, what stands behind the wall.
    std::optional<CarrotFlight> AimCarrot() override;
    void CarrotHit(const CarrotFlight& flight) override;
    void WinAnimationStart() override { AnimationStart(); }
    void AnimationStart();

private:
    Coroutine WinSequence();
};

}  // namespace tt
