/*
 * Drives the shared timing of staged games. Each landed carrot runs its own CarrotLanded, and each
 * build triple its own BuildTriple, which call the hooks a game overrides.
 */
#include "story/minigames/staged_game.hpp"

#include "platform/game_object.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

void ShowOnlyStage(const std::vector<Ref<GameObject>>& stages, int index) {
    // Hiding all of them first means an index outside the list leaves no stage showing.
    for (const Ref<GameObject>& stage : stages)
        if (stage) stage->SetActive(false);
    if (GameObject* shown = StageAt(stages, index)) shown->SetActive(true);
}

bool StagedGame::WinOnce() {
    if (m_won) return false;
    m_won = true;
    return true;
}

void StagedGame::DeclareWin() {
    story::SetGameState(GameState::Win);
    WinAnimationStart();
}

Coroutine StagedGame::CarrotLanded() {
    if (hitWait > 0) co_await WaitForSeconds(hitWait);
    tempCount += 1;
    if (tempCount % 3 == 0) NextStage();
    CarrotCounted();
}

Coroutine StagedGame::BuildTriple() {
    co_await WaitForSeconds(kBuildFlightSeconds);
    story::PlaySound(buildSound);
    co_await BuildPiece();
    co_await WaitForSeconds(kBuildRestSeconds);
}

Coroutine StagedGame::FillPiece(Ref<Transform> piece, float fillSeconds, float runSeconds) {
    float elapsed = 0;
    if (piece) build_pieces::SetFill(*piece, 0);
    while (elapsed < runSeconds) {
        co_await NextFrame();
        // Time is added before filling, so the last step reaches at least runSeconds /
        // fillSeconds: running 1 s of a 2 s fill stops at half or slightly above.
        elapsed += Time::DeltaTime();
        if (piece) build_pieces::SetFill(*piece, elapsed / fillSeconds);
    }
}

}  // namespace tt
