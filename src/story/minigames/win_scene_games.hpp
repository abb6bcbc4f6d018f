#pragma once

#include <vector>

#include "platform/coroutine.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

class GameObject;
class SpriteRenderer;
class Transform;

// A wall the carrots knock down piece by piece, each carrot one piece not yet taken. It never
// decides the level; when the level is won some other way, the win chain opens the popup. Once
// every piece is down the carrots fly on through the gap to the next game of the scene that takes
// carrots (the tiger behind the wall), or, with none there, go without a hit.
class DestroyWallwithCarrot : public StoryGame {
public:
    static inline Ref<DestroyWallwithCarrot> instance;
    static constexpr float kWinWait = 1.35f;

    std::vector<Ref<GameObject>> wall;
    std::vector<Ref<GameObject>> usedwall;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::DestroyWallwithCarrot; }
    // A piece not yet taken; once every piece is down, what stands behind the wall.
    std::optional<CarrotFlight> AimCarrot() override;
    void CarrotHit(const CarrotFlight& flight) override;
    void WinAnimationStart() override { AnimationStart(); }
    void AnimationStart();

private:
    Coroutine WinSequence();
    // The game the carrots reach once the wall is down.
    MiniGame* BehindTheWall();
};

// The win of a scene where the hero finds the map: he walks up, takes it and beams.
class BunnyFindsMap : public StoryGame {
public:
    static inline Ref<BunnyFindsMap> instance;
    static constexpr Vec3 kWalkTo{0.3f, -1, 0};

    Ref<SpriteRenderer> bunny;
    Ref<GameObject> map;
    SpritePtr happyBunny;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::BunnyFindsMap; }
    void WinAnimationStart() override { AnimationStart(); }
    void AnimationStart();

private:
    Coroutine WinSequence();
};

// The win of the plane scene: the hero's plane climbs, the tiger falls behind, the plane lands.
class BunnyPlaneCrash : public StoryGame {
public:
    static inline Ref<BunnyPlaneCrash> instance;
    static constexpr float kLegSeconds = 1;
    static constexpr float kLegWait = 1.35f;

    Ref<Transform> plane;
    Ref<Transform> tiger;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::BunnyPlaneCrash; }
    void WinAnimationStart() override { AnimationStart(); }
    void AnimationStart();

private:
    Coroutine WinSequence();
};

}  // namespace tt
