#pragma once

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"

namespace tt {

// A twinkling star on the lesson panel: it grows to twice its size and back, again and again,
// each time at its own pace.
class tutorialstarAnim : public Component {
public:
    void Start() override;

private:
    Coroutine Twinkle();
    Vec3 m_scale{1, 1, 1};
};

}  // namespace tt
