#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

// Swaps the object's picture through its list, one every 0.1 s, for as long as it is shown.
class AnimationFromSprites : public Component {
public:
    static constexpr float kFrameSeconds = 0.1f;
    std::vector<SpritePtr> animatedSprites;

    void Start() override;

private:
    Coroutine Loop();
};

}  // namespace tt
