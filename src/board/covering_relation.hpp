#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/object.hpp"
#include "platform/physics/collider_2d.hpp"

namespace tt {

class Tile;
class Transform;

// What the covering test of one tile finds.
struct Covering {
    // Nearer tiles whose collision areas its probe circles reach, each once, in the order found.
    std::vector<Ref<Transform>> over;
    // Nothing the circles reach lies deeper.
    bool bottom = true;

    bool operator==(const Covering&) const = default;
};

// The covering test asked afresh of the collision areas: each probe circle of `tile` in order, then
// its centre circle.
Covering QueryCovering(const Tile& tile);

// The covering relation of a board, kept between refreshes. Tiles move only on a shuffle, an undo,
// a take-back or a continue, so a tile's area queries are asked once and their hits kept; a
// refresh then only asks whether each kept hit is still on an active object with its area
// enabled, as the queries themselves would. A tile asks again when it has moved, when an area it
// found has moved and is on, when an area that was off within its reach comes on, and when an area
// that is on moves into its reach. The answer is always what QueryCovering gives at that moment.
//
// The relation follows the tiles added to it and every collision area their queries have found; an
// area of no tile that has never been found does not make a tile ask again when it comes near. A
// tile's probe points and radii are its own fixed parts (level data): they are read when it asks,
// and the tile asks again when it moves, not when a point is moved within it.
class CoveringRelation {
public:
    CoveringRelation();
    ~CoveringRelation();
    CoveringRelation(const CoveringRelation&) = delete;
    CoveringRelation& operator=(const CoveringRelation&) = delete;

    // A tile to follow from now on; the tiles around a newcomer take it into account.
    void Add(Tile& tile);
    // Forgets everything (a new level).
    void Clear();

    // The covering test of `tile` now, into `out` (its list's storage is reused).
    void Find(Tile& tile, Covering& out);
    Covering Find(Tile& tile);

    // Covering tests answered by area queries so far.
    std::int64_t queriedTests() const { return m_queriedTests; }

private:
    struct Chain;
    struct Entry;
    // A kept hit: its entry, the entry's move count when it was found, and its transform.
    struct Hit {
        std::uint32_t entry = 0;
        std::uint32_t moves = 0;
        Ref<Transform> transform;
    };

    std::uint32_t EntryFor(Tile& tile);
    std::uint32_t EntryFor(Collider2D& collider);
    std::uint32_t NewEntry();
    // Keeps the entry's placement and shape as they are now.
    void Record(std::uint32_t index);
    bool Unmoved(const Entry& entry);
    // The world box of the area of entry `index` (which has one, alive), worked out on first need
    // after a record: after a shuffle every area is recorded and few boxes are asked for.
    const Bounds2D& BoxOf(std::uint32_t index);
    Chain* ChainAbove(const Transform* parent);
    // Compares a chain with the live transforms once per pass; a changed one is recorded afresh.
    void CheckChain(Chain& chain);
    // Compares every entry with the live placements; the tiles within reach of what moved take the
    // move into account.
    void Validate();
    // Reads afresh which areas are on.
    void ReadOn();
    // Asks the area queries for the tile of entry `index` and keeps the answer.
    void Ask(std::uint32_t index);
    // The kept answer still stands: every kept area that is on now is where it was, and no area
    // that was off within reach is on.
    bool Stands(const Entry& entry) const;

    // Entries are never reused before Clear, so a kept index always names the area it was kept for.
    std::vector<Entry> m_entries;
    // Per entry, dense for the board-wide scans: the area is on (as of the last ReadOn), its move
    // count, its world depth, its world box (when it has an area, once known) and, for a tile that has asked,
    // its circles' box.
    std::vector<std::uint8_t> m_on;
    std::vector<std::uint32_t> m_moves;
    std::vector<float> m_z;
    std::vector<std::uint8_t> m_hasBox;
    std::vector<Bounds2D> m_boxes;
    std::vector<std::uint8_t> m_boxKnown;
    std::vector<std::uint8_t> m_known;
    std::vector<Bounds2D> m_reaches;
    // The ask (m_asks) that last kept the entry as a hit, so that one ask keeps each once.
    std::vector<std::uint64_t> m_keptInAsk;
    std::uint64_t m_asks = 0;
    std::vector<Hit> m_scratchOver, m_scratchUnder, m_scratchAsleep;
    std::vector<Collider2D*> m_scratchHits;
    // The entries with an area that is off, which a tile that asks watches within its reach;
    // listed again after anything that can change them (m_offListed false).
    std::vector<std::uint32_t> m_off;
    bool m_offListed = false;
    // Entry index + 1 by the object's registry slot (0: none).
    std::vector<std::uint32_t> m_byTileSlot;
    std::vector<std::uint32_t> m_byColliderSlot;
    std::unordered_map<const Transform*, std::unique_ptr<Chain>> m_chains;
    // Transform::PlacementVersion() and Component::ActivityVersion() when last looked at.
    std::uint64_t m_placementVersion = 0;
    std::uint64_t m_activityVersion = 0;
    bool m_checked = false;
    std::uint64_t m_pass = 0;
    std::int64_t m_queriedTests = 0;
};

}  // namespace tt
