#pragma once

#include <string>
#include <vector>

#include "platform/coroutine.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

class GameObject;
class SpriteRenderer;
class Transform;

// Index of the chosen skin among the six heroes, in the order of the cage and map pictures:
// "Zavodid Izevir" 0, "Arab" 1, "Chinese" 2, "Egyptian" 3, "Hipster" 4, "Indiana" 5; -1 for any
// other id.
int HeroSkinIndex(const std::string& skinId);

// One cage picture per stage, for one hero skin.
struct CageSkins {
    std::vector<SpritePtr> cageskin;
};

// A friend in a cage: three carrot matches crack it, then it falls apart on its own in two more
// stages (the board stops taking taps meanwhile) and the friend is free.
class BreakTheCage : public StoryGame {
public:
    static inline Ref<BreakTheCage> instance;
    static constexpr int kStagesByCarrots = 3;
    static constexpr int kLastStage = 5;

    std::vector<Ref<GameObject>> cageObject;
    std::vector<CageSkins> cageSkin;
    int cageCount = 0;
    Prefab particleTrail;
    Prefab explosionEffect;
    Ref<Transform> targetPosition;
    // The freed friend, a hero rig of its own.
    Ref<GameObject> characterReference;
    int currentBunny = 0;
    int tempCount = 0;

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::BreakTheCage; }
    std::optional<CarrotFlight> AimCarrot() override;
    void CarrotHit(const CarrotFlight&) override { StartCoroutine(CageBreaking()); }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    Coroutine CageBreaking();

private:
    void ShowOnly(int stage);
    Coroutine WinSequence();
    bool m_won = false;
};

// Bear traps on the hero's path: each carrot match springs one, and the hero steps on to the next
// ("Step" + the traps sprung, on its animator); four matches clear the path.
class DestroyBearTraps : public StoryGame {
public:
    static inline Ref<DestroyBearTraps> instance;
    static constexpr int kTraps = 4;
    static constexpr float kWinWait = 1.5f;

    std::vector<Ref<GameObject>> trapsObject;
    int trapsCount = 0;
    std::vector<Ref<Transform>> trapPositions;
    Ref<Transform> targetPosition;
    Ref<GameObject> characterReference;
    int tempCount = 0;

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::DestroyBearTraps; }
    std::optional<CarrotFlight> AimCarrot() override;
    void CarrotHit(const CarrotFlight&) override { StartCoroutine(DestroyTraps()); }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    Coroutine DestroyTraps();

private:
    Coroutine WinSequence();
    bool m_won = false;
};

// The tiger's stone face: three carrot matches crumble it picture by picture.
class DestroyTheStatueFace : public StoryGame {
public:
    static inline Ref<DestroyTheStatueFace> instance;
    static constexpr int kStages = 3;

    std::vector<SpritePtr> statueObject;
    int statueCount = 0;
    Prefab particleTrail;
    Prefab explosionEffect;
    Ref<Transform> statuePosition;
    Ref<SpriteRenderer> statue;
    int tempCount = 0;

    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::DestroyTheStatueFace; }
    std::optional<CarrotFlight> AimCarrot() override;
    void CarrotHit(const CarrotFlight&) override { StartCoroutine(DestroyStatue()); }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }
    Coroutine DestroyStatue();
    // The statue's laser is this level's attack: it stops for the pause popup and a full tray like
    // every villain's, and for good once the face is down.
    void SuspendAttacks(Suspension) override { isLevelComplete = true; }
    void ResumeAttacks(Suspension) override { isLevelComplete = false; }
    bool HoldsFire() const override { return m_won || isLevelComplete; }
    bool isLevelComplete = false;

private:
    Coroutine WinSequence();
    bool m_won = false;
};

// The tiger's house hides the map: three carrot matches bring it down, a fourth stage follows on
// its own, and the hero (in the chosen skin's picture) picks the map up.
class StealTheMap : public StoryGame {
public:
    static inline Ref<StealTheMap> instance;
    static constexpr int kStagesByCarrots = 3;
    static constexpr float kPickFrameSeconds = 0.5f;
    static constexpr int kMapLeavesAtFrame = 3;

    std::vector<Ref<GameObject>> treeObject;
    int treeCount = 0;
    // One picture-animated hero per skin; its first child is the map it picks up.
    std::vector<Ref<GameObject>> bunnys;
    Ref<GameObject> currentBunny;
    Ref<GameObject> skeletalHero;
    Ref<Transform> targetPosition;
    Vec3 heroRestPosition{};
    int tempCount = 0;

    void Awake() override { instance = this; }
    void Start() override;
    MiniGameKind Kind() const override { return MiniGameKind::StealTheMap; }
    std::optional<CarrotFlight> AimCarrot() override;
    void CarrotHit(const CarrotFlight&) override { StartCoroutine(TigerHouseBreaking()); }
    void WinAnimationStart() override;
    Coroutine TigerHouseBreaking();

protected:
    bool StaysPut() const override { return treeCount > 2; }

private:
    void ShowOnly(int stage);
    Coroutine WinSequence();
    bool m_winStarted = false;
};

}  // namespace tt
