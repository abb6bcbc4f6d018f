#include "lib/board_model.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "board/tile_geometry.hpp"

namespace tt {
namespace {

// The row/column window of the neighbour test, inclusive, in the tile container's coordinates.
constexpr float kRowWindow = 0.09f;

constexpr Vec2 kColliderHalf = {TileGeometry::kColliderWidth / 2, TileGeometry::kColliderHeight / 2};

uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Zobrist words of a tile being on the board with a kind and face.
uint64_t TileKey(int tile, TileType type, TileName face, uint64_t salt) {
    const uint64_t code = (static_cast<uint64_t>(tile) << 16) | (static_cast<uint64_t>(type) << 8) |
                          static_cast<uint64_t>(static_cast<int>(face));
    return Mix(code ^ salt);
}

constexpr uint64_t kSalt1 = 0x243f6a8885a308d3ull;
constexpr uint64_t kSalt2 = 0x13198a2e03707344ull;

// With whole tiles only (no half, blank or joker anywhere), the tray keeps each face's tiles
// together and clears a triple the moment it forms, so what follows depends on how many of each
// face it holds, not on their order: such trays hash as sorted, and states that differ only in
// tray order meet in the solver's memory.
uint64_t TrayHash(const TrayModel& tray, bool orderFree, uint64_t salt) {
    std::array<uint64_t, TrayModel::kCapacity> codes{};
    const int size = tray.Size();
    for (int i = 0; i < size; ++i)
        codes[static_cast<std::size_t>(i)] =
            static_cast<uint64_t>(static_cast<int>(tray[i].face)) * 4 + (tray[i].half ? 1 : 0) + (tray[i].magic ? 2 : 0);
    if (orderFree) {
        for (int i = 1; i < size; ++i)
            for (int j = i; j > 0 && codes[static_cast<std::size_t>(j - 1)] > codes[static_cast<std::size_t>(j)]; --j)
                std::swap(codes[static_cast<std::size_t>(j - 1)], codes[static_cast<std::size_t>(j)]);
    }
    uint64_t hash = Mix(salt + static_cast<uint64_t>(size) + (orderFree ? 0x100 : 0));
    for (int i = 0; i < size; ++i) hash = Mix(hash ^ codes[static_cast<std::size_t>(i)]);
    return hash;
}

bool HalfOrEmpty(TileType type) { return type == TileType::half || type == TileType::empty; }

// Whether a take of `taken` reaches `other` through the game's neighbour lists. The depth tests
// are the game's exact float comparisons: the same depth, `other` exactly 0.1 deeper (trigger
// path) or exactly 0.01 nearer (filtered path).
bool TakeReaches(const TileRecord& taken, const TileRecord& other, float scale) {
    const Vec3 a = taken.localPosition;
    const Vec3 b = other.localPosition;
    const Vec2 half = kColliderHalf * scale;
    if (!BoxesOverlap(a.xy() * scale, half, b.xy() * scale, half)) return false;
    const bool depth = b.z == a.z || (b.z >= a.z + 0.1f && b.z <= a.z + 0.1f) || (a.z <= b.z + 0.01f && a.z >= b.z + 0.01f);
    const bool rowOrColumn = std::fabs(a.x - b.x) <= kRowWindow || std::fabs(a.y - b.y) <= kRowWindow;
    return depth && rowOrColumn;
}

}  // namespace

bool CircleOverlapsBox(Vec2 centre, float radius, Vec2 boxCentre, Vec2 boxHalfSize) {
    const float dx = std::max(std::fabs(centre.x - boxCentre.x) - boxHalfSize.x, 0.0f);
    const float dy = std::max(std::fabs(centre.y - boxCentre.y) - boxHalfSize.y, 0.0f);
    if (dx == 0 && dy == 0) return true;  // the centre lies in the box
    const float reach = radius - kOverlapSkin;
    return reach > 0 && dx * dx + dy * dy < reach * reach;
}

bool BoxesOverlap(Vec2 centreA, Vec2 halfA, Vec2 centreB, Vec2 halfB) {
    return std::fabs(centreA.x - centreB.x) < halfA.x + halfB.x - kOverlapSkin &&
           std::fabs(centreA.y - centreB.y) < halfA.y + halfB.y - kOverlapSkin;
}

BoardModel::BoardModel(const LevelFile& level, float scale) : m_level(&level) {
    const std::size_t count = level.tiles.size();
    m_coveredBy.resize(count);
    m_covers.resize(count);
    m_reaches.resize(count);
    const Vec2 half = kColliderHalf * scale;
    for (std::size_t a = 0; a < count; ++a) {
        const TileRecord& tile = level.tiles[a];
        const Vec2 centre = tile.localPosition.xy() * scale;
        // Probe circles first, the centre circle last; each covering tile is listed once.
        std::vector<std::pair<Vec2, float>> circles;
        for (const Vec2& probe : tile.overlap_small) circles.push_back({centre + probe * scale, tile.small_radius});
        circles.push_back({centre, tile.big_radius});
        Vec2 low = centre, high = centre;
        for (const auto& [point, radius] : circles) {
            low = {std::min(low.x, point.x - radius), std::min(low.y, point.y - radius)};
            high = {std::max(high.x, point.x + radius), std::max(high.y, point.y + radius)};
        }
        // Only nearer tiles whose collider reaches the box around the circles can be found by them.
        std::vector<std::size_t> near;
        for (std::size_t b = 0; b < count; ++b) {
            if (b == a) continue;
            const TileRecord& other = level.tiles[b];
            const Vec2 at = other.localPosition.xy() * scale;
            if (other.localPosition.z < tile.localPosition.z && at.x + half.x >= low.x && at.x - half.x <= high.x &&
                at.y + half.y >= low.y && at.y - half.y <= high.y)
                near.push_back(b);
            if (TakeReaches(tile, other, scale)) m_reaches[a].push_back(static_cast<int>(b));
        }
        for (const auto& [point, radius] : circles) {
            for (std::size_t b : near) {
                if (!CircleOverlapsBox(point, radius, level.tiles[b].localPosition.xy() * scale, half)) continue;
                std::vector<int>& over = m_coveredBy[a];
                if (std::find(over.begin(), over.end(), static_cast<int>(b)) == over.end()) {
                    over.push_back(static_cast<int>(b));
                    m_covers[b].push_back(static_cast<int>(a));
                }
            }
        }
    }
}

int BoardModel::Find(const std::string& name) const {
    for (std::size_t i = 0; i < m_level->tiles.size(); ++i)
        if (m_level->tiles[i].name == name) return static_cast<int>(i);
    return -1;
}

void RefreshFaceUp(LevelFile& level) {
    const BoardModel model(level);
    for (int i = 0; i < model.TileCount(); ++i) level.tiles[static_cast<std::size_t>(i)].face_up = model.CoveredBy(i).empty();
}

BoardState::BoardState(const BoardModel& model, const TrayModel& tray, int traySlots)
    : m_model(&model), m_tray(tray), m_traySlots(traySlots) {
    const int count = model.TileCount();
    m_onBoard.assign(static_cast<std::size_t>(count), 1);
    m_coverCount.resize(static_cast<std::size_t>(count));
    m_type.resize(static_cast<std::size_t>(count));
    m_face.resize(static_cast<std::size_t>(count));
    m_boardCount = count;
    for (int i = 0; i < count; ++i) {
        const TileRecord& tile = model.Level().tiles[Index(i)];
        // A joker and a story tile show name_110 from their start, whatever face their data gave them.
        const bool special = tile.tileType == TileType::magic || tile.tileType == TileType::formation ||
                             tile.tileType == TileType::enemy || tile.tileType == TileType::special_magic;
        const TileName face = special ? kSpecialTileName : tile.tileName;
        m_coverCount[Index(i)] = static_cast<int>(model.CoveredBy(i).size());
        m_type[Index(i)] = tile.tileType;
        m_face[Index(i)] = face;
        Count(tile.tileType, 1);
        m_hash1 ^= TileKey(i, tile.tileType, face, kSalt1);
        m_hash2 ^= TileKey(i, tile.tileType, face, kSalt2);
    }
    if (m_tray.OutOfSpace(m_traySlots)) m_outcome = Outcome::OutOfSpace;
}

bool BoardState::CanTake(int tile) const {
    if (!IsFree(tile)) return false;
    switch (TypeOf(tile)) {
        case TileType::normal:
        case TileType::half:
        case TileType::magic:
        case TileType::question:
        case TileType::gold:
        // A story tile goes to the tray as a whole tile of the special face; what its triple does
        // in the mini-game leaves the board as it is.
        case TileType::formation:
        case TileType::special_magic:
        case TileType::enemy: return true;
        default: return false;
    }
}

bool BoardState::WholeTilesOnly() const {
    if (m_halfOrEmptyOnBoard > 0 || JokersLeft()) return false;
    for (int i = 0; i < m_tray.Size(); ++i)
        if (m_tray[i].half) return false;
    return true;
}

bool BoardState::JokersLeft() const {
    if (m_magicOnBoard > 0) return true;
    for (int i = 0; i < m_tray.Size(); ++i)
        if (m_tray[i].magic) return true;
    return false;
}

uint64_t BoardState::Hash1() const { return m_hash1 ^ TrayHash(m_tray, WholeTilesOnly(), kSalt1); }
uint64_t BoardState::Hash2() const { return m_hash2 ^ TrayHash(m_tray, WholeTilesOnly(), kSalt2); }

void BoardState::Count(TileType type, int delta) {
    m_halfOrEmptyOnBoard += HalfOrEmpty(type) ? delta : 0;
    m_magicOnBoard += type == TileType::magic ? delta : 0;
}

void BoardState::Change(int tile, TileType type, TileName face) {
    const std::size_t i = Index(tile);
    m_journal.push_back(Undo{tile, false, m_type[i], m_face[i]});
    Count(m_type[i], -1);
    Count(type, 1);
    m_hash1 ^= TileKey(tile, m_type[i], m_face[i], kSalt1) ^ TileKey(tile, type, face, kSalt1);
    m_hash2 ^= TileKey(tile, m_type[i], m_face[i], kSalt2) ^ TileKey(tile, type, face, kSalt2);
    m_type[i] = type;
    m_face[i] = face;
}

void BoardState::Remove(int tile) {
    const std::size_t i = Index(tile);
    m_journal.push_back(Undo{tile, true, m_type[i], m_face[i]});
    m_onBoard[i] = 0;
    --m_boardCount;
    Count(m_type[i], -1);
    m_hash1 ^= TileKey(tile, m_type[i], m_face[i], kSalt1);
    m_hash2 ^= TileKey(tile, m_type[i], m_face[i], kSalt2);
    for (int under : m_model->Covers(tile)) --m_coverCount[Index(under)];
}

void BoardState::ConvertEmptyTilesToFace(TileName face) {
    // The last two blanks of the board list take the face, so that with the touching one three
    // tiles of it are added; with fewer than two left nothing more happens.
    int last = -1, secondLast = -1;
    for (int i = 0; i < m_model->TileCount(); ++i) {
        if (!OnBoard(i) || TypeOf(i) != TileType::empty) continue;
        secondLast = last;
        last = i;
    }
    if (secondLast < 0) return;
    Change(last, TileType::normal, face);
    Change(secondLast, TileType::normal, face);
}

void BoardState::TouchNeighbours(int tile, TileName face) {
    for (int other : m_model->Reaches(tile)) {
        if (!OnBoard(other)) continue;
        if (TypeOf(other) == TileType::empty) {
            Change(other, TileType::normal, face);
            ConvertEmptyTilesToFace(face);
        } else if (TypeOf(other) == TileType::bubble) {
            Change(other, TileType::normal, FaceOf(other));
        }
    }
}

std::vector<int> BoardState::Compensation(TileName face) const {
    // Kinds whose data face is their own whole tile; blanks, coins and jokers carry a face that is not.
    std::vector<int> halves;
    for (int i = 0; i < m_model->TileCount(); ++i) {
        if (!OnBoard(i) || FaceOf(i) != face) continue;
        const TileType type = TypeOf(i);
        if (type == TileType::normal || type == TileType::bubble || type == TileType::question) return {i};
        if (type == TileType::half && halves.size() < 2) halves.push_back(i);
    }
    if (halves.size() == 2) return halves;
    return {};
}

bool BoardState::CopyIntoMagic(int magicSlot, int sourceSlot) {
    const TraySlot source = m_tray[sourceSlot];
    if (source.half || source.magic) return false;
    const std::vector<int> leaving = Compensation(source.face);
    if (leaving.empty()) return false;
    m_tray.Set(magicSlot, source);
    for (int tile : leaving) {
        TouchNeighbours(tile, FaceOf(tile));
        Remove(tile);
    }
    return true;
}

void BoardState::CheckEnd() {
    if (m_outcome != Outcome::Playing) return;
    if (m_tray.OutOfSpace(m_traySlots))
        m_outcome = Outcome::OutOfSpace;
    else if (m_tray.Empty() && m_boardCount == 0)
        m_outcome = Outcome::Win;
}

// The end of every tray resolution: the end check, then, unless the level has ended, jokers that are
// all that is left vanish and the end check runs again.
void BoardState::EndOfResolution() {
    CheckEnd();
    if (m_outcome != Outcome::Playing) return;
    if (m_boardCount + m_tray.Size() > 0 && m_boardCount == m_magicOnBoard && m_tray.AllMagic()) {
        for (int i = 0; i < m_model->TileCount(); ++i)
            if (OnBoard(i)) Remove(i);
        m_tray.Clear();
    }
    CheckEnd();
}

void BoardState::DestroyResolution() {
    m_tray.ScanTriples();
    // A joker waiting alone in front copies the tile that joined it.
    if (m_tray.Size() == 2 && m_tray[0].magic) CopyIntoMagic(0, 1);
    EndOfResolution();
}

BoardState::Outcome BoardState::Take(int tile) {
    assert(CanTake(tile) && m_outcome == Outcome::Playing);
    const TileType type = TypeOf(tile);
    const TileName face = FaceOf(tile);
    if (type == TileType::gold) {
        // To the coin counter: no neighbour reacts, the tray is not resolved, only the win is checked.
        Remove(tile);
        if (m_tray.Empty() && m_boardCount == 0) m_outcome = Outcome::Win;
        return m_outcome;
    }
    TouchNeighbours(tile, face);
    Remove(tile);
    switch (type) {
        case TileType::half:
            m_tray.PlaceHalf(TraySlot{face, true});
            m_tray.MergeFirstHalfPair();
            m_tray.ScanTriples();
            EndOfResolution();
            break;
        case TileType::magic:
            m_tray.PlaceMagic();
            if (const int joker = m_tray.FirstMagicAfterFront(); joker > 0) CopyIntoMagic(joker, joker - 1);
            m_tray.ScanTriples();
            EndOfResolution();
            break;
        default:
            m_tray.PlaceWhole(TraySlot{face, false}, type == TileType::question);
            DestroyResolution();
            break;
    }
    return m_outcome;
}

BoardState::Mark BoardState::Save() const { return Mark{m_journal.size(), m_tray, m_outcome, m_hash1, m_hash2}; }

void BoardState::Restore(const Mark& mark) {
    while (m_journal.size() > mark.journal) {
        const Undo undo = m_journal.back();
        m_journal.pop_back();
        const std::size_t i = Index(undo.tile);
        if (undo.removal) {
            m_onBoard[i] = 1;
            ++m_boardCount;
            Count(undo.type, 1);
            for (int under : m_model->Covers(undo.tile)) ++m_coverCount[Index(under)];
        } else {
            Count(m_type[i], -1);
            Count(undo.type, 1);
            m_type[i] = undo.type;
            m_face[i] = undo.face;
        }
    }
    m_tray = mark.tray;
    m_outcome = mark.outcome;
    m_hash1 = mark.hash1;
    m_hash2 = mark.hash2;
}

}  // namespace tt
