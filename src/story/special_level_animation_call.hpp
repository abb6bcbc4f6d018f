#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class RabbitJumpRig;

// The animation events of the story scenes' animations: the hero's runs, idles and big jumps,
// and the monkey level's win at the end of the walk.
class SpecialLevelAnimationCall : public Component {
public:
    // The hero the events move, named by the scene as it is built.
    Ref<RabbitJumpRig> hero;

    void Awake() override;
    void SetRun();
    void SetIdle();
    void SetX3Jump();
    void SetX3JumpChapter3();
};

}  // namespace tt
