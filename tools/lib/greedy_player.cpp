#include "lib/greedy_player.hpp"

#include <array>

namespace tt {
namespace {

constexpr uint32_t kRandomTapOneIn = 6;

// What the player expects of a take, from what it can see: a triple it finishes now, one it can
// finish from the free tiles, a pair, then anything else.
int Appeal(const BoardState& state, int tile, const std::array<int, kTileNameCount + 1>& inTray,
           const std::array<int, kTileNameCount + 1>& freeOfFace, bool trayPair) {
    switch (state.TypeOf(tile)) {
        case TileType::gold: return 100;
        case TileType::magic: return trayPair ? 55 : 1;
        case TileType::question: return 2;
        default: break;
    }
    const auto face = static_cast<std::size_t>(state.FaceOf(tile));
    if (state.TypeOf(tile) == TileType::half) return inTray[face] > 0 ? 20 : 3;
    if (inTray[face] >= 2) return 60;
    if (inTray[face] + freeOfFace[face] >= 3) return inTray[face] == 1 ? 50 : 40;
    if (inTray[face] == 1) return 20;
    return 5;
}

}  // namespace

uint32_t GreedyPlayer::Next() {
    // xorshift32: small, seeded, the same games on every machine.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return m_rng;
}

int GreedyPlayer::Choose(const BoardState& state) {
    const TrayModel& tray = state.Tray();
    std::array<int, kTileNameCount + 1> inTray{};
    bool trayPair = false;
    for (int i = 0; i < tray.Size(); ++i) {
        if (tray[i].magic) continue;
        inTray[static_cast<std::size_t>(tray[i].face)] += tray[i].half ? 0 : 1;
        if (i + 1 < tray.Size() && tray[i + 1].face == tray[i].face && !tray[i].half && !tray[i + 1].half) trayPair = true;
    }
    std::array<int, kTileNameCount + 1> freeOfFace{};
    std::vector<int> takeable;
    for (int tile = 0; tile < state.Model().TileCount(); ++tile) {
        if (!state.CanTake(tile)) continue;
        takeable.push_back(tile);
        const TileType type = state.TypeOf(tile);
        if (type == TileType::normal) ++freeOfFace[static_cast<std::size_t>(state.FaceOf(tile))];
    }
    if (takeable.empty()) return -1;
    // Taps that the player can see would leave the tray full: a tile of a face the tray cannot
    // clear with it, when only one slot is left.
    std::vector<int> safe;
    for (int tile : takeable) {
        const TileType type = state.TypeOf(tile);
        const bool clears = type == TileType::gold ||
                            (type == TileType::normal && inTray[static_cast<std::size_t>(state.FaceOf(tile))] >= 2) ||
                            (type == TileType::magic && trayPair);
        if (clears || tray.Size() + 1 < state.TraySlots()) safe.push_back(tile);
    }
    const std::vector<int>& pool = safe.empty() ? takeable : safe;
    if (Next() % kRandomTapOneIn == 0) return pool[Next() % pool.size()];
    int best = -1, bestAppeal = -1, ties = 0;
    for (int tile : pool) {
        const int appeal = Appeal(state, tile, inTray, freeOfFace, trayPair);
        if (appeal > bestAppeal) {
            best = tile;
            bestAppeal = appeal;
            ties = 1;
        } else if (appeal == bestAppeal && Next() % static_cast<uint32_t>(++ties) == 0) {
            best = tile;
        }
    }
    return best;
}

bool GreedyPlayer::Play(BoardState& state) {
    while (state.GetOutcome() == BoardState::Outcome::Playing) {
        const int tile = Choose(state);
        if (tile < 0) return false;
        state.Take(tile);
    }
    return state.GetOutcome() == BoardState::Outcome::Win;
}

}  // namespace tt
