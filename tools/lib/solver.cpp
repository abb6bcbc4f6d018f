#include "lib/solver.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <unordered_set>
#include <utility>

#include "lib/board_model.hpp"

namespace tt {
namespace {

bool IsPlayedKind(TileType type) {
    return type == TileType::normal || type == TileType::half || type == TileType::bubble || type == TileType::empty;
}

struct StateKey {
    uint64_t a, b;
    bool operator==(const StateKey&) const = default;
};
struct StateKeyHash {
    std::size_t operator()(const StateKey& key) const { return static_cast<std::size_t>(key.a); }
};

// A reason the level can never be won that shows without searching, or "".
std::string StaticDeadEnd(const BoardModel& model, const TrayModel& tray) {
    const LevelFile& level = model.Level();
    bool hasEmpty = false;
    std::map<int, std::pair<int, int>> faces;  // whole, half
    for (int i = 0; i < tray.Size(); ++i) {
        auto& count = faces[static_cast<int>(tray[i].face)];
        (tray[i].half ? count.second : count.first) += 1;
    }
    for (const TileRecord& tile : level.tiles) {
        if (tile.tileType == TileType::empty) {
            hasEmpty = true;
            continue;
        }
        auto& count = faces[static_cast<int>(tile.tileName)];
        (tile.tileType == TileType::half ? count.second : count.first) += 1;
    }
    // Blanks add faces in threes as they turn, which may or may not mend an uneven count.
    if (!hasEmpty) {
        for (const auto& [face, count] : faces) {
            if (count.second % 2 == 0 && (count.first + count.second / 2) % 3 == 0) continue;
            return "face " + ToString(static_cast<TileName>(face)) + " cannot be cleared: " +
                   std::to_string(count.first) + " whole and " + std::to_string(count.second) + " half tiles";
        }
    }
    std::vector<bool> reachable(static_cast<std::size_t>(model.TileCount()), false);
    for (int tile = 0; tile < model.TileCount(); ++tile)
        for (int other : model.Reaches(tile)) reachable[static_cast<std::size_t>(other)] = true;
    for (int tile = 0; tile < model.TileCount(); ++tile) {
        const TileRecord& record = level.tiles[static_cast<std::size_t>(tile)];
        if ((record.tileType == TileType::bubble || record.tileType == TileType::empty) &&
            !reachable[static_cast<std::size_t>(tile)])
            return "the " + std::string(ToString(record.tileType)) + " tile '" + record.name +
                   "' has no neighbour whose take could turn it";
    }
    return "";
}

class Search {
public:
    Search(const BoardModel& model, const TrayModel& tray, int64_t budget)
        : m_model(model), m_state(model, tray), m_budget(budget) {}

    BoardState& State() { return m_state; }
    std::vector<int>& Path() { return m_path; }
    int64_t Nodes() const { return m_nodes; }
    bool Exhausted() const { return m_exhausted; }

    bool Run() {
        if (m_state.GetOutcome() == BoardState::Outcome::Win) return true;
        if (m_state.GetOutcome() == BoardState::Outcome::OutOfSpace) return false;
        if (!m_visited.insert(StateKey{m_state.Hash1(), m_state.Hash2()}).second) return false;
        for (int tile : OrderedTakes()) {
            if (m_nodes >= m_budget) {
                m_exhausted = true;
                return false;
            }
            ++m_nodes;
            const BoardState::Mark mark = m_state.Save();
            m_state.Take(tile);
            m_path.push_back(tile);
            if (Run()) return true;
            m_path.pop_back();
            m_state.Restore(mark);
            if (m_exhausted) return false;
        }
        return false;
    }

private:
    struct Candidate {
        int tile;
        int traySize;      // after the take has resolved
        bool completable;  // the face's triple can be finished from the tray and free tiles now
        bool pairs;        // the tray already holds the face
        int frees;         // tiles this take leaves uncovered
        auto Order() const { return std::make_tuple(traySize, !completable, !pairs, -frees, tile); }
    };

