#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;

// What the level manager asks of the story-level intro card: which level it introduces, and to
// start the story once the card is put away.
class SpecialLevelStarter : public Component {
public:
    virtual void SetLevelObject(const Ref<GameObject>& levelObject) = 0;
    virtual void SpecialLevelStart() = 0;
};

// The hero avatar of the normal top panel, whose moods follow the tray and the level's outcome.
// The story side draws it; the tray and the level manager reach it through GameManager::avatar.
class LevelAvatar : public Component {
public:
    virtual void Idle_Loop() = 0;
    virtual void Frightened() = 0;
    virtual void SmileAnimation() = 0;
};

// A weapon the level data hides under a story board's tiles (the big carrot): the board places it
// and tells it how many carrots it holds; the story fires them once no tile covers it.
class HiddenWeapon : public Component {
public:
    virtual void SetCarrotsToFire(int count) = 0;
};

// A lock cloud on the map, as the map milestones drive it.
class MapLock : public Component {
public:
    int cloudindex = 0;
    bool cloudShow = false;
    // Shows the cloud as the saved progress has it.
    virtual void showMap() = 0;
    // Plays the cloud's unlock; the skin offer follows when it ends.
    virtual void unlockMap() = 0;
};

}  // namespace tt

namespace tt {

// The map screen's part in a first win: the pile of coins credited on arrival.
class CoinCreditScreen {
public:
    virtual ~CoinCreditScreen() = default;
    virtual void ShowCoinAnimation() = 0;
};

}  // namespace tt
