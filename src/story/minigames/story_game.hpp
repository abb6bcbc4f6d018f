#pragma once

#include "flow/mini_game.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "story/rabbit_jump_rig.hpp"

namespace tt {

// What the story controllers share: the hero of their scene and its reactions.
class StoryGame : public MiniGame {
public:
    // The hero rig of the scene; the first active one when the scene names none.
    Ref<RabbitJumpRig> hero;

protected:
    RabbitJumpRig* Hero();
    // Hero Jumpx2, then back to idle once the jump is over (see IdleReturn).
    void CheerAndIdle();
    // Waits `seconds`, then idles the hero unless StaysPut() says otherwise by then.
    Coroutine IdleReturn(float seconds);
    virtual bool StaysPut() const { return false; }
    CoroutineHandle m_idleReturn{};
};

}  // namespace tt
