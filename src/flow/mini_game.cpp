/*
 * Finds the story controller that should react to a flow event and passes the call on. The
 * forwarding functions differ in their order list and in the call they make, and do nothing when
 * no listed controller answers.
 */
#include "flow/mini_game.hpp"

#include <algorithm>

#include "flow/game_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"

namespace tt::mini_games {
namespace {

// A controller being destroyed with its level answers nothing.
bool Answers(const MiniGame* game) { return game && game->gameObject().activeInHierarchy(); }

}  // namespace

GameObject* MiniGameObject() {
    const auto* gm = GameManager::instance.Get();
    // A board with fewer than two children has no scene piece beside it, so the lookups built on
    // this find nothing.
    if (!gm || !gm->levelBoard || gm->levelBoard->childCount() < 2) return nullptr;
    return &gm->levelBoard->GetChild(1)->gameObject();
}

std::vector<MiniGame*> FindAll(std::span<const MiniGameKind> order) {
    std::vector<MiniGame*> found;
    GameObject* piece = MiniGameObject();
    if (!piece) return found;
    const std::vector<MiniGame*> carried = piece->GetComponents<MiniGame>();
    // The order list drives the outer loop, so rank comes from it and not from the piece: a list
    // of A, B with a piece carrying B, A gives A, B. A kind listed twice adds its controller once.
    for (MiniGameKind kind : order)
        for (MiniGame* game : carried)
            if (Answers(game) && game->Kind() == kind && std::find(found.begin(), found.end(), game) == found.end())
                found.push_back(game);
    return found;
}

MiniGame* Find(std::span<const MiniGameKind> order) {
    const std::vector<MiniGame*> found = FindAll(order);
    return found.empty() ? nullptr : found.front();
}

void FreezeForOutOfSpace() {
    if (MiniGame* game = Find(mini_game_order::kOutOfSpace)) game->SuspendAttacks(Suspension::OutOfSpace);
}

// Searches again with the list used for freezing, so both calls reach the same controller while
// the active ones stay the same.
void ResumeAfterOutOfSpace() {
    if (MiniGame* game = Find(mini_game_order::kOutOfSpace)) game->ResumeAttacks(Suspension::OutOfSpace);
}

void GamePause() {
    if (MiniGame* game = Find(mini_game_order::kPause)) game->SuspendAttacks(Suspension::Pause);
}

void GameResume() {
    if (MiniGame* game = Find(mini_game_order::kPause)) game->ResumeAttacks(Suspension::Pause);
}

void StartWinChain() {
    if (MiniGame* game = Find(mini_game_order::kWinChain)) game->WinAnimationStart();
}

}  // namespace tt::mini_games
