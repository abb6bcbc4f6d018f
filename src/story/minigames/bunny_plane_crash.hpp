#pragma once

#include "platform/coroutine.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

class Transform;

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
