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

// Plays taps given by tile index (-1: no such tile) on a board model already made; `names` name
// them in what it reports.
std::string ReplayTaps(const BoardModel& model, const std::vector<int>& taps, const std::vector<std::string>& names,
                       const TrayModel& tray, int traySlots) {
    BoardState state(model, tray, traySlots);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const int tile = taps[i];
        const std::string step = "tap " + std::to_string(i + 1) + " '" + names[i] + "'";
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

bool IsStoryKind(TileType type) {
    return type == TileType::formation || type == TileType::deFormation || type == TileType::enemy ||
           type == TileType::special_magic;
}

// Kinds whose face is their own whole tile of it.
bool CountsAsWhole(TileType type) {
    return type == TileType::normal || type == TileType::bubble || type == TileType::question ||
           type == TileType::formation || type == TileType::special_magic || type == TileType::enemy;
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
        if (tray[i].magic) continue;
        auto& count = faces[static_cast<int>(tray[i].face)];
        (tray[i].half ? count.second : count.first) += 1;
    }
    for (const TileRecord& tile : level.tiles) {
        if (tile.tileType == TileType::stone || tile.tileType == TileType::frozen)
            return "the " + std::string(ToString(tile.tileType)) + " tile '" + tile.name + "' can never be taken";
        if (tile.tileType == TileType::empty) hasEmpty = true;
        // Jokers and coins need no partner: a joker's copy takes a tile of the face off the board.
        if (!CountsAsWhole(tile.tileType) && tile.tileType != TileType::half) continue;
        // A story tile shows the special face, whatever its data names (no other tile shares it).
        const TileName face = IsStoryKind(tile.tileType) ? kSpecialTileName : tile.tileName;
        auto& count = faces[static_cast<int>(face)];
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
    // A bubble pops only when a neighbour is taken, or leaves the board with a joker's copy. A blank
    // turns when a neighbour is taken, or as one of the last two blanks when another one turns.
    std::vector<bool> reachable(static_cast<std::size_t>(model.TileCount()), false);
    for (int tile = 0; tile < model.TileCount(); ++tile)
        for (int other : model.Reaches(tile)) reachable[static_cast<std::size_t>(other)] = true;
    bool jokers = false;
    for (int i = 0; i < tray.Size(); ++i) jokers = jokers || tray[i].magic;
    for (const TileRecord& tile : level.tiles) jokers = jokers || tile.tileType == TileType::magic;
    const TileRecord* loneBlank = nullptr;
    bool blankReached = false;
    for (int tile = 0; tile < model.TileCount(); ++tile) {
        const TileRecord& record = level.tiles[static_cast<std::size_t>(tile)];
        const bool reached = reachable[static_cast<std::size_t>(tile)];
        if (record.tileType == TileType::bubble && !reached && !jokers)
            return "the bubble tile '" + record.name + "' has no neighbour whose take could pop it";
        if (record.tileType == TileType::empty) {
            blankReached = blankReached || reached;
            if (!reached && !loneBlank) loneBlank = &record;
        }
    }
    if (loneBlank && !blankReached)
        return "the empty tile '" + loneBlank->name +
               "' can never turn: no empty tile has a neighbour whose take could turn it";
    return "";
}

class Search {
    struct Candidate {
        int tile;
        int traySize;      // after the take has resolved
        bool completable;  // the face's triple can be finished from the tray and free tiles now
        bool pairs;        // the tray already holds the face
        int helpful;       // uncovered tiles of a face in the tray or of the taken one
        int frees;         // tiles this take leaves uncovered
        int pile;          // tiles lying under it, directly or not: the deepest piles are dug first
        auto Order() const {
            return std::make_tuple(traySize, !completable, !pairs, -helpful, -pile, -frees, tile);
        }
    };

public:
    Search(const BoardModel& model, const TrayModel& tray, int traySlots, int64_t budget)
        : m_model(model), m_state(model, tray, traySlots), m_budget(budget), m_pile(PileUnder(model)) {}

    BoardState& State() { return m_state; }
    std::vector<int>& Path() { return m_path; }
    int64_t Nodes() const { return m_nodes; }
    bool Exhausted() const { return m_exhausted; }

    // Narrow searches first, each with a share of the budget: only the best one, two, three takes of
    // every state. A win usually lies along the first choices, and a wrong early choice then costs
    // a narrow subtree, not a whole one. The last search tries every take, and only it can prove
    // that there is no win.
    bool Run() {
        struct Pass {
            std::size_t width;  // 0: every take
            int64_t share;      // of the budget, in sixteenths
        };
        constexpr Pass kPasses[] = {{1, 1}, {2, 2}, {3, 3}, {0, 16}};
        for (const Pass& pass : kPasses) {
            m_width = pass.width;
            m_limit = std::min(m_budget, m_nodes + m_budget * pass.share / 16);
            m_exhausted = false;
            m_visited.clear();
            if (Dive()) return true;
            if (pass.width == 0) break;
        }
        return false;
    }

private:
    bool Dive() {
        if (m_state.GetOutcome() == BoardState::Outcome::Win) return true;
        if (m_state.GetOutcome() == BoardState::Outcome::OutOfSpace) return false;
        if (!m_visited.insert(StateKey{m_state.Hash1(), m_state.Hash2()}).second) return false;
        std::vector<int> takes = OrderedTakes();
        if (m_width > 0 && takes.size() > m_width) takes.resize(m_width);
        for (int tile : takes) {
            if (m_nodes >= m_limit) {
                m_exhausted = true;
                return false;
            }
            ++m_nodes;
            const BoardState::Mark mark = m_state.Save();
            m_state.Take(tile);
            m_path.push_back(tile);
            if (Dive()) return true;
            m_path.pop_back();
            m_state.Restore(mark);
            if (m_exhausted) return false;
        }
        return false;
    }

    // Takes worth trying, best first: those that clear tray tiles, then those whose triple can be
    // finished at once, then pairing ones, then those that uncover tiles of a face the tray holds
    // (or of the taken one), then those over the deepest piles, then those that uncover the most. Takes that fill the
    // tray are left out. A free coin is the only take tried: taking it changes nothing but
    // uncovering what lies under it, so a win without it taken first is still a win after it.
    // Of free tiles of one kind and face that uncover nothing and turn no neighbour, one stands for
    // all: after either take the boards differ only in which of two such tiles is left. Not while a
    // joker is left: the tile that leaves with its copy is the first of its face in board order.
    std::vector<int> OrderedTakes() {
        const TrayModel& tray = m_state.Tray();
        std::vector<int> takeable;
        std::array<int, kTileNameCount + 1> freeOfFace{};  // in half units
        for (int tile = 0; tile < m_model.TileCount(); ++tile) {
            if (!m_state.CanTake(tile)) continue;
            if (m_state.TypeOf(tile) == TileType::gold) return {tile};
            takeable.push_back(tile);
            const TileType type = m_state.TypeOf(tile);
            if (type != TileType::magic)
                freeOfFace[static_cast<std::size_t>(m_state.FaceOf(tile))] += type == TileType::half ? 1 : 2;
        }
        bool trayHasMagic = false;
        for (int i = 0; i < tray.Size(); ++i) trayHasMagic = trayHasMagic || tray[i].magic;
        const bool symmetry = !m_state.JokersLeft();
        std::array<int, kTileNameCount + 1> inTrayOfFace{};
        for (int i = 0; i < tray.Size(); ++i)
            if (!tray[i].magic) ++inTrayOfFace[static_cast<std::size_t>(tray[i].face)];
        std::vector<std::pair<TileType, TileName>> inertSeen;
        std::vector<Candidate> candidates;
        for (int tile : takeable) {
            const TileType type = m_state.TypeOf(tile);
            const TileName face = m_state.FaceOf(tile);
            int frees = 0, helpful = 0;
            bool inert = true;
            for (int under : m_model.Covers(tile)) {
                if (!m_state.OnBoard(under)) continue;
                inert = false;
                if (m_state.CoveringLeft(under) != 1) continue;
                ++frees;
                const TileName uncovered = m_state.FaceOf(under);
                if (uncovered == face || inTrayOfFace[static_cast<std::size_t>(uncovered)] > 0) ++helpful;
            }
            for (int other : m_model.Reaches(tile))
                if (m_state.OnBoard(other) &&
                    (m_state.TypeOf(other) == TileType::bubble || m_state.TypeOf(other) == TileType::empty))
                    inert = false;
            if (inert && symmetry) {
                const std::pair<TileType, TileName> kind{type, face};
                if (std::find(inertSeen.begin(), inertSeen.end(), kind) != inertSeen.end()) continue;
                inertSeen.push_back(kind);
            }
            int traySize;
            if (type == TileType::magic || trayHasMagic) {
                const BoardState::Mark mark = m_state.Save();
                const BoardState::Outcome outcome = m_state.Take(tile);
                traySize = outcome == BoardState::Outcome::OutOfSpace ? -1 : m_state.Tray().Size();
                m_state.Restore(mark);
            } else {
                TrayModel after = tray;
                after.Take(TraySlot{face, type == TileType::half});
                traySize = after.OutOfSpace(m_state.TraySlots()) ? -1 : after.Size();
            }
            if (traySize < 0) continue;
            int inTray = 0;
            for (int i = 0; i < tray.Size(); ++i)
                if (tray[i].face == face && !tray[i].magic) inTray += tray[i].half ? 1 : 2;
            const bool magic = type == TileType::magic;
            candidates.push_back(Candidate{tile, traySize,
                                           !magic && inTray + freeOfFace[static_cast<std::size_t>(face)] >= 6,
                                           !magic && inTray > 0, helpful, frees, m_pile[static_cast<std::size_t>(tile)]});
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.Order() < b.Order(); });
        std::vector<int> order;
        order.reserve(candidates.size());
        for (const Candidate& candidate : candidates) order.push_back(candidate.tile);
        return order;
    }

    // For each tile, how many tiles lie under it, directly or through others.
    static std::vector<int> PileUnder(const BoardModel& model) {
        const auto count = static_cast<std::size_t>(model.TileCount());
        std::vector<int> pile(count, 0);
        std::vector<int> seenFor(count, -1);
        std::vector<int> stack;
        for (int top = 0; top < model.TileCount(); ++top) {
            stack.assign(model.Covers(top).begin(), model.Covers(top).end());
            while (!stack.empty()) {
                const int tile = stack.back();
                stack.pop_back();
                if (seenFor[static_cast<std::size_t>(tile)] == top) continue;
                seenFor[static_cast<std::size_t>(tile)] = top;
                ++pile[static_cast<std::size_t>(top)];
                for (int under : model.Covers(tile)) stack.push_back(under);
            }
        }
        return pile;
    }

    const BoardModel& m_model;
    BoardState m_state;
    int64_t m_budget;
    std::vector<int> m_pile;
    int64_t m_limit = 0;
    std::size_t m_width = 0;
    int64_t m_nodes = 0;
    bool m_exhausted = false;
    std::vector<int> m_path;
    std::unordered_set<StateKey, StateKeyHash> m_visited;
};

