#pragma once

#include "platform/coroutine.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

class GameObject;
class Transform;

// The villain's health on the carrot-throw levels: every carrot that reaches the tiger takes
// healthDeduct; below 1 the level is won, and the win chain hides the tiger and opens the popup.
class TigerHealth : public StoryGame {
public:
    static inline Ref<TigerHealth> instance;
    static constexpr float kWinPopupDelay = 0.3f;

    float health = 9;
    float healthDeduct = 1;
    Ref<GameObject> progressBar;
    // Where the carrots fly.
    Ref<Transform> referenceObj;
    Ref<GameObject> tiger;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::TigerHealth; }
    std::optional<CarrotFlight> AimCarrot() override;
    void CarrotHit(const CarrotFlight& flight) override;
    void WinAnimationStart() override { AnimationStart(); }
    void AnimationStart();

private:
    Coroutine WinSequence();
    // The carrots of the match after the winning one find the level won already.
    bool m_won = false;
};

}  // namespace tt
