#pragma once

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"

namespace tt {

// The build effect a matched formation or magic tile sends into a build story's scene: one trail
// to each build game present, one after the other, a second each; then it is gone. On a level
// with no build game it vanishes at once.
class FormationObject : public Component {
public:
    static inline Ref<FormationObject> instance;
    // After the last trail, before it goes.
    static constexpr float kEndWait = 0.1f;

    void Awake() override { instance = this; }
    void Start() override { StartCoroutine(Fly()); }

private:
    Coroutine Fly();
};

}  // namespace tt
