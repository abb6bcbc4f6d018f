#pragma once

#include <vector>

#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class Animator;
class GameObject;

// The hero crosses a maze one path at a time: each magic match lights the next path at once (no
// build effect flies here), and a second later the hero walks it. The last path wins.
class CrossTheMaze : public StagedGame {
public:
    static inline Ref<CrossTheMaze> instance;
    // From a path lighting up to the hero setting off along it.
    static constexpr float kWalkDelay = 1.0f;
    static constexpr float kWinWait = 5.0f;
    // The hero's animator is told "Path1", "Path2", ...: walk to the end of that path.
    static constexpr const char* kPathTrigger = "Path";

    // The paths, in the order they open; hidden until then.
    std::vector<Ref<GameObject>> effects;
    int effectCount = 0;
    Ref<Animator> characterReference;

    CrossTheMaze() { buildSound = &SoundController::magicTileEffect; }
    void Awake() override { instance = this; }
    MiniGameKind Kind() const override { return MiniGameKind::CrossTheMaze; }
    void BuildStep() override { StartCoroutine(EnableEffects()); }
    void WinAnimationStart() override { StartCoroutine(WinSequence()); }

    // One magic match. A match after the last path has opened lights nothing and walks nowhere.
    Coroutine EnableEffects();

private:
    Coroutine WinSequence();
};

}  // namespace tt
