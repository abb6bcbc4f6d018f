#pragma once

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"

namespace tt {

// The effect a matched enemy tile sends into the monkey's scene: it flies to where the next
// snake will appear and marks it; on any other level it vanishes at once.
class EnemyObject : public Component {
public:
    static inline Ref<EnemyObject> instance;
    static constexpr float kImpactScale = 0.7f;

    void Awake() override { instance = this; }
    void Start() override { StartCoroutine(Fly()); }

private:
    Coroutine Fly();
};

}  // namespace tt
