#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Collider2D;
class StoryGame;

// A falling rock. On the hero ("bunny") it stuns and takes 2 off every bar of its game; the hero's
// "shield" or "mask" stops it harmlessly; anything else it falls past.
class Rock : public Component {
public:
    static constexpr const char* kHero = "bunny";
    static constexpr const char* kShield = "shield";
    static constexpr const char* kMask = "mask";

    // The game whose hero the rocks fall on.
    Ref<StoryGame> game;

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool m_spent = false;
};

}  // namespace tt