std::string NotModelledReason(const LevelFile& level) {
    // A story board is not won by emptying it, but emptying it makes every story triple on it,
    // each before the tray fills: what its mini-game needs of the taps. A story tile is taken and
    // matched like a whole tile of the special face (name_110), and only with tiles of its own
    // kind; so the solver plays one story kind on a board where no other tile shares that face
    // (a joker, or a normal tile of the last face). A deFormation tile, and a story tile beside
    // bubbles or blanks (whose reaction to it is the board's own), it does not play.
    if (level.levelType == LevelType::Health)
        return "a Health level is neither won by emptying the board nor by a mini-game";
    std::map<TileType, int> story;
    int sharingTheFace = 0;
    bool reacting = false;
    for (const TileRecord& tile : level.tiles) {
        if (IsStoryKind(tile.tileType))
            ++story[tile.tileType];
        else if (tile.tileType == TileType::magic || (CountsAsWhole(tile.tileType) && tile.tileName == kSpecialTileName))
            ++sharingTheFace;
        reacting = reacting || tile.tileType == TileType::bubble || tile.tileType == TileType::empty;
    }
    if (story.empty()) return "";
    const bool unplayed = story.contains(TileType::deFormation);
    if (story.size() == 1 && !unplayed && !reacting && sharingTheFace == 0) return "";
    std::string kinds;
    for (const auto& [type, count] : story)
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " + std::string(ToString(type));
    if (unplayed) return "the solver does not play deFormation tiles; the level has " + kinds;
    if (story.size() > 1) return "the solver plays one story kind a board; the level has " + kinds;
    if (reacting) return "the solver does not play story tiles beside bubbles or blanks; the level has " + kinds;
    return "the story tiles share the special face with " + std::to_string(sharingTheFace) + " joker or name_110 tiles";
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
    Search search(model, options.tray, options.traySlots, options.nodeBudget);
    for (const std::string& name : options.firstTaps) {
        const int tile = model.Find(name);
        if (tile < 0 || search.State().GetOutcome() != BoardState::Outcome::Playing || !search.State().CanTake(tile) ||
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
        std::vector<std::string> taps;
        for (int tile : search.Path()) taps.push_back(level.tiles[static_cast<std::size_t>(tile)].name);
        // Only a replayed win counts, so that no fault of the search can claim one.
        const std::string replay = ReplayTaps(model, search.Path(), taps, options.tray, options.traySlots);
        if (replay.empty()) {
            result.verdict = SolveVerdict::Winnable;
            result.tapOrder = std::move(taps);
        } else {
            result.verdict = SolveVerdict::Undecided;
            result.reason = "the win found does not replay: " + replay;
        }
    } else if (search.Exhausted()) {
        result.verdict = SolveVerdict::Undecided;
        result.reason = "no answer within " + std::to_string(options.nodeBudget) + " takes";
    } else {
        result.verdict = SolveVerdict::Unwinnable;
        result.reason = "every tap order fills the tray or gets stuck";
    }
    return result;
}

std::vector<std::string> TutorialFirstTaps(const LevelFile& level) {
    std::vector<std::string> taps;
    if (level.tutorialItems)
        for (const TutorialItemListRecord& step : level.tutorialItems->tutorialSteps)
            taps.insert(taps.end(), step.tutorialItems.begin(), step.tutorialItems.end());
    return taps;
}

std::string CheckTapOrder(const LevelFile& level, const std::vector<std::string>& taps, float scale,
                          const TrayModel& tray, int traySlots) {
    const BoardModel model(level, scale);
    std::vector<int> tiles;
    for (const std::string& name : taps) tiles.push_back(model.Find(name));
    return ReplayTaps(model, tiles, taps, tray, traySlots);
}

}  // namespace tt
