#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class GameObject;
class SpriteRenderer;

// A story character animated picture by picture. A "thief" winds up and throws at the hero, again
// and again, until its game is lost or it is knocked out; any other character plays its pictures
// once, letting go of what it holds (its first child) after the fourth.
class CharacterAnimationFromScript : public Component {
public:
    static constexpr float kThiefFrameSeconds = 0.1f;
    static constexpr float kFrameSeconds = 0.4f;
    static constexpr int kLetGoAfterFrame = 3;

    std::vector<SpritePtr> animatedSprites;
    Ref<GameObject> mapObject;
    // The thief's throw object (a ThiefThrowObject).
    Ref<GameObject> throwObject;
    // The picture being swapped; the one on this object when none is named.
    Ref<SpriteRenderer> image;

    void Awake() override;
    void startAnimation();

private:
    Coroutine ThiefLoop();
    Coroutine PlayOnce();
};

// What a thief throws: it flies to the hero in 1 s, stuns the hero and takes 2 off the bar.
class ThiefThrowObject : public Component {
public:
    static constexpr float kFlightSeconds = 1.0f;
    Vec3 initialPosition{};
    Ref<Transform> targetPos;

    // Taken when first shown, which is also the moment of the first throw.
    void Awake() override;
    void StartThrow();
};

}  // namespace tt
