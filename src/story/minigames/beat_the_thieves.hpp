#pragma once

#include <vector>

#include "platform/coroutine.hpp"
#include "story/health_bar.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class GameObject;
class Transform;

// The tiger's thieves: each carrot match knocks one out; when only the last of the list is left
// the level is won. The thieves throw at the hero, 2 off the bar a hit.
class BeatTheThieves : public StagedGame {
public:
    static inline Ref<BeatTheThieves> instance;
    static constexpr float kLoseWait = 0.5f;

    std::vector<Ref<GameObject>> thieves;
    int thievesCount = 0;
    bool isThisLevelComplete = false;
    bool levelFailed = false;
    // Where the carrot's trail lands on each thief.
    std::vector<Ref<Transform>> particlePos;
    Ref<Transform> targetPosition;
    std::vector<Ref<HealthBarCut>> healthBar;

    void Awake() override;
    void OnDestroy() override { hero_bars::Show(healthBar, false); }

    MiniGameKind Kind() const override { return MiniGameKind::BeatTheThieves; }
    void SpecialLevelStart() override;
    // Hits still in the air when the bar empties find the game lost already.
    void LoseAnimation() override {
        if (!levelFailed) StartCoroutine(LoseSequence());
    }
    std::optional<CarrotFlight> AimCarrot() override;
    // A throw (or a falling rock) hit the hero: stunned, then idle, unless the duel is over.
    void StunnedToIdle() override {
        if (!StaysPut()) StoryGame::StunnedToIdle();
    }
    // The villains wait for the story to start (the intro card put away).
    bool HoldsFire() const override { return !m_started || isLevelComplete || levelFailed || Won(); }
    std::vector<Ref<HealthBarCut>> ShotBars() const override { return healthBar; }
    // Seconds between a thief's throws: 1 to 5.
    static int GetRandomNumber();

protected:
    bool StaysPut() const override { return levelFailed || Won(); }

private:
    void NextStage() override;
    void CarrotCounted() override;
    Coroutine WinSequence();
    Coroutine LoseSequence();
    int Thieves() const { return static_cast<int>(thieves.size()); }
    bool m_started = false;
};

}  // namespace tt
