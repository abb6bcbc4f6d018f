#pragma once

#include <string>
#include <vector>

#include "flow/mini_game.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "story/health_bar.hpp"
#include "story/rabbit_jump_rig.hpp"

namespace tt {

// Index of the chosen skin among the six heroes, in the order of the cage and map pictures:
// "Zavodid Izevir" 0, "Arab" 1, "Chinese" 2, "Egyptian" 3, "Hipster" 4, "Indiana" 5; -1 for any
// other id.
int HeroSkinIndex(const std::string& skinId);

// What the story controllers share: the hero of their scene and its reactions.
class StoryGame : public MiniGame {
public:
    // The hero rig of the scene, named by the scene as it is built.
    Ref<RabbitJumpRig> hero;
    // The hero: the scene's, or else the first active rig, looked up once.
    RabbitJumpRig* Hero();

    // What the villain's shots in this game's scene (a laser, a falling rock) ask of the game.
    // The villain holds its fire: the game stands still, is decided or is lost.
    virtual bool HoldsFire() const { return StaysPut(); }
    // The hero bars a shot takes from; none where the hero has no bar (the shot only stuns).
    virtual std::vector<Ref<HealthBarCut>> ShotBars() const { return {}; }
    // A shot stunned the hero: stunned, then idle once the stun is over unless the hero stays put.
    virtual void StunnedToIdle();
    // The game is decided or lost: the hero no longer returns to idle after a reaction.
    bool HeroStaysPut() const { return StaysPut(); }

    // What a hero that throws on its own (a picture-animated hero, CharacterThemeAnimation) asks.
    // The hero stops throwing: the duel is won or lost.
    virtual bool ThrowsOver() const { return StaysPut(); }
    // Seconds between two throws: 1 to 5.
    virtual float ThrowPause() const;
    // A throw has come down (the end of its animation).
    virtual void ThrowEnded() {}

protected:
    // Hero Jumpx2, then back to idle once the jump is over (see IdleReturn).
    void CheerAndIdle();
    // `rig` (none: no jump) jumps for joy, Jumpx3, and the sequence waits until the jump is over.
    Coroutine JumpForJoy(RabbitJumpRig* rig);
    // Waits `seconds`, then idles the hero unless StaysPut() says otherwise by then.
    Coroutine IdleReturn(float seconds);
    virtual bool StaysPut() const { return false; }
    CoroutineHandle m_idleReturn{};
};

}  // namespace tt