    // Takes worth trying, best first: those that clear tray tiles, then those whose triple can be
    // finished at once, then pairing ones, then those that uncover the most. Takes that fill the
    // tray are left out.
    std::vector<int> OrderedTakes() {
        const TrayModel& tray = m_state.Tray();
        std::vector<int> takeable;
        std::array<int, kTileNameCount + 1> freeOfFace{};  // in half units
        for (int tile = 0; tile < m_model.TileCount(); ++tile) {
            if (!m_state.CanTake(tile)) continue;
            takeable.push_back(tile);
            freeOfFace[static_cast<std::size_t>(m_state.FaceOf(tile))] += m_state.TypeOf(tile) == TileType::half ? 1 : 2;
        }
        std::vector<Candidate> candidates;
        for (int tile : takeable) {
            const TileName face = m_state.FaceOf(tile);
            const bool half = m_state.TypeOf(tile) == TileType::half;
            TrayModel after = tray;
            after.Take(TraySlot{face, half});
            if (after.OutOfSpace()) continue;
            int inTray = 0;
            for (int i = 0; i < tray.Size(); ++i)
                if (tray[i].face == face) inTray += tray[i].half ? 1 : 2;
            int frees = 0;
            for (int under : m_model.Covers(tile))
                if (m_state.OnBoard(under) && m_state.CoveringLeft(under) == 1) ++frees;
            candidates.push_back(Candidate{tile, after.Size(), inTray + freeOfFace[static_cast<std::size_t>(face)] >= 6,
                                           inTray > 0, frees});
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.Order() < b.Order(); });
        std::vector<int> order;
        order.reserve(candidates.size());
        for (const Candidate& candidate : candidates) order.push_back(candidate.tile);
        return order;
    }

    const BoardModel& m_model;
    BoardState m_state;
    int64_t m_budget;
    int64_t m_nodes = 0;
    bool m_exhausted = false;
    std::vector<int> m_path;
    std::unordered_set<StateKey, StateKeyHash> m_visited;
};

std::string NotModelledReason(const LevelFile& level) {
    // A story board is not won by emptying it, but emptying it makes every story triple on it,
    // each before the tray fills: what its mini-game needs of the taps.
    if (level.levelType == LevelType::Health)
        return "a Health level is neither won by emptying the board nor by a mini-game";
    std::map<TileType, int> unplayed;
    for (const TileRecord& tile : level.tiles)
        if (!IsPlayedKind(tile.tileType)) ++unplayed[tile.tileType];
    if (unplayed.empty()) return "";
    std::string kinds;
    for (const auto& [type, count] : unplayed)
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " + std::string(ToString(type));
    return "the solver plays normal, half, bubble and empty tiles only; the level has " + kinds;
}

}  // namespace

std::string_view ToString(SolveVerdict verdict) {
    switch (verdict) {
        case SolveVerdict::Winnable: return "winnable";
        case SolveVerdict::Unwinnable: return "cannot be won";
        case SolveVerdict::Undecided: return "undecided";
        case SolveVerdict::NotModelled: return "not modelled";
    }
    return "?";
}

SolveResult Solve(const LevelFile& level, const SolveOptions& options) {
    SolveResult result;
    result.reason = NotModelledReason(level);
    if (!result.reason.empty()) {
        result.verdict = SolveVerdict::NotModelled;
        return result;
    }
    const BoardModel model(level, options.scale);
    result.reason = StaticDeadEnd(model, options.tray);
    if (!result.reason.empty()) {
        result.verdict = SolveVerdict::Unwinnable;
        return result;
    }
    Search search(model, options.tray, options.nodeBudget);
    for (const std::string& name : options.firstTaps) {
        const int tile = model.Find(name);
        if (tile < 0 || !search.State().CanTake(tile) ||
            search.State().Take(tile) == BoardState::Outcome::OutOfSpace) {
            result.verdict = SolveVerdict::Unwinnable;
            result.reason = "the first tap '" + name + "' cannot be made or fills the tray";
            return result;
        }
        search.Path().push_back(tile);
    }
    const bool won = search.Run();
    result.nodes = search.Nodes();
    if (won) {
        result.verdict = SolveVerdict::Winnable;
        for (int tile : search.Path()) result.tapOrder.push_back(level.tiles[static_cast<std::size_t>(tile)].name);
        assert(CheckTapOrder(level, result.tapOrder, options.scale).empty());
    } else if (search.Exhausted()) {
        result.verdict = SolveVerdict::Undecided;
        result.reason = "no answer within " + std::to_string(options.nodeBudget) + " takes";
    } else {
        result.verdict = SolveVerdict::Unwinnable;
        result.reason = "every tap order fills the tray or gets stuck";
    }
    return result;
}

std::string CheckTapOrder(const LevelFile& level, const std::vector<std::string>& taps, float scale) {
    const BoardModel model(level, scale);
    BoardState state(model);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const int tile = model.Find(taps[i]);
        const std::string step = "tap " + std::to_string(i + 1) + " '" + taps[i] + "'";
        if (tile < 0) return step + ": no such tile";
        if (state.GetOutcome() != BoardState::Outcome::Playing) return step + ": the level has already ended";
        if (!state.CanTake(tile)) return step + ": the tile cannot be taken now";
        if (state.Take(tile) == BoardState::Outcome::OutOfSpace) return step + ": the tray is out of space";
    }
    if (state.GetOutcome() != BoardState::Outcome::Win)
        return "after " + std::to_string(taps.size()) + " taps the level is not won (" +
               std::to_string(state.BoardCount()) + " tiles on the board, " + std::to_string(state.Tray().Size()) +
               " in the tray)";
    return "";
}

}  // namespace tt
