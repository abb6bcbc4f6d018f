#pragma once

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace tt {

// The carrot a matched carrot tile fires at the story level's villain: it finds the game that
// takes carrots, flies to its target, leaves its trail and starts the game's hit. On a level whose
// mini-game takes no carrots it vanishes at once, having done nothing.
class WeaponCarrot : public Component {
public:
    static inline Ref<WeaponCarrot> instance;

    // Where the tray made it; the flight does not read it.
    Vec3 currentObjectPos{};
    // The trail and impact of the games that use the carrot's own.
    Prefab particleTrail;
    Prefab explosionEffect;

    static constexpr float kFindDelay = 0.01f;
    static constexpr float kFlySeconds = 0.35f;
    static constexpr float kStaySeconds = 0.4f;
    static constexpr float kAfterHitSeconds = 0.5f;

    void Awake() override { instance = this; }
    void Start() override { StartCoroutine(Fly()); }

private:
    Coroutine Fly();
};

}  // namespace tt
