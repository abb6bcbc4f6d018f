#pragma once

#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

class GameObject;
class SpriteRenderer;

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

}  // namespace tt
