#pragma once

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;
class StoryGame;
class Transform;

// A villain's laser: each shot (an animation event of the scene) flies the beam to the hero in
// 0.4 s, stuns the hero, takes 10 off every bar of the game and puts the beam back. It holds fire
// while its game does (paused, decided, lost, or its lesson not yet taught).
class ShootLaser : public Component {
public:
    static constexpr float kFlightSeconds = 0.4f;

    Vec3 startPosition{};
    Ref<GameObject> laserObject;
    Ref<Transform> targetPos;
    // The game the laser belongs to.
    Ref<StoryGame> game;

    void Awake() override;
    void Start() override;
    void FireLaser();

private:
    void Arrived();
    Coroutine IdleReturn(float seconds);
};

}  // namespace tt
