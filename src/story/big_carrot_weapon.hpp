#pragma once

#include <vector>

#include "flow/level_hooks.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"

namespace tt {

class Collider2D;
class GameObject;

// The big carrot hidden under a story board's tiles. Once the last tile over it has left, it fires
// its carrots one by one, 0.2 s apart, each flying to the story's target like a matched carrot,
// and disappears after the last.
class BigCarrotWeapon : public HiddenWeapon {
public:
    static inline Ref<BigCarrotWeapon> instance;
    static constexpr float kFireGap = 0.2f;

    int totalCarrotToFire = 0;
    // The tiles lying over it now.
    std::vector<Ref<GameObject>> tiles;

    void Awake() override { instance = this; }
    void SetCarrotsToFire(int count) override { totalCarrotToFire = count; }
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    bool fired() const { return m_fired; }

private:
    Coroutine Fire();
    bool m_fired = false;
};

}  // namespace tt
