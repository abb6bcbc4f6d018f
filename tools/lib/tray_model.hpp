#pragma once

#include <array>
#include <cassert>
#include <initializer_list>
#include <vector>

#include "common/tile_types.hpp"

namespace tt {

// One tile in the tray, as the matching sees it: its face, whether it is still a half, and whether
// it is a joker that has copied nothing yet (face name_110; three of them in a row match).
struct TraySlot {
    TileName face = TileName::None;
    bool half = false;
    bool magic = false;
    bool operator==(const TraySlot&) const = default;
};
constexpr TraySlot kMagicSlot{kSpecialTileName, false, true};

// The seven-slot tray of the game, without time: a take places the tile by the insertion search of
// its kind and then runs that kind's resolution to the end. Quirks of the game are kept on purpose:
// four equal tiles in a row lose the first three, and a triple directly after a removed one waits
// for the next resolution.
class TrayModel {
public:
    // After a resolution the tray holds at most six tiles (seven is out of space), and one take adds one.
    static constexpr int kCapacity = 8;
    static constexpr int kSlots = 7;

    TrayModel() = default;
    TrayModel(std::initializer_list<TraySlot> slots);
    // The slots in tray order (at most kCapacity).
    explicit TrayModel(const std::vector<TraySlot>& slots);

    int Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    const TraySlot& operator[](int index) const { return m_slots[static_cast<std::size_t>(index)]; }
    bool operator==(const TrayModel& other) const;

    // Place, then resolve, for a whole or half tile when no joker is involved (the board's part of
    // a joker's copy is BoardState's): a half merges with a waiting half first; then the triple scan.
    void Take(TraySlot tile);

    // The insertion searches and resolution steps the game runs. A mystery tile's search takes
    // partners of its face whatever their kind (`anyKindPartner`).
    void PlaceWhole(TraySlot tile, bool anyKindPartner = false);
    void PlaceHalf(TraySlot tile);
    // A joker goes right after the last two neighbours of one face, else to the end.
    void PlaceMagic();
    void MergeFirstHalfPair();
    void ScanTriples();
    // The first joker behind the front slot, -1 when there is none.
    int FirstMagicAfterFront() const;
    void Set(int index, TraySlot tile) { m_slots[static_cast<std::size_t>(index)] = tile; }
    bool AllMagic() const;
    void Clear() { m_size = 0; }

    // `slots` or more tiles left after a resolution (seven in the game).
    bool OutOfSpace(int slots = kSlots) const { return m_size >= slots; }

private:
    void InsertAt(int index, TraySlot tile);
    void EraseAt(int index, int count);

    std::array<TraySlot, kCapacity> m_slots{};
    int m_size = 0;
};

}  // namespace tt
