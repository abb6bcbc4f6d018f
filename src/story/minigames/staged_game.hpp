#pragma once

#include <optional>
#include <vector>

#include "flow/sound_controller.hpp"
#include "platform/coroutine.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

class GameObject;

// The entry `index` of a stage list; null past either end.
template <class T>
T* StageAt(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}
// Shows stage `index` of the list and hides every other.
void ShowOnlyStage(const std::vector<Ref<GameObject>>& stages, int index);

// A story game that moves through stages: carrots land one by one and every third of them (one
// carrot match) brings the next stage; a matched triple of build or magic tiles brings one build
// step. The game says what a stage shows and when its goal is reached; the base counts, aims and
// wins once.
class StagedGame : public StoryGame {
public:
    // Where a carrot goes unless the game aims each one itself (set by the scene).
    CarrotFlight carrotAim;
    // Villain attacks stand still: set by the pause popup and out of space, cleared on resume.
    bool isLevelComplete = false;
    // Carrots landed so far.
    int tempCount = 0;
    // Build triples matched so far; their steps may still be waiting for their effects.
    int buildStepsStarted = 0;

    std::optional<CarrotFlight> AimCarrot() override { return carrotAim; }
    void CarrotHit(const CarrotFlight&) override { StartCoroutine(CarrotLanded()); }
    void BuildStep() override {
        buildStepsStarted += 1;
        StartCoroutine(BuildTriple());
    }
    void SuspendAttacks(Suspension) override { isLevelComplete = true; }
    void ResumeAttacks(Suspension) override { isLevelComplete = false; }

    // The build effects' flight before a build step shows (their wait, spiral and move), and the
    // rest after it.
    static constexpr float kBuildFlightSeconds = 1.1f;
    static constexpr float kBuildRestSeconds = 0.5f;

protected:
    // Seconds from a carrot's landing to its count; 0 counts it at the landing.
    float hitWait = 0.1f;
    // Played as a build step shows: the formation tiles' sound, or the magic tiles'.
    SoundInfo SoundController::*buildSound = &SoundController::formationTileEffect;

    // One carrot match: the next stage.
    virtual void NextStage() {}
    // Every carrot, once counted (and after the stage of the third): the goal test.
    virtual void CarrotCounted() {}
    // One build or magic triple, once its effects have arrived: the next piece.
    virtual Coroutine BuildPiece() { co_return; }
    // A piece that fills from its left edge (build_pieces::SetFill): every frame adds the frame
    // time to an elapsed time and fills it to elapsed / fillSeconds (at most 1); ends once the
    // elapsed time reaches runSeconds. A member, as the fuzzing build's compiler refuses this
    // coroutine as a free function.
    Coroutine FillPiece(Ref<Transform> piece, float fillSeconds, float runSeconds);

    // True the first time only: the goal is reached once, however many carrots find it reached.
    bool WinOnce();
    bool Won() const { return m_won; }
    // The game state Win, then this game's win animation.
    void DeclareWin();
    // A carrot lands: counted, every third a stage, then the goal test. Restartable by a game whose
    // stages run on by themselves.
    Coroutine CarrotLanded();

private:
    Coroutine BuildTriple();
    bool m_won = false;
};

}  // namespace tt
