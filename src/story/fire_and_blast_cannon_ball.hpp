#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class Animator;
class GameObject;
class SpriteRenderer;

// The game a cannon serves: what the cannon ball's landings ask of it.
class CannonGame : public StagedGame {
public:
    // Shown where each ball lands, for a second.
    Prefab explosionEffect;
    // The cannon's own firing animation, stopped once the obstacle is down.
    Ref<Animator> cannonAnim;
    // The cannon fires again (its animation shows the next ball's flight).
    virtual void StartCannonShooting() = 0;
};

// The hero's cannon ball. Each landing (an animation event) blasts the wooden obstacle one stage
// further and has the cannon fire again; the third breaks it, stops the cannon and wins.
class FireAndBlastCannonBall : public Component {
public:
    static constexpr int kBlastsToWin = 3;
    static constexpr float kExplosionSeconds = 1;

    Ref<GameObject> ballFinalPos;
    int count = 0;
    Ref<SpriteRenderer> brokenWoodenObj;
    std::vector<SpritePtr> brokenImage;
    Ref<CannonGame> game;

    void Awake() override;
    void BlastTheBombAndChange();

private:
    // Run by the game: the ball's own object may be the one hidden at the win.
    Coroutine Win();
};

}  // namespace tt
