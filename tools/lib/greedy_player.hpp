#pragma once

#include <cstdint>
#include <vector>

#include "lib/board_model.hpp"

namespace tt {

// A casual player, to see how often a level is won without thinking ahead. It sees what a player
// sees: which tiles are free, their faces (a mystery tile's only once it is in the tray) and the
// tray. Each tap it takes a coin if one is free, else a tile that completes a triple in the tray
// (a joker after a pair), else one of a triple it can finish from the tray and the free tiles,
// else one that joins a face waiting there, else any; it never knowingly fills the tray while
// another tap is left. One tap in six it picks at random instead among the taps that do not
// knowingly fill the tray. Ties go by the seed.
class GreedyPlayer {
public:
    explicit GreedyPlayer(uint32_t seed) : m_rng(seed == 0 ? 1 : seed) {}

    // Plays from `state` (after any forced taps) to the end; true when the level is won.
    bool Play(BoardState& state);

private:
    uint32_t Next();
    int Choose(const BoardState& state);

    uint32_t m_rng;
};

}  // namespace tt
